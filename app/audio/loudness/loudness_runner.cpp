/*
 * Measures loudness through the native analysis library and turns its result codes into
 * LoudnessOutcome values. measure settles the cases that need no decoding at once, then lets work
 * run in the background and translates its result in the reply. fromHist calls the library
 * directly on the caller's thread. Both look the bindings up in the same directory on each call
 * and do without a value when they cannot be loaded.
 */
#include "loudness_runner.h"

#include "audio/loudness/loudness_bindings.h"
#include "core/background.h"
#include "core/platform/file_names.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace lumora::audio {

namespace {

// Starts as a decode error, so a result returned before the library was called reads as a failure
// and never as a success.
struct LoudnessWorkResult {
    int code = LA_DECODE_ERROR;
    LoudnessMeasure measure;  // set when code is LA_OK
};

// NaN and the infinities become an empty optional, so later arithmetic never meets them.
std::optional<double> finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Runs on the background thread, so it gets the directory as an argument and loads its own
// bindings instead of reaching into the runner.
LoudnessWorkResult work(const QByteArray& path, const std::int32_t* cancel, const QString& directory) {
    auto bindings = LoudnessBindings::tryLoad({}, directory);
    if (!bindings)
        return {};
    auto record = std::make_unique<LaLoudnessResult>();
    std::memset(record.get(), 0, sizeof(LaLoudnessResult));
    // Must follow the memset, which would wipe it, and precede the call that receives the record.
    record->size = kLaLoudnessResultSize;
    LoudnessWorkResult result;
    result.code = bindings->loudness(path.constData(), record.get(), cancel);
    if (result.code != LA_OK)
        return result;
    LoudnessMeasure m;
    m.integratedLufs = finite(record->integratedLufs);
    m.truePeak = record->truePeak;
    m.hist.assign(std::begin(record->hist), std::end(record->hist));
    result.measure = std::move(m);
    return result;
}

// For codes other than LA_OK, which measure handles itself. Decode errors and codes not named here
// count as a failed track.
LoudnessOutcome outcomeOfCode(int code) {
    switch (code) {
        case LA_CANCELLED:
            return LoudnessCancelled{};
        case LA_UNSUPPORTED_FORMAT:
            return LoudnessUnsupported{};
        default:
            return LoudnessFailed{};
    }
}

}  // namespace

void NativeLoudnessRunner::measure(const QString& path, CancelToken& token, QObject* receiver,
                                   LoudnessDone done) {
    // This exit and the next call done directly, before measure returns, so a caller must have its
    // own state ready beforehand.
    if (!LoudnessBindings::tryLoad({}, libraryDirectory_)) {
        done(LoudnessUnavailable{});
        return;
    }
    if (token.isCancelled()) {
        done(LoudnessCancelled{});
        return;
    }
    auto mirror = std::make_shared<CancelMirror>(token);
    runInBackground(
        [path = platform::encodeFileName(path), flag = mirror->flag(), dir = libraryDirectory_] {
            // Held by pointer: moving the record through a Result trips GCC 12's
            // maybe-uninitialized analysis.
            return std::make_shared<LoudnessWorkResult>(work(path, flag->address(), dir));
        },
        receiver,
        [mirror, done = std::move(done)](Result<std::shared_ptr<LoudnessWorkResult>> outcome) {
            mirror->release();
            // A job that brought back no result counts as unavailable, not as a failed track, so
            // the queue stops without marking the file.
            if (!outcome.ok() || !*outcome) {
                done(LoudnessUnavailable{});
                return;
            }
            LoudnessWorkResult& result = **outcome;
            if (result.code == LA_OK)
                done(LoudnessSuccess{std::move(result.measure)});
            else
                done(outcomeOfCode(result.code));
        });
}

std::optional<double> NativeLoudnessRunner::fromHist(std::span<const std::uint32_t> hist) {
    auto bindings = LoudnessBindings::tryLoad({}, libraryDirectory_);
    // The count goes to the library as a 32-bit integer, so a longer histogram is refused rather
    // than cut short.
    if (!bindings || hist.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const std::vector<std::uint32_t> counts(hist.begin(), hist.end());
    return finite(bindings->fromHist(counts.data(), static_cast<std::int32_t>(counts.size())));
}

}  // namespace lumora::audio
