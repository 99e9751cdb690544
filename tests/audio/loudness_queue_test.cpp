/*
 * Drives the loudness queue with an in-memory repository and the native runner over generated
 * files. A run asks the repository for pending tracks, measures them one after another and saves
 * each result or status, while the tests watch the queue's state and its final callback. Replies
 * come through the event loop, so a test has to wait with waitUntil and cannot check right after
 * start. The last two tests cover the progress and time estimate arithmetic on their own.
 */
#include "audio/loudness/loudness_queue.h"

#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::audio {
namespace {

// Replies on a later turn, as the database worker does.
class FakeLoudnessRepository final : public LoudnessRepository {
public:
    QList<LoudnessCandidate> candidates;
    QMap<QString, LoudnessMeasure> measured;
    QMap<QString, LoudnessStatus> statuses;
    // The id whose saveMeasured call replies with an error. While it is empty no save fails.
    std::optional<QString> failSaveOf;

    // A track is pending while it has no measurement and its status is either absent or failed.
    // The default passed to value() makes an absent status count as failed, so new tracks and
    // failed ones are offered, while those marked unsupported are not.
    void pending(QObject* receiver, Reply<QList<LoudnessCandidate>> done) override {
        QList<LoudnessCandidate> left;
        for (const auto& c : candidates)
            if (!measured.contains(c.id) &&
                statuses.value(c.id, LoudnessStatus::failed) == LoudnessStatus::failed)
                left << c;
        // The reply carries the list as it was at the time of the call; later changes to the maps
        // do not reach it.
        later(receiver, [done, left] { done(left); });
    }
    void saveMeasured(const QString& id, const LoudnessMeasure& m, QObject* receiver,
                      Reply<void> done) override {
        // The failing save leaves both maps untouched, so the track would still be pending for
        // another run.
        if (failSaveOf == id) {
            later(receiver, [done] { done(Error{QStringLiteral("disk full")}); });
            return;
        }
        measured.insert(id, m);
        statuses.insert(id, LoudnessStatus::ok);
        later(receiver, [done] { done({}); });
    }
    void saveStatus(const QString& id, LoudnessStatus status, QObject* receiver,
                    Reply<void> done) override {
        statuses.insert(id, status);
        later(receiver, [done] { done({}); });
    }

private:
    // A zero timer fires on a later turn of the event loop, never inside the call. With the
    // receiver as its context, the reply is dropped if the receiver is destroyed first.
    static void later(QObject* receiver, std::function<void()> f) {
        QTimer::singleShot(0, receiver, std::move(f));
    }
};

class LoudnessQueueTest : public ::testing::Test {
protected:
    test::TempDir dir;
    FakeLoudnessRepository repository;
    NativeLoudnessRunner runner{qEnvironmentVariable("LUMORA_DATA_DIR")};
    int measuredCount = 0;
    // The time the queue sees. It moves only when the queue reads it, so durations do not depend
    // on the speed of the machine.
    qint64 clockMs = 0;

    QString write(const QString& name, double amplitude, double seconds = 3) {
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.amplitude = amplitude;
        spec.seconds = seconds;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::writeAudio(path, spec));
        return path;
    }

    // Both callbacks use the fixture, so the queue must not outlive it. Each reading of the clock
    // is one second after the one before: 1000 ms, then 2000 ms, and so on.
    std::unique_ptr<LoudnessQueue> makeQueue() {
        return std::make_unique<LoudnessQueue>(
            repository, runner,
            [this] {
                clockMs += 1000;
                return QDateTime::fromMSecsSinceEpoch(clockMs, Qt::UTC);
            },
            [this] { ++measuredCount; });
    }

    // Starts a run and blocks until its callback has come. A run that does not end in two minutes
    // is recorded as a failure and returned as an error, so callers need only check ok().
    Result<void> runToEnd(LoudnessQueue& queue) {
        std::optional<Result<void>> result;
        queue.start([&](Result<void> r) { result = std::move(r); });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }, 120000));
        return result.value_or(Error{QStringLiteral("timed out")});
    }
};

