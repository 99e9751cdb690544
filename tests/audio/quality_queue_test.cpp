/*
 * Tests the quality queue with the real analyzer but an in-memory repository and location lookup.
 * addTrack registers a pending id and, when given a length, writes a noise file for it; the queue
 * then asks for the pending ids, looks up each location, analyses the file and saves. The fakes
 * answer on a later turn of the event loop, so the tests wait for callbacks or state changes. They
 * cover counting, pausing, an empty run and the analysis of a single track.
 */
#include "audio/analysis/quality_check_queue.h"

#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

// Replies go through zero-length timers bound to the receiver: they never arrive inside the call
// itself, and are dropped if the receiver is destroyed first.
class FakeQualityRepository final : public QualityCheckRepository {
public:
    QStringList pending;
    QMap<QString, LosslessAnalysis> saved;
    QList<QualityScope> asked;

    // The result is visible in saved at once; only the reply comes a turn later.
    void save(const QString& id, const LosslessAnalysis& a, QObject* r, Reply<void> done) override {
        saved.insert(id, a);
        QTimer::singleShot(0, r, [done] { done({}); });
    }
    // Ignores the force flag and leaves out only saved ids, so a track that failed stays pending.
    // Each call is noted in asked, which tells how often a run fetched its list.
    void pendingTrackIds(bool, const QualityScope& scope, QObject* r,
                         Reply<QStringList> done) override {
        asked << scope;
        QStringList left;
        for (const QString& id : pending)
            if (!saved.contains(id))
                left << id;
        QTimer::singleShot(0, r, [done, left] { done(left); });
    }
    // Never replies, like the other empty overrides below; a test that waited for one of them
    // would time out.
    void forTrack(const QString&, QObject*, Reply<std::optional<StoredQualityCheck>>) override {}
    Subscription watchTrack(const QString&, QObject*,
                            StreamSink<std::optional<StoredQualityCheck>>) override {
        return {};
    }
    void summary(const QualityScope&, QObject*, Reply<QualitySummary>) override {}
    void scopeStats(const QList<QualityScope>&, QObject*, Reply<ScopeStatsList>) override {}
    Subscription watchSuspicious(const QualityScope&, const std::optional<QSet<LosslessVerdict>>&,
                                 QObject*, StreamSink<QList<StoredQualityCheck>>) override {
        return {};
    }
    void deleteResults(const QualityScope&, QObject*, Reply<int>) override {}
};

class QualityQueueTest : public ::testing::Test {
protected:
    test::TempDir dir;
    FakeQualityRepository repository;
    LosslessAnalyzer analyzer{{}, qEnvironmentVariable("LUMORA_DATA_DIR")};
    QMap<QString, QString> locations;
    // Declared last because it uses the repository, the analyzer and, through the lookup, the
    // locations; it is destroyed before them.
    QualityCheckQueue queue{
        repository, analyzer,
        [this](const QString& id, QObject* r, Reply<std::optional<QString>> done) {
            // An unknown id gives nullopt, not an empty path.
            std::optional<QString> at;
            if (locations.contains(id))
                at = locations.value(id);
            QTimer::singleShot(0, r, [done, at] { done(at); });
        },
        [] { return QDateTime::currentDateTimeUtc(); }};

    // Without a length the id becomes pending but gets neither file nor location, which makes the
    // lookup fail.
    void addTrack(const QString& id, std::optional<double> seconds) {
        repository.pending << id;
        if (!seconds)
            return;
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.signal = test::AudioSignal::Noise;
        spec.seconds = *seconds;
        const QString path = dir.filePath(id + QStringLiteral(".flac"));
        // A failed write returns from this helper only, before a location is stored; the calling
        // test goes on.
        ASSERT_TRUE(test::writeAudio(path, spec));
        locations.insert(id, path);
    }
};

