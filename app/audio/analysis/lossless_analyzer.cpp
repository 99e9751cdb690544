/*
 * Runs the native lossless analysis on a background worker and turns its result code and record
 * into one of the outcome types. analyze() checks on the calling thread that the library can be
 * bound and the token is still live, then work() binds it again on the worker and makes the
 * blocking call. Meanwhile a mirrored flag carries cancellation towards the worker, and a progress
 * channel carries fractions back. The completion handler shuts both down before it reports the
 * outcome.
 */
#include "lossless_analyzer.h"

#include "audio/analysis/la_bindings.h"
#include "core/background.h"
#include "core/platform/file_names.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace lumora::audio {

namespace {

struct WorkResult {
    // Starts as a failure, so the early return in work() without bindings is reported as a decode
    // error and not as a success.
    int code = LA_DECODE_ERROR;
    LosslessAnalysis analysis;  // set when code is LA_OK
};

// Carries progress fractions from the worker to the UI thread until it is closed.
struct ProgressChannel {
    QPointer<QObject> receiver;
    ProgressReceiver onProgress;
    // Shared with each queued progress call, which may still be waiting after the channel itself
    // is gone.
    std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(true);

    // Called by the library on the worker thread; user is the channel pointer that work() passed
    // along with this callback.
    static void forward(float fraction, void* user) {
        auto* self = static_cast<ProgressChannel*>(user);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        // The receiver is looked at only on the UI thread, where it lives.
        QMetaObject::invokeMethod(
            app,
            [receiver = self->receiver, open = self->open, on = self->onProgress, fraction] {
                // Fractions still queued when the analysis completes are dropped here, so no
                // progress arrives after the outcome.
                if (receiver && open->load())
                    on(static_cast<double>(fraction));
            },
            Qt::QueuedConnection);
    }
};

// Maps a native number onto an enumeration whose values run from 0 to last: with last 4, a 7
// becomes 4 and a -1 becomes 0.
template <class E>
E clampedEnum(std::int32_t value, int last) {
    return static_cast<E>(std::clamp<std::int32_t>(value, 0, last));
}

WorkResult work(const QByteArray& path, const std::int32_t* cancel, ProgressChannel* progress,
                const QMap<QString, double>& options, int width, int height,
                const QString& directory) {
    auto bindings = LaBindings::tryLoad({}, directory);
    if (!bindings)
        return {};
    // Owned buffers: freed on every path, an exception included.
    const auto optionsSize = static_cast<std::size_t>(std::max(bindings->optionsSize(), 0));
    // Takes the larger of the library's own size and LaOptions, so a library with a longer options
    // record does not write past the end. A negative reported size counts as 0, which leaves
    // sizeof(LaOptions).
    std::vector<std::byte> optionsRecord(std::max<std::size_t>(optionsSize, sizeof(LaOptions)));
    auto* laOptions = reinterpret_cast<LaOptions*>(optionsRecord.data());
    auto record = std::make_unique<LaResult>();
    std::memset(record.get(), 0, sizeof(LaResult));
    std::vector<std::uint8_t> spectrogram;
    // One byte per cell: 1024 by 512 makes 524288 bytes. With width 0 the buffer stays empty, and
    // analyze is then given a null pointer and zero dimensions.
    if (width >= 1)
        spectrogram.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);

    // The defaults go in first, because filling them in later would overwrite the caller's
    // options.
    bindings->defaultOptions(laOptions);
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        bindings->setOption(laOptions, it.key().toUtf8().constData(), it.value());

    WorkResult result;
    result.code =
        bindings->analyze(path.constData(), laOptions, record.get(), cancel,
                          progress ? &ProgressChannel::forward : nullptr, progress,
                          spectrogram.empty() ? nullptr : spectrogram.data(),
                          spectrogram.empty() ? 0 : width, spectrogram.empty() ? 0 : height);
    if (result.code != LA_OK)
        return result;
    // Copies the values out, since the native record is freed when this function returns.
    result.analysis = losslessAnalysisFromRecord(*record);
    if (!spectrogram.empty()) {
        auto picture = std::make_shared<LosslessSpectrogram>();
        picture->bytes = QByteArray(reinterpret_cast<const char*>(spectrogram.data()),
                                    static_cast<qsizetype>(spectrogram.size()));
        picture->width = width;
        picture->height = height;
        result.analysis.spectrogram = std::move(picture);
    }
    return result;
}

}  // namespace

// LA_OK has no case and would fall into the default as a decode error, so callers must handle
// success first. Codes that are not listed end there too.
LosslessAnalysisResult losslessOutcomeOfCode(int code) {
    switch (code) {
        case LA_CANCELLED:
            return LosslessAnalysisCancelled{};
        case LA_UNSUPPORTED_FORMAT:
            return LosslessAnalysisFailed{LosslessAnalysisError::unsupportedFormat};
        case LA_CANNOT_OPEN:
            return LosslessAnalysisFailed{LosslessAnalysisError::ioError};
        case LA_TOO_SHORT:
            return LosslessAnalysisFailed{LosslessAnalysisError::tooShort};
        case LA_BAD_ARGUMENT:
            return LosslessAnalysisFailed{LosslessAnalysisError::badArgument};
        default:
            return LosslessAnalysisFailed{LosslessAnalysisError::decodeError};
    }
}

