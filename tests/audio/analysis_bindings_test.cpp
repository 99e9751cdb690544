/*
 * Exercises the bindings to the native analysis library from loading up to finished results. The
 * tests work over three kinds of folder: the one named by the environment, an empty one, and a
 * stub whose record sizes partly disagree with the app. Loading is tried per family (analysis,
 * loudness, meters), and the analyzer, runner and meter loader are then driven through await(),
 * which turns their callbacks into return values. A cancel token goes into each of those calls, so
 * its own rules are checked first. The last tests need no library folder and check how native
 * codes and records are translated.
 */
#include "audio/analysis/cancel_token.h"
#include "audio/analysis/la_bindings.h"
#include "audio/analysis/lossless_analyzer.h"
#include "audio/loudness/loudness_bindings.h"
#include "audio/loudness/loudness_runner.h"
#include "audio/meters/meter_bindings.h"
#include "audio/meters/meter_timeline.h"
#include "core/platform/file_names.h"

#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace lumora::audio {
namespace {

// Gives a null string when the variable is unset, so the tests that use it depend on the
// environment they are started in.
QString realDir() {
    return qEnvironmentVariable("LUMORA_DATA_DIR");
}
// The macro has to expand to a string literal, since QStringLiteral builds its data at compile
// time.
QString stubDir() {
    return QStringLiteral(LUMORA_STUB_ANALYSIS_DIR);
}

TEST(CancelToken, ListenersRunOnceInOrder) {
    CancelToken token;
    QList<int> calls;
    token.addListener([&] { calls << 1; });
    auto removeSecond = token.addListener([&] { calls << 2; });
    token.addListener([&] { calls << 3; });
    // The remover takes out just its own listener; the ones added before and after it keep their
    // order, which leaves 1 and 3.
    removeSecond();
    removeSecond();  // a second call finds nothing
    token.cancel();
    // A repeated cancel must not run the listeners again, or the list would read 1, 3, 1, 3.
    token.cancel();
    EXPECT_EQ(calls, (QList<int>{1, 3}));
    EXPECT_TRUE(token.isCancelled());
}

// A listener added after the cancel has no later event to wait for, so addListener() itself runs
// it. The count is 1 before remove() is called and has to stay 1 after it.
TEST(CancelToken, LateListenerRunsAtOnceAndItsRemoverDoesNothing) {
    CancelToken token;
    token.cancel();
    int calls = 0;
    auto remove = token.addListener([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    remove();
    EXPECT_EQ(calls, 1);
}

// The mirror copies a token's cancel into a flag with a plain address, where the value 1 means
// set. The copy happens within cancel(), so the flag can be read right after it.
TEST(CancelToken, MirrorSetsTheNativeFlagUntilReleased) {
    CancelToken first;
    CancelMirror mirrored(first);
    EXPECT_FALSE(mirrored.flag()->isSet());
    first.cancel();
    EXPECT_TRUE(mirrored.flag()->isSet());
    EXPECT_EQ(*mirrored.flag()->address(), 1);

    // This half needs a fresh token: the first is already cancelled and could not show that
    // release() cuts the link before a cancel arrives.
    CancelToken second;
    CancelMirror released(second);
    released.release();
    second.cancel();
    EXPECT_FALSE(released.flag()->isSet());
}

TEST(Bindings, RealLibraryBindsEveryFamily) {
    QString error;
    auto la = LaBindings::tryLoad([&](const QString& e) { error = e; }, realDir());
    // Has to be an assertion that ends the test, because the next line dereferences la.
    ASSERT_TRUE(la) << error.toStdString();
    EXPECT_EQ(la->version(), 2);
    // No error callback is given for these two, so a failed load shows only as a false result.
    EXPECT_TRUE(LoudnessBindings::tryLoad({}, realDir()));
    EXPECT_TRUE(MeterBindings::tryLoad({}, realDir()));
}

// Each family tries the load for itself and reports its own failure once, so three attempts leave
// exactly three messages. A family that reported nothing, or reported twice, would change the
// count.
TEST(Bindings, MissingLibraryIsUnavailableForEveryFamily) {
    test::TempDir empty;
    QStringList errors;
    auto collect = [&](const QString& e) { errors << e; };
    EXPECT_FALSE(LaBindings::tryLoad(collect, empty.path()));
    EXPECT_FALSE(LoudnessBindings::tryLoad(collect, empty.path()));
    EXPECT_FALSE(MeterBindings::tryLoad(collect, empty.path()));
    ASSERT_EQ(errors.size(), 3);
    for (const QString& e : errors)
        EXPECT_TRUE(e.startsWith(QStringLiteral("cannot load native analysis library: ")));
}

// The size check belongs to a family, not to the library as a whole. From the same stub folder the
// analysis and meter families are refused while loudness still loads.
TEST(Bindings, SizeMismatchDisablesOnlyItsOwnFamily) {
    QString laError;
    EXPECT_FALSE(LaBindings::tryLoad([&](const QString& e) { laError = e; }, stubDir()));
    // A difference of one byte, 1111 against 1112, is enough to refuse the family.
    EXPECT_EQ(laError, QStringLiteral("la_result size mismatch: native 1111, app expects 1112"));

    QString meterError;
    EXPECT_FALSE(MeterBindings::tryLoad([&](const QString& e) { meterError = e; }, stubDir()));
    // Only the first size of the pair differs, 36 against 32; the second agrees at 32. One wrong
    // size refuses the family, and the message gives both pairs.
    EXPECT_EQ(meterError, QStringLiteral("la_meter_options/la_meter_info size mismatch: native "
                                         "36/32, app expects 32/32"));
    // Not cached: the next attempt checks again and fails the same way.
    meterError.clear();
    EXPECT_FALSE(MeterBindings::tryLoad([&](const QString& e) { meterError = e; }, stubDir()));
    EXPECT_FALSE(meterError.isEmpty());

    EXPECT_TRUE(LoudnessBindings::tryLoad({}, stubDir()));
}

// Runs an asynchronous call and waits up to 60 seconds for its answer. run gets the receiver and
// the callback and must pass both on to the call under test. On a timeout the expectation fails
// and a default-built Outcome is returned, so the type must be default-constructible, and a caller
// that goes on sees the variant's first alternative.
template <class Outcome, class Run>
Outcome await(Run run) {
    std::optional<Outcome> outcome;
    QObject receiver;
    run(&receiver, [&](Outcome o) { outcome = std::move(o); });
    EXPECT_TRUE(test::waitUntil([&] { return outcome.has_value(); }, 60000));
    return outcome.value_or(Outcome{});
}

// One valid file goes to both services over the stub folder, so the file cannot explain the
// different outcomes. The analyzer answers through its callback even though its bindings were
// refused, and it has no version to give.
TEST(LosslessAnalyzer, MismatchedLibraryIsUnavailableWhileLoudnessStillWorks) {
    test::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(test::writeAudio(file, {}));

    LosslessAnalyzer analyzer({}, stubDir());
    CancelToken token;
    auto lossless = await<LosslessAnalysisResult>(
        [&](QObject* r, auto done) { analyzer.analyze(file, token, r, done); });
    EXPECT_TRUE(std::holds_alternative<LosslessAnalysisUnavailable>(lossless));
    EXPECT_EQ(analyzer.algoVersion(), std::nullopt);

    NativeLoudnessRunner runner(stubDir());
    auto loudness = await<LoudnessOutcome>(
        [&](QObject* r, auto done) { runner.measure(file, token, r, done); });
    ASSERT_TRUE(std::holds_alternative<LoudnessSuccess>(loudness));
    // The values are compared exactly: a loudness of -20.0 and a count of 7 in histogram bin 250.
    // They show that the measure and its histogram both come through the binding.
    EXPECT_EQ(std::get<LoudnessSuccess>(loudness).measure.integratedLufs, -20.0);
    EXPECT_EQ(std::get<LoudnessSuccess>(loudness).measure.hist.at(250), 7u);
}

// The path does not exist either, yet the outcome is unavailable and not a file error: the missing
// library decides first.
TEST(LosslessAnalyzer, MissingLibraryIsUnavailableAndVersionStaysNone) {
    test::TempDir empty;
    LosslessAnalyzer analyzer({}, empty.path());
    CancelToken token;
    auto result = await<LosslessAnalysisResult>([&](QObject* r, auto done) {
        analyzer.analyze(QStringLiteral("/nowhere.wav"), token, r, done);
    });
    EXPECT_TRUE(std::holds_alternative<LosslessAnalysisUnavailable>(result));
    EXPECT_EQ(analyzer.algoVersion(), std::nullopt);

    NativeLoudnessRunner runner(empty.path());
    auto loudness = await<LoudnessOutcome>([&](QObject* r, auto done) {
        runner.measure(QStringLiteral("/nowhere.wav"), token, r, done);
    });
    EXPECT_TRUE(std::holds_alternative<LoudnessUnavailable>(loudness));
    // Each of the 375 bins holds a count, so the absent result of fromHist() cannot be put down to
    // an empty histogram.
    const std::vector<std::uint32_t> hist(375, 1);
    EXPECT_EQ(runner.fromHist(hist), std::nullopt);
}

// The library is present and the file is not, so an analysis that got as far as opening the file
// would end in a failure. Cancelled as the outcome shows that the token is looked at first. One
// cancelled token serves both calls, since a cancel is permanent.
TEST(LosslessAnalyzer, CancelledBeforeStartIsCancelled) {
    LosslessAnalyzer analyzer({}, realDir());
    NativeLoudnessRunner runner(realDir());
    CancelToken token;
    token.cancel();
    auto lossless = await<LosslessAnalysisResult>([&](QObject* r, auto done) {
        analyzer.analyze(QStringLiteral("/nowhere.wav"), token, r, done);
    });
    EXPECT_TRUE(std::holds_alternative<LosslessAnalysisCancelled>(lossless));
    auto loudness = await<LoudnessOutcome>([&](QObject* r, auto done) {
        runner.measure(QStringLiteral("/nowhere.wav"), token, r, done);
    });
    EXPECT_TRUE(std::holds_alternative<LoudnessCancelled>(loudness));
}

TEST(LosslessAnalyzer, AnalysesARealFileWithProgressAndSpectrogram) {
    test::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("noise.flac"));
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.signal = test::AudioSignal::Noise;
    spec.seconds = 6;
    ASSERT_TRUE(test::writeAudio(file, spec));

    LosslessAnalyzer analyzer({}, realDir());
    // Asked before any analysis, so the version must be readable from the library alone.
    EXPECT_EQ(analyzer.algoVersion(), 2);
    CancelToken token;
    QList<double> progress;
    auto result = await<LosslessAnalysisResult>([&](QObject* r, auto done) {
        analyzer.analyze(file, token, r, done,
                         {[&](double f) { progress << f; }, /*withSpectrogram=*/true});
    });
    ASSERT_TRUE(std::holds_alternative<LosslessAnalysisSuccess>(result));
    const LosslessAnalysis& a = std::get<LosslessAnalysisSuccess>(result).analysis;
    EXPECT_EQ(a.sampleRate, 44100);
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.ltas.size(), 256);
    EXPECT_EQ(a.algoVersion, 2);
    ASSERT_TRUE(a.spectrogram);
    // The spectrogram is one byte for each cell of 1024 by 512, 524288 in total. It is
    // dereferenced here, hence the assertion before it.
    EXPECT_EQ(a.spectrogram->bytes.size(), 1024 * 512);
    EXPECT_FALSE(progress.isEmpty());
    // Progress may repeat a value but must not go back; is_sorted accepts equal neighbours.
    EXPECT_TRUE(std::is_sorted(progress.cbegin(), progress.cend()));
}

// A file whose name is not UTF-8 (a Latin-1 "é") in a folder whose name holds a backslash
// reaches the analysis library by its own bytes: analysed, measured and metered.
TEST(LosslessAnalyzer, FilesWhoseNamesAreNotUtf8AreAnalysedMeasuredAndMetered) {
    test::TempDir dir;
    const QString written = dir.filePath(QStringLiteral("written.flac"));
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.signal = test::AudioSignal::Noise;
    spec.seconds = 3;
    ASSERT_TRUE(test::writeAudio(written, spec));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("AC\\DC")));
    // The name is put together as bytes because a QString cannot hold a lone Latin-1 byte as such.
    // The space after \xe9 also ends the hex escape, which would otherwise take in any hex digits
    // that follow.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/AC\\DC/caf\xe9 latin1.flac";
    // Uses the C rename(), which takes the raw bytes of the new name without any conversion.
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), bytes.constData()), 0);
    // From here on the file is known only by this decoded name. The three services below can
    // succeed only if it leads back to the same bytes.
    const QString file = platform::decodeFileName(bytes);
    CancelToken token;

    LosslessAnalyzer analyzer({}, realDir());
    auto lossless = await<LosslessAnalysisResult>(
        [&](QObject* r, auto done) { analyzer.analyze(file, token, r, done); });
    ASSERT_TRUE(std::holds_alternative<LosslessAnalysisSuccess>(lossless));
    EXPECT_EQ(std::get<LosslessAnalysisSuccess>(lossless).analysis.sampleRate, 44100);

    NativeLoudnessRunner runner(realDir());
    auto loudness = await<LoudnessOutcome>(
        [&](QObject* r, auto done) { runner.measure(file, token, r, done); });
    ASSERT_TRUE(std::holds_alternative<LoudnessSuccess>(loudness));
    EXPECT_LT(std::get<LoudnessSuccess>(loudness).measure.integratedLufs, 0.0);

    NativeMeterTimelineLoader meters(realDir());
    auto timeline = await<MeterTimelineResult>(
        [&](QObject* r, auto done) { meters.load(file, token, r, done); });
    ASSERT_TRUE(std::holds_alternative<MeterTimelineLoaded>(timeline));
    EXPECT_GT(std::get<MeterTimelineLoaded>(timeline).timeline.frameCount, 0);
}