TEST_F(LoudnessQueueTest, MeasuresAFolderOfFiveFilesEndToEnd) {
    const double amplitudes[] = {0.05, 0.1, 0.2, 0.4, 0.8};
    for (int i = 0; i < 5; ++i)
        repository.candidates << LoudnessCandidate{
            QString::number(i), QStringLiteral("Track %1").arg(i),
            write(QStringLiteral("%1.flac").arg(i), amplitudes[i])};
    auto queue = makeQueue();
    QList<LoudnessQueueStatus> seen;
    // Listening starts before the run, so the first status recorded must be running and not the
    // idle the queue began with.
    queue->stateHolder().listen(queue.get(),
                                [&](const LoudnessQueueState& s) { seen << s.status; });

    ASSERT_TRUE(runToEnd(*queue).ok());
    const LoudnessQueueState& s = queue->state();
    EXPECT_EQ(s.status, LoudnessQueueStatus::idle);
    EXPECT_EQ(s.total, 5);
    EXPECT_EQ(s.done, 5);
    EXPECT_DOUBLE_EQ(s.progress(), 1.0);
    EXPECT_FALSE(s.currentTrackId);
    // A finished run leaves neither a current track nor a remaining time behind.
    EXPECT_FALSE(s.eta);
    EXPECT_EQ(measuredCount, 5);
    EXPECT_EQ(seen.first(), LoudnessQueueStatus::running);

    // A full-scale 1 kHz stereo sine of peak a reads 20 log10(a) LUFS (K-weighting adds
    // back the -0.691 offset at 1 kHz); the true peak is the sample peak.
    std::vector<std::vector<std::uint32_t>> hists;
    double energy = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const LoudnessMeasure& m = repository.measured.value(QString::number(i));
        ASSERT_TRUE(m.integratedLufs);
        EXPECT_NEAR(*m.integratedLufs, 20 * std::log10(amplitudes[i]), 0.1);
        EXPECT_NEAR(m.truePeak, amplitudes[i], 0.01);
        EXPECT_EQ(m.hist.size(), 375u);
        hists.push_back(m.hist);
        // Builds the mean power of the five tracks: each loudness is turned from decibels into
        // power and adds a fifth of it. The gate below is derived from this mean.
        energy += std::pow(10.0, *m.integratedLufs / 10) / 5;
    }
    // The album's loudness from the summed histograms: the power mean of equal-length
    // tracks above the relative gate, within the 0.2 LU bin width.
    const LoudnessHistogram summed = sumLoudnessHists(hists);
    const auto album = runner.fromHist(summed);
    ASSERT_TRUE(album);
    double gatedEnergy = 0;
    int gatedTracks = 0;
    // The gate lies 10 LU below the mean of all the tracks. Here the powers 0.0025, 0.01, 0.04,
    // 0.16 and 0.64 have the mean 0.1705, or -7.7 LUFS, so the gate is at -17.7. The two quietest
    // tracks, at -26 and -20, fall out.
    const double relativeGate = 10 * std::log10(energy) - 10;
    for (int i = 0; i < 5; ++i) {
        const double l = *repository.measured.value(QString::number(i)).integratedLufs;
        if (l > relativeGate) {
            gatedEnergy += std::pow(10.0, l / 10);
            ++gatedTracks;
        }
    }
    // The three tracks left have the mean power 0.28, so the album should read about -5.5 LUFS.
    EXPECT_NEAR(*album, 10 * std::log10(gatedEnergy / gatedTracks), 0.2);
}

TEST_F(LoudnessQueueTest, StatusesForMissingUnsupportedAndSilentFiles) {
    test::TempDir other;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    // Plain text that exists and can be opened but holds no audio, unlike gone.flac, which is not
    // there at all.
    dir.write(QStringLiteral("notes.txt"), QByteArray(4096, 'x'));
    test::AudioSpec silent;
    silent.signal = test::AudioSignal::Silence;
    const QString silence = dir.filePath(QStringLiteral("silence.wav"));
    ASSERT_TRUE(test::writeAudio(silence, silent));
    repository.candidates = {
        {QStringLiteral("gone"), QStringLiteral("Gone"), dir.filePath(QStringLiteral("gone.flac"))},
        {QStringLiteral("nowhere"), QStringLiteral("No location"), std::nullopt},
        {QStringLiteral("text"), QStringLiteral("Text"), text},
        {QStringLiteral("quiet"), QStringLiteral("Quiet"), silence},
    };
    auto queue = makeQueue();
    ASSERT_TRUE(runToEnd(*queue).ok());
    const LoudnessQueueState& s = queue->state();
    EXPECT_EQ(s.total, 4);
    EXPECT_EQ(s.done, 1);
    // The text file may end up as failed or as unsupported, so only the sum is fixed: gone,
    // nowhere and text.
    EXPECT_EQ(s.failed + s.unsupported, 3);
    EXPECT_EQ(repository.statuses.value(QStringLiteral("gone")), LoudnessStatus::failed);
    // A track without a location counts in the totals, but no status is saved for it, which is why
    // it is offered again on the next run.
    EXPECT_FALSE(repository.statuses.contains(QStringLiteral("nowhere")));
    ASSERT_TRUE(repository.measured.contains(QStringLiteral("quiet")));
    // Silence is a valid measurement that has no integrated loudness. It counts as done and is
    // saved, so a missing value must not be taken for a failure.
    EXPECT_FALSE(repository.measured.value(QStringLiteral("quiet")).integratedLufs);
    EXPECT_EQ(measuredCount, 1);

    // Failed and location-less tracks are tried again; settled ones are not.
    ASSERT_TRUE(runToEnd(*queue).ok());
    // The tracks gone and nowhere always come back. The comparison adds 1 if the text file was
    // stored as failed and 0 if it was unsupported; quiet is settled and never comes back.
    EXPECT_EQ(queue->state().total,
              2 + (repository.statuses.value(QStringLiteral("text")) == LoudnessStatus::failed));
}

