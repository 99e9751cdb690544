/*
 * Loads the precomputed meter frames of a file through the native analysis library and finds the
 * frame for a playback position. The loader answers cancelled requests and two file types at once
 * and sends the rest to a background worker. There, work binds the library, probes the file for
 * its size, allocates the buffers and has them filled. Its status code travels back with the
 * timeline, and outcomeOf turns the pair into one of the result types on the receiver's side.
 */
#include "meter_timeline.h"

#include "audio/meters/meter_bindings.h"
#include "core/background.h"
#include "core/platform/file_names.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace lumora::audio {

namespace {

// Set on this side when the library cannot be bound. It must differ from the LA_ codes, because
// outcomeOf switches on both.
constexpr int kStatusUnavailable = -1;
// Sizes both the buffer given to the library and the copy taken from it, so it must agree with the
// layout of MeterTimeline::frameRecords.
constexpr int kFrameRecordBytes = 6;

struct Work {
    int status = LA_DECODE_ERROR;
    MeterTimeline timeline;
};

// Runs on a worker thread, where the bindings are cached separately for that thread. Any status
// but LA_OK leaves the timeline at its defaults.
Work work(const QByteArray& path, const NativeCancelFlag& flag, const QString& directory) {
    Work result;
    auto bindings = MeterBindings::tryLoad({}, directory);
    if (!bindings) {
        result.status = kStatusUnavailable;
        return result;
    }
    LaMeterOptions options{};
    LaMeterInfo info{};
    info.size = kLaMeterInfoSize;
    // Comes before the assignments below, which replace some of the defaults it fills in.
    bindings->defaultOptions(&options);
    options.framesPerSecond = 30;
    options.bands = 48;
    options.minHz = 20;
    options.maxHz = 20000;
    options.floorDb = -90;
    // The probe takes no cancel flag, so this is the last chance to stop before it runs.
    if (flag.isSet()) {
        result.status = LA_CANCELLED;
        return result;
    }
    result.status = bindings->probe(path.constData(), &options, &info);
    if (result.status != LA_OK)
        return result;
    // Held in 64 bits because the products below can exceed 32. The largest accepted size,
    // 2,592,000 frames of 1024 bands, needs 2,654,208,000 level bytes.
    const std::int64_t frames = info.frameCount;
    const std::int64_t bands = info.bands;
    // A bound on what one file may ask for: a day at 30 frames per second.
    if (frames <= 0 || bands <= 0 || frames > 30 * 86400 || bands > 1024) {
        result.status = LA_UNSUPPORTED_FORMAT;
        return result;
    }
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(frames * bands), 0);
    std::vector<std::uint8_t> records(static_cast<std::size_t>(frames * kFrameRecordBytes), 0);
    result.status = bindings->timeline(path.constData(), &options, levels.data(), records.data(),
                                       static_cast<std::int32_t>(frames), &info, flag.address());
    if (result.status != LA_OK)
        return result;
    // The second call may report fewer frames than the probe did. With 900 allocated and 880
    // reported at 48 bands, 42,240 level bytes and 5,280 record bytes are kept; a higher count is
    // cut to 900.
    const std::int64_t count = std::clamp<std::int64_t>(info.frameCount, 0, frames);
    // The library reports the band count it used; never read past what was allocated.
    const std::int64_t usedBands = std::clamp<std::int64_t>(info.bands, 0, bands);
    MeterTimeline& t = result.timeline;
    t.framesPerSecond = info.framesPerSecond;
    t.bandCount = static_cast<int>(usedBands);
    t.frameCount = static_cast<int>(count);
    t.bandLevels = QByteArray(reinterpret_cast<const char*>(levels.data()),
                              static_cast<qsizetype>(count * usedBands));
    t.frameRecords = QByteArray(reinterpret_cast<const char*>(records.data()),
                                static_cast<qsizetype>(count * kFrameRecordBytes));
    t.floorDb = options.floorDb;
    return result;
}

// Moves the timeline out of a successful record, so call it once per record.
MeterTimelineResult outcomeOf(Work& w) {
    switch (w.status) {
        case LA_OK:
            return MeterTimelineLoaded{std::move(w.timeline)};
        case LA_CANCELLED:
            return MeterTimelineCancelled{};
        case LA_UNSUPPORTED_FORMAT:
            return MeterTimelineUnsupported{};
        case kStatusUnavailable:
            return MeterTimelineUnavailable{};
        default:
            return MeterTimelineFailed{QStringLiteral("native status ") +
                                       QString::number(w.status)};
    }
}

}  // namespace

// At 30 frames per second, 1.5 s gives frame 45, or frame 39 if there are only 40 frames. The
// negated test sends NaN as well as negative values to frame 0, and the range is checked as a
// double before the cast to int.
int MeterTimeline::frameAt(std::chrono::microseconds position) const noexcept {
    if (frameCount <= 0)
        return 0;
    const double frame =
        std::floor(static_cast<double>(position.count()) * framesPerSecond / 1'000'000.0);
    if (!(frame >= 0))
        return 0;
    return frame >= frameCount - 1 ? frameCount - 1 : static_cast<int>(frame);
}

void NativeMeterTimelineLoader::load(const QString& path, CancelToken& token, QObject* receiver,
                                     MeterDone done) {
    // Here and for the file types below, done runs before load returns, so callers must be ready
    // for an immediate answer.
    if (token.isCancelled()) {
        done(MeterTimelineCancelled{});
        return;
    }
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".dsf")) || lower.endsWith(QLatin1String(".dff"))) {
        done(MeterTimelineUnsupported{});
        return;
    }
    // Carries the token's cancellation to a flag the worker can read. The completion callback
    // keeps the mirror alive until the outcome is in.
    auto mirror = std::make_shared<CancelMirror>(token);
    runInBackground(
        [path = platform::encodeFileName(path), flag = mirror->flag(), dir = libraryDirectory_] {
            // Held by pointer: moving the record through a Result trips GCC 12's
            // maybe-uninitialized analysis.
            return std::make_shared<Work>(work(path, *flag, dir));
        },
        receiver,
        [mirror, done = std::move(done)](Result<std::shared_ptr<Work>> outcome) {
            mirror->release();
            if (!outcome.ok() || !*outcome) {
                done(MeterTimelineFailed{QStringLiteral("meter worker failed: ") +
                                         (outcome.ok() ? QString() : outcome.error().message)});
                return;
            }
            done(outcomeOf(**outcome));
        });
}

}  // namespace lumora::audio
