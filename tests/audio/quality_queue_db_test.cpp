/*
 * Runs the quality queue over generated audio files with the real repository and its database
 * behind it. addLibrary writes the files and their track rows, the queue analyses them, and the
 * tests read the results back through the repository. The expected values come from running the
 * analyzer directly on the same files. Queue, repository and tests work through callbacks, so each
 * step waits on the event loop before it looks at state or stored rows.
 */
#include "analysis_services_fixture.h"

#include <QCoreApplication>

namespace lumora::test {
namespace {

using audio::QualityQueueStatus;

// Helpers that turn the repository's callback replies into plain return values, and a small
// library that includes one track bound to fail.
class QualityQueueDbTest : public AnalysisServicesTest {
protected:
    // Noise files of different rates and depths, so a stored result shows which file it
    // came from, plus a track whose file is gone. Returns the track ids in library order.
    QStringList addLibrary() {
        struct File {
            const char* id;
            AudioContainer container;
            int rate;
            int bits;
        };
        // The three rates all differ, so the rate alone tells which file a stored result came
        // from.
        const File files[] = {{"tr_a", AudioContainer::Flac, 44100, 16},
                              {"tr_b", AudioContainer::Wav, 48000, 24},
                              {"tr_c", AudioContainer::Flac, 96000, 24}};
        QStringList ids;
        for (const File& f : files) {
            AudioSpec spec;
            spec.container = f.container;
            spec.sampleRate = f.rate;
            spec.bitsPerSample = f.bits;
            spec.signal = AudioSignal::Noise;
            spec.seconds = 6;
            const QString id = QString::fromLatin1(f.id);
            const bool flac = f.container == AudioContainer::Flac;
            const QString path =
                writeFile(id + (flac ? QStringLiteral(".flac") : QStringLiteral(".wav")), spec);
            // Captures by value, so the closure does not depend on the locals of this pass of the
            // loop.
            write([id, path, flac](db::Connection& c) {
                addTrack(c, {.id = id,
                             .location = path,
                             .codec = flac ? QStringLiteral("flac") : QStringLiteral("wav")});
            });
            ids << id;
        }
        // This path is never written to disk. The track still counts as pending, and fails only
        // when its analysis is tried.
        write([gone = files_.filePath(QStringLiteral("gone.flac"))](db::Connection& c) {
            addTrack(c, {.id = QStringLiteral("tr_gone"), .location = gone});
            // Not analysable: never handed to the queue.
            addTrack(c, {.id = QStringLiteral("tr_mp3"), .codec = QStringLiteral("mp3")});
        });
        // The mp3 track is left out, so comparing pending() with this list also checks that the
        // repository filters it.
        return ids << QStringLiteral("tr_gone");
    }

    QualityCheckRepository& repository() { return container_.get<QualityCheckRepository>(); }
    audio::QualityCheckQueue& queue() { return container_.get<audio::QualityCheckQueue>(); }

    // Two optionals are folded into one: nullopt stands for a track without a result and also for
    // a read that gave no value.
    std::optional<StoredQualityCheck> stored(const QString& id) {
        return await<std::optional<StoredQualityCheck>>(
                   [&](QObject* r, auto done) { repository().forTrack(id, r, std::move(done)); })
            .value_or(std::nullopt);
    }

    // A failed read gives a marker id instead of an empty list, because an empty list is a valid
    // answer that the tests expect.
    QStringList pending() {
        return await<QStringList>([&](QObject* r, auto done) {
                   repository().pendingTrackIds(false, LibraryScope{}, r, std::move(done));
               })
            .value_or(QStringList{QStringLiteral("<failed>")});
    }