TEST_F(LoudnessQueueTest, PauseHoldsTheNextTrackAndStartResumesTheSameRun) {
    // The first track is long enough to still be measured when the pause arrives, even on
    // a busy machine.
    for (int i = 0; i < 3; ++i)
        repository.candidates << LoudnessCandidate{
            QString::number(i), {}, write(QStringLiteral("%1.flac").arg(i), 0.3, i == 0 ? 60 : 1)};
    auto queue = makeQueue();
    // Both calls to start belong to one run, and each callback must fire exactly once when that
    // run ends.
    int firstDone = 0, secondDone = 0;
    queue->start([&](Result<void>) { ++firstDone; });
    // A pause only means something once the queue is running, and the candidates arrive on a later
    // turn.
    ASSERT_TRUE(
        test::waitUntil([&] { return queue->state().status == LoudnessQueueStatus::running; }));
    queue->pause();
    EXPECT_EQ(queue->state().status, LoudnessQueueStatus::paused);
    queue->pause();  // nothing more
    // The measurement in progress finishes; the next one waits at the gate.
    ASSERT_TRUE(test::waitUntil([&] { return queue->state().done == 1; }, 60000));
    // The step to the next track was queued with the count: it has come, and stopped at
    // the gate before naming its track.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_EQ(queue->state().done, 1);
    // Still the finished track: the id changes only after the gate lets the next track through.
    EXPECT_EQ(queue->state().currentTrackId, QStringLiteral("0"));
    EXPECT_EQ(queue->state().status, LoudnessQueueStatus::paused);

    queue->start([&](Result<void>) { ++secondDone; });
    EXPECT_EQ(queue->state().status, LoudnessQueueStatus::running);
    ASSERT_TRUE(test::waitUntil([&] { return firstDone == 1 && secondDone == 1; }, 60000));
    // The count goes on from before the pause. A fresh run would have found only two tracks
    // pending and ended at 2.
    EXPECT_EQ(queue->state().done, 3);
    EXPECT_EQ(queue->state().status, LoudnessQueueStatus::idle);
}

TEST_F(LoudnessQueueTest, UnavailableLibraryStopsTheRunAndANewRunClearsIt) {
    test::TempDir empty;
    // The runner is pointed at an empty folder, so it finds no loudness library to load.
    NativeLoudnessRunner missing(empty.path());
    repository.candidates << LoudnessCandidate{
        QStringLiteral("a"), {}, write(QStringLiteral("a.flac"), 0.3, 1)};
    LoudnessQueue queue(repository, missing, [] { return QDateTime::currentDateTimeUtc(); }, {});
    // A missing library ends the run without an error. It shows in the unavailable flag instead,
    // and no track is counted as done.
    ASSERT_TRUE(runToEnd(queue).ok());
    EXPECT_TRUE(queue.state().unavailable);
    EXPECT_EQ(queue.state().status, LoudnessQueueStatus::idle);
    EXPECT_EQ(queue.state().done, 0);

    QList<LoudnessQueueState> seen;
    // Attached between the runs, so the first state it records belongs to the second run and shows
    // the flag cleared at its start, before the library is tried again.
    queue.stateHolder().listen(&queue, [&](const LoudnessQueueState& s) { seen << s; });
    EXPECT_TRUE(runToEnd(queue).ok());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.first().unavailable);
}

TEST_F(LoudnessQueueTest, RepositoryErrorEndsTheRunWithThatError) {
    repository.candidates << LoudnessCandidate{
        QStringLiteral("a"), {}, write(QStringLiteral("a.flac"), 0.3, 1)};
    repository.failSaveOf = QStringLiteral("a");
    auto queue = makeQueue();
    const auto result = runToEnd(*queue);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, QStringLiteral("disk full"));
    EXPECT_EQ(queue->state().status, LoudnessQueueStatus::running);
    // The callback for a measured track comes only after a successful save, so a measurement that
    // could not be stored is not announced.
    EXPECT_EQ(measuredCount, 0);
}

TEST(LoudnessQueueState, ProgressCountsEveryFinishedTrack) {
    LoudnessQueueState s;
    // With a total of zero the progress is 0, not the result of a division by zero.
    EXPECT_EQ(s.progress(), 0.0);
    s.total = 10;
    s.done = 3;
    s.failed = 1;
    s.unsupported = 1;
    // Failed and unsupported tracks count as finished too: (3 + 1 + 1) / 10 = 0.5.
    EXPECT_DOUBLE_EQ(s.progress(), 0.5);
}

TEST(RecentDurations, EstimateUsesTheLastEight) {
    RecentDurations d;
    // Without any recorded duration there is nothing to average, so there is no estimate.
    EXPECT_FALSE(d.estimate(3));
    for (int i = 1; i <= 10; ++i)
        d.add(std::chrono::microseconds(i * 1000));
    // Tracks 3 to 10: mean 6500 us.
    EXPECT_EQ(d.estimate(4), std::chrono::microseconds(26000));
}

}  // namespace
}  // namespace lumora::audio