LosslessAnalysis losslessAnalysisFromRecord(const LaResult& r) {
    LosslessAnalysis a;
    a.sampleRate = r.sampleRate;
    a.channels = r.channels;
    a.bitsPerSample = r.bitsPerSample;
    a.effectiveBits = r.effectiveBits;
    a.durationSeconds = r.durationSeconds;
    a.analysedSeconds = r.analysedSeconds;
    a.cutoffHz = r.cutoffHz;
    a.steepnessDb = r.steepnessDb;
    a.cutoffStabilityHz = r.cutoffStabilityHz;
    a.holeRatio = r.holeRatio;
    a.hfEnergyDb = r.hfEnergyDb;
    a.noiseFloorDb = r.noiseFloorDb;
    a.ultrasonicDb = r.ultrasonicDb;
    a.estimatedSourceRate = r.estimatedSourceRate;
    // The three enumerations come from a library that may know more values than this application,
    // so they are clamped instead of cast directly.
    a.verdict = clampedEnum<LosslessVerdict>(r.verdict, 4);
    a.confidence = clampedEnum<LosslessConfidence>(r.confidence, 2);
    a.estimatedSource = clampedEnum<LossySource>(r.estimatedSource, 4);
    a.flags = static_cast<int>(r.flags);
    a.algoVersion = r.algoVersion;
    a.activeFrames = r.activeFrames;
    a.totalFrames = r.totalFrames;
    a.ltas.reserve(LA_LTAS_BINS);
    for (float v : r.ltas)
        a.ltas.append(v);
    return a;
}

LosslessAnalyzer::LosslessAnalyzer(QMap<QString, double> options, QString libraryDirectory)
    : options_(std::move(options)), libraryDirectory_(std::move(libraryDirectory)) {}

void LosslessAnalyzer::analyze(const QString& path, CancelToken& token, QObject* receiver,
                               LosslessDone done, AnalyzeOptions options) {
    // Binding here is only a probe: the result is discarded and work() loads its own. A missing
    // library is thus reported at once, before analyze() returns, and takes precedence over a
    // token that is already cancelled.
    if (!LaBindings::tryLoad({}, libraryDirectory_)) {
        done(LosslessAnalysisUnavailable{});
        return;
    }
    if (token.isCancelled()) {
        done(LosslessAnalysisCancelled{});
        return;
    }
    // From here on a cancel() sets the flag handed to the native call. The completion handler owns
    // the mirror, which keeps the listener on the token until the job ends; if the handler is
    // destroyed without running, the mirror's destructor removes the listener.
    auto mirror = std::make_shared<CancelMirror>(token);
    std::shared_ptr<ProgressChannel> channel;
    // Without a progress receiver the channel stays null, and work() then passes no callback to
    // the library.
    if (options.onProgress)
        channel = std::make_shared<ProgressChannel>(
            ProgressChannel{receiver, std::move(options.onProgress)});
    const int width = options.withSpectrogram ? kSpectrogramWidth : 0;
    const int height = options.withSpectrogram ? kSpectrogramHeight : 0;
    // The job holds the flag and the channel, so both outlive the native call.
    runInBackground(
        [path = platform::encodeFileName(path), flag = mirror->flag(), channel, opts = options_,
         width, height, dir = libraryDirectory_] {
            // Held by pointer: moving the record through a Result trips GCC 12's
            // maybe-uninitialized analysis.
            return std::make_shared<WorkResult>(
                work(path, flag->address(), channel.get(), opts, width, height, dir));
        },
        receiver,
        [mirror, channel, done = std::move(done)](Result<std::shared_ptr<WorkResult>> outcome) {
            // Detached before done runs, so a cancel() from inside done no longer touches this
            // finished call, and closing the channel silences late progress.
            mirror->release();
            if (channel)
                channel->open->store(false);
            // A job that failed outside the native call, for instance through an exception, has no
            // result code to translate and is reported as unavailable.
            if (!outcome.ok() || !*outcome) {
                done(LosslessAnalysisUnavailable{});
                return;
            }
            WorkResult& result = **outcome;
            // Success is split off first because losslessOutcomeOfCode() covers the other codes
            // only; LA_TOO_SHORT, for example, becomes a failure with tooShort.
            if (result.code == LA_OK)
                done(LosslessAnalysisSuccess{std::move(result.analysis)});
            else
                done(losslessOutcomeOfCode(result.code));
        });
}

std::optional<int> LosslessAnalyzer::algoVersion() {
    if (!versionRead_) {
        // Marked before the attempt, so a failed load is remembered as well: this analyzer keeps
        // answering nullopt without trying again, and a fresh read takes a new analyzer.
        versionRead_ = true;
        if (auto bindings = LaBindings::tryLoad({}, libraryDirectory_))
            version_ = bindings->version();
    }
    return version_;
}

}  // namespace lumora::audio