    // The same file analysed directly, outside the queue.
    LosslessAnalysis direct(const QString& path) {
        audio::LosslessAnalyzer analyzer({}, qEnvironmentVariable("LUMORA_DATA_DIR"));
        audio::CancelToken token;
        QObject receiver;
        std::optional<audio::LosslessAnalysisResult> result;
        analyzer.analyze(path, token, &receiver, [&](auto r) { result = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 60000));
        // Also covers the timeout above, where there is no result to look into.
        const auto* success =
            result ? std::get_if<audio::LosslessAnalysisSuccess>(&*result) : nullptr;
        EXPECT_TRUE(success);
        // On failure the caller gets a default analysis, so its comparisons can go on after the
        // failure is recorded.
        return success ? success->analysis : LosslessAnalysis{};
    }
};

TEST_F(QualityQueueDbTest, AnalysesTheLibraryAndStoresWhatEachFileHolds) {
    const QStringList ids = addLibrary();
    EXPECT_EQ(pending(), ids);

    ASSERT_TRUE(awaitRun(
        [&](audio::RunDone done) { queue().start(LibraryScope{}, false, std::move(done)); }));
    const audio::QualityQueueState& s = queue().state();
    EXPECT_EQ(s.status, QualityQueueStatus::idle);
    // Every track is counted once: 3 done and 1 failed make the 4.
    EXPECT_EQ(s.total, 4);
    EXPECT_EQ(s.done, 3);
    EXPECT_EQ(s.failed, 1);  // the missing file
    EXPECT_EQ(s.currentTrackId, std::nullopt);
    EXPECT_EQ(s.eta, std::nullopt);

    // Read back through the repository, each result is the analysis of its own file.
    const QString paths[] = {files_.filePath(QStringLiteral("tr_a.flac")),
                             files_.filePath(QStringLiteral("tr_b.wav")),
                             files_.filePath(QStringLiteral("tr_c.flac"))};
    // The ids and paths line up by index; the fourth id, the missing file, has no result to
    // compare.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i].toStdString());
        const auto check = stored(ids[i]);
        ASSERT_TRUE(check.has_value());
        const LosslessAnalysis expected = direct(paths[i]);
        EXPECT_EQ(check->sampleRate, expected.sampleRate);
        EXPECT_EQ(check->bitsPerSample, expected.bitsPerSample);
        EXPECT_EQ(check->effectiveBits, expected.effectiveBits);
        EXPECT_EQ(check->verdict, expected.verdict);
        EXPECT_EQ(check->confidence, expected.confidence);
        EXPECT_EQ(check->algoVersion, expected.algoVersion);
        EXPECT_DOUBLE_EQ(check->cutoffHz, expected.cutoffHz);
        ASSERT_TRUE(check->ltas.has_value());
        // The sizes must match before the loop reads both lists by the same index.
        ASSERT_EQ(check->ltas->size(), expected.ltas.size());
        // A half float has 10 fraction bits, so rounding stays within 1/1024 of the value: for -80
        // the tolerance is about 0.078. The small constant covers values close to zero.
        for (qsizetype k = 0; k < expected.ltas.size(); ++k)  // kept as half floats
            EXPECT_NEAR(check->ltas->at(k), expected.ltas.at(k),
                        std::abs(expected.ltas.at(k)) / 1024 + 1e-6);
    }
    // Fixed rates on top of the comparison, since the expected values above come from the same
    // analyzer and could be wrong in the same way.
    EXPECT_EQ(stored(ids[0])->sampleRate, 44100);
    EXPECT_EQ(stored(ids[1])->sampleRate, 48000);
    EXPECT_EQ(stored(ids[2])->sampleRate, 96000);
    EXPECT_EQ(stored(QStringLiteral("tr_gone")), std::nullopt);