TEST(LosslessAnalyzer, NativeCodesMapToOutcomes) {
    struct Case {
        int code;
        std::optional<LosslessAnalysisError> error;  // none: cancelled
    };
    // Code 1 is the one that means cancelled, 2 to 6 each have their own error, and an unknown
    // code such as 42 falls back to decodeError, the same as code 4.
    const Case cases[] = {{1, std::nullopt},
                          {2, LosslessAnalysisError::unsupportedFormat},
                          {3, LosslessAnalysisError::ioError},
                          {4, LosslessAnalysisError::decodeError},
                          {5, LosslessAnalysisError::tooShort},
                          {6, LosslessAnalysisError::badArgument},
                          {42, LosslessAnalysisError::decodeError}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto outcome = losslessOutcomeOfCode(c.code);
        if (!c.error) {
            EXPECT_TRUE(std::holds_alternative<LosslessAnalysisCancelled>(outcome));
            // A cancelled outcome carries no error to compare.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<LosslessAnalysisFailed>(outcome));
        EXPECT_EQ(std::get<LosslessAnalysisFailed>(outcome).error, *c.error);
    }
}

// Numbers outside an enumeration must not be cast into it. Here verdict 7 becomes inconclusive,
// confidence -1 becomes low and source 9 becomes unknownLossy, so later code meets only named
// values.
TEST(LosslessAnalyzer, OutOfRangeEnumerationsAreClamped) {
    LaResult record{};
    record.verdict = 7;
    record.confidence = -1;
    record.estimatedSource = 9;
    const LosslessAnalysis a = losslessAnalysisFromRecord(record);
    EXPECT_EQ(a.verdict, LosslessVerdict::inconclusive);
    EXPECT_EQ(a.confidence, LosslessConfidence::low);
    EXPECT_EQ(a.estimatedSource, LossySource::unknownLossy);
}

}  // namespace
}  // namespace lumora::audio