TEST_F(QualityQueueTest, AnalysesEveryPendingTrackAndCountsFailures) {
    addTrack(QStringLiteral("a"), 6);
    addTrack(QStringLiteral("b"), 6);
    addTrack(QStringLiteral("unknown"), std::nullopt);
    // The second way to fail: this id has a location, but no file is there, while "unknown" has no
    // location at all.
    repository.pending << QStringLiteral("gone");
    locations.insert(QStringLiteral("gone"), dir.filePath(QStringLiteral("gone.flac")));

    std::optional<Result<void>> result;
    const QualityScope scope = AlbumScope{QStringLiteral("al")};
    queue.start(scope, false, [&](Result<void> r) { result = std::move(r); });
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }, 120000));
    ASSERT_TRUE(result->ok());
    const QualityQueueState& s = queue.state();
    EXPECT_EQ(s.status, QualityQueueStatus::idle);
    EXPECT_EQ(s.scope, scope);
    EXPECT_EQ(s.total, 4);
    EXPECT_EQ(s.done, 2);
    EXPECT_EQ(s.failed, 2);
    // The map returns its keys sorted, so this does not depend on the order of analysis.
    EXPECT_EQ(repository.saved.keys(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    // A queue run saves its results without the spectrogram, unlike analyzeOne.
    EXPECT_FALSE(repository.saved.value(QStringLiteral("a")).spectrogram);
}

TEST_F(QualityQueueTest, StartWhilePausedResumesTheSameRunAndIgnoresTheNewScope) {
    // "a" is long enough to still be analysed when the pause arrives, even on a busy machine.
    addTrack(QStringLiteral("a"), 120);
    for (const char* id : {"b", "c"})
        addTrack(QString::fromLatin1(id), 6);
    int firstDone = 0, secondDone = 0;
    queue.start(LibraryScope{}, false, [&](Result<void>) { ++firstDone; });
    queue.resume();  // not paused: nothing
    // The reply with the pending ids needs a turn of the event loop, so the test waits for the run
    // to be under way before it pauses.
    ASSERT_TRUE(
        test::waitUntil([&] { return queue.state().status == QualityQueueStatus::running; }));
    // Takes hold between tracks: "a" is still analysed to its end and counted.
    queue.pause();
    ASSERT_TRUE(test::waitUntil([&] { return queue.state().done == 1; }, 60000));
    // The step to the next track was queued with the count: it has come, and stopped at
    // the gate before naming its track.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_EQ(queue.state().done, 1);
    EXPECT_EQ(queue.state().currentTrackId, QStringLiteral("a"));

    queue.start(AlbumScope{QStringLiteral("other")}, true, [&](Result<void>) { ++secondDone; });
    // One run, two callbacks: both starts are answered, each exactly once, when the resumed run
    // ends.
    ASSERT_TRUE(test::waitUntil([&] { return firstDone == 1 && secondDone == 1; }, 60000));
    EXPECT_EQ(queue.state().done, 3);
    EXPECT_EQ(queue.state().scope, QualityScope{LibraryScope{}});
    // A single fetch proves that the second start did not begin a run of its own.
    EXPECT_EQ(repository.asked.size(), 1);
}

TEST_F(QualityQueueTest, EmptyScopeRunsAndEndsAtOnce) {
    QList<QualityQueueState> seen;
    // The listener hears changes only, not the state at the time it is added, so an empty run
    // gives exactly two entries.
    queue.stateHolder().listen(&queue, [&](const QualityQueueState& s) { seen << s; });
    bool finished = false;
    queue.start(LibraryScope{}, false, [&](Result<void>) { finished = true; });
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    // Must hold before the two entries are read by index.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].status, QualityQueueStatus::running);
    EXPECT_EQ(seen[0].total, 0);
    EXPECT_EQ(seen[1].status, QualityQueueStatus::idle);
}

TEST_F(QualityQueueTest, AnalyzeOneSavesASuccessWithItsSpectrogram) {
    addTrack(QStringLiteral("a"), 6);
    auto token = std::make_shared<CancelToken>();
    std::optional<LosslessAnalysisResult> result;
    queue.analyzeOne(QStringLiteral("a"), token, [&](LosslessAnalysisResult r) { result = r; });
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }, 60000));
    ASSERT_TRUE(std::holds_alternative<LosslessAnalysisSuccess>(*result));
    ASSERT_TRUE(repository.saved.contains(QStringLiteral("a")));
    // The spectrogram is part of what gets saved here, not only of what the caller receives.
    EXPECT_TRUE(repository.saved.value(QStringLiteral("a")).spectrogram);

    result.reset();
    // No location is known for this id, so it ends as an I/O error without reaching any file.
    queue.analyzeOne(QStringLiteral("missing"), token,
                     [&](LosslessAnalysisResult r) { result = r; });
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<LosslessAnalysisFailed>(*result));
    EXPECT_EQ(std::get<LosslessAnalysisFailed>(*result).error, LosslessAnalysisError::ioError);
}

}  // namespace
}  // namespace lumora::audio