    // The failed track was tried: it is not new, so the next run of the new tracks has
    // nothing to do; only a forced run takes it again.
    EXPECT_EQ(pending(), QStringList{});
    // With nothing pending the run still has to end and call back; its counters start again from
    // zero, so the earlier failure is gone.
    ASSERT_TRUE(awaitRun(
        [&](audio::RunDone done) { queue().start(LibraryScope{}, false, std::move(done)); }));
    EXPECT_EQ(queue().state().total, 0);
    EXPECT_EQ(queue().state().failed, 0);
    const QStringList forced =
        await<QStringList>([&](QObject* r, auto done) {
            repository().pendingTrackIds(true, LibraryScope{}, r, std::move(done));
        }).value_or(QStringList{});
    // Forcing brings back the stored tracks and the failed one alike, in library order, but still
    // not the mp3.
    EXPECT_EQ(forced, ids);
}

TEST_F(QualityQueueDbTest, PauseHoldsTheRunAfterTheTrackInProgressAndResumeFinishesIt) {
    const QStringList ids = addLibrary();
    bool paused = false;
    QObject context;
    // Paused as the first track is handed out, so that track is surely in progress.
    queue().stateHolder().listen(&context, [&](const audio::QualityQueueState& s) {
        // The flag makes this happen once. Otherwise the running state that follows the resume
        // below would pause the queue again.
        if (!paused && s.status == QualityQueueStatus::running && s.currentTrackId) {
            paused = true;
            queue().pause();
        }
    });
    std::optional<Result<void>> result;
    queue().start(LibraryScope{}, false, [&](Result<void> r) { result = std::move(r); });
    // The pause does not interrupt the track in progress: it is finished, counted and stored.
    ASSERT_TRUE(waitUntil([&] { return queue().state().done == 1; }, 60000));

    // The finished track's step is already posted: running it must not hand out another.
    QCoreApplication::processEvents();
    // A second pass takes in events that were posted while the first was handling its own.
    QCoreApplication::processEvents();
    EXPECT_EQ(queue().state().status, QualityQueueStatus::paused);
    // Still the finished track, as the held step has not named the next one.
    EXPECT_EQ(queue().state().currentTrackId, ids[0]);
    EXPECT_TRUE(stored(ids[0]).has_value());
    EXPECT_FALSE(stored(ids[1]).has_value());
    EXPECT_FALSE(result.has_value());

    // start while paused resumes the same run.
    int secondDone = 0;
    // Scope and force flag both differ from the run in progress and are dropped, but the callback
    // is kept and called when that run ends.
    queue().start(AlbumScope{QStringLiteral("elsewhere")}, true,
                  [&](Result<void>) { ++secondDone; });
    EXPECT_EQ(queue().state().status, QualityQueueStatus::running);
    ASSERT_TRUE(waitUntil([&] { return result.has_value() && secondDone == 1; }, 120000));
    EXPECT_TRUE(result->ok());
    // The scope and the counts are those of the first start: three analysed files and the missing
    // one.
    EXPECT_EQ(queue().state().scope, QualityScope{LibraryScope{}});
    EXPECT_EQ(queue().state().done, 3);
    EXPECT_EQ(queue().state().failed, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(stored(ids[i]).has_value()) << ids[i].toStdString();
}

TEST_F(QualityQueueDbTest, AnalyzeOneStoresTheResultOfAnExistingTrack) {
    const QStringList ids = addLibrary();
    auto token = std::make_shared<audio::CancelToken>();
    std::optional<audio::LosslessAnalysisResult> result;
    queue().analyzeOne(ids[1], token, [&](audio::LosslessAnalysisResult r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 60000));
    ASSERT_TRUE(std::holds_alternative<audio::LosslessAnalysisSuccess>(*result));
    // A single analysis hands its spectrogram to the caller.
    EXPECT_TRUE(std::get<audio::LosslessAnalysisSuccess>(*result).analysis.spectrogram);
    const auto check = stored(ids[1]);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->sampleRate, 48000);
    // A result saved outside a run counts too, so the track is no longer pending; the other three
    // keep their order.
    EXPECT_EQ(pending(), (QStringList{ids[0], ids[2], ids[3]}));

    // An unknown track has no location: an I/O failure, nothing stored.
    result.reset();
    // The result was cleared first, or the wait below would end at once on the answer of the
    // earlier call.
    queue().analyzeOne(QStringLiteral("tr_unknown"), token,
                       [&](audio::LosslessAnalysisResult r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<audio::LosslessAnalysisFailed>(*result));
    EXPECT_EQ(std::get<audio::LosslessAnalysisFailed>(*result).error,
              audio::LosslessAnalysisError::ioError);
}

}  // namespace
}  // namespace lumora::test
