/*
 * Checks how listening time becomes rows and writes, using a clock moved by hand and repositories
 * in memory. A test drives the tracker through begin(), resume(), setPlaying() and lifecycle
 * changes, moves time with play(), and then compares repo.writes. Those values are running totals
 * for a play, not increments. Replies come through the event loop, so settle() has to run before
 * results are read.
 */
#include "audio/player/listening_tracker.h"

#include "fakes.h"
#include "manual_clock.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using namespace std::chrono_literals;
using namespace lumora::player::test;
using Writes = std::vector<qint64>;

class TrackerTest : public ::testing::Test {
protected:
    // One track is longer and one shorter than the thirty-second write interval, so the cap at the
    // track's length can be reached before the first periodic write.
    TrackerTest() {
        lookup.durations.insert("song", 180s);
        lookup.durations.insert("short", 20s);
    }

    // As the controller does: the flag first, then the play.
    void startPlaying(const QString& trackId) {
        tracker.setPlaying(true);
        tracker.begin(trackId);
        settle();
    }
    // Timers fire inside advance(), and settle() then delivers the replies to whatever they
    // requested.
    void play(std::chrono::milliseconds span) {
        clock.advance(span);
        settle();
    }

    FakeListeningRepository repo;
    FakeTrackLookup lookup;
    ManualClock clock;
    // Declared last because it holds references to the three members above, which must be built
    // before it and outlive it.
    ListeningTracker tracker{repo, lookup, clock};
};

// The timer writes the total at 30 s and the pause writes it again at 45 s, both into the same
// row.
TEST_F(TrackerTest, WritesEveryThirtySecondsAndAtThePause) {
    startPlaying("song");
    play(45s);
    tracker.setPlaying(false);
    settle();
    EXPECT_EQ(repo.writes, (Writes{30000, 45000}));
    ASSERT_EQ(repo.plays.size(), 1u);
    EXPECT_EQ(repo.plays[0].listenedMs, 45000);
}

// The write at 30 s is already capped at 20 s. The pause at 50 s would give the same 20000, so no
// second write is expected.
TEST_F(TrackerTest, NeverWritesMoreThanTheTrackLasts) {
    startPlaying("short");
    play(50s);
    tracker.setPlaying(false);
    settle();
    EXPECT_EQ(repo.writes, (Writes{20000}));
}

// Each round plays 5 s and pauses 60 s, so the totals grow by 5000 and the 180 s of pauses leave
// no trace. The last setPlaying(true) is followed by a stop with no time between, which adds no
// fourth write.
TEST_F(TrackerTest, OnlyPlayingTimeCounts) {
    startPlaying("song");
    for (int i = 0; i < 3; ++i) {
        play(5s);
        tracker.setPlaying(false);
        play(60s);
        tracker.setPlaying(true);
    }
    tracker.setPlaying(false);
    settle();
    EXPECT_EQ(repo.writes, (Writes{5000, 10000, 15000}));
}

// begin() on a new track closes the old play at 12 s, and the count for the new row starts from
// zero.
TEST_F(TrackerTest, TheNextTrackWritesThePreviousOneAndOpensANewRow) {
    startPlaying("song");
    play(12s);
    tracker.begin("short");
    settle();
    play(3s);
    tracker.setPlaying(false);
    settle();
    ASSERT_EQ(repo.plays.size(), 2u);
    EXPECT_EQ(repo.plays[0].listenedMs, 12000);
    EXPECT_EQ(repo.plays[1].listenedMs, 3000);
}

struct ResumeCase {
    const char* name;
    qint64 ageMs;
    // Total rows afterwards, including the one the test puts in first: 1 means that row was
    // continued, 2 that a new one was opened.
    size_t rows;
    qint64 listenedAfter;
};

class Resuming : public TrackerTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resuming, ContinuesARecentPlayOnly) {
    const ResumeCase& c = GetParam();
    // The earlier play already has 60 s. Continuing it for 10 s gives 70000 in that row, while a
    // play that is too old leaves 10000 in a fresh one.
    repo.plays.push_back({"song", repo.wallNowMs - c.ageMs, 60000});
    tracker.resume("song");
    settle();
    tracker.setPlaying(true);
    play(10s);
    tracker.setPlaying(false);
    settle();
    ASSERT_EQ(repo.plays.size(), c.rows);
    EXPECT_EQ(repo.plays.back().listenedMs, c.listenedAfter);
}

INSTANTIATE_TEST_SUITE_P(Tracker, Resuming,
                         ::testing::Values(ResumeCase{"two_hours_old", 2 * 3600'000LL, 1, 70000},
                                           ResumeCase{"thirteen_hours_old", 13 * 3600'000LL, 2,
                                                      10000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hidden, Paused and Detached each write the total so far, at 4, 5 and 6 s. The round trip through
// Inactive and Resumed writes nothing and does not interrupt the counting.
TEST_F(TrackerTest, LeavingTheForegroundWritesButInactiveDoesNot) {
    startPlaying("song");
    play(4s);
    tracker.didChangeAppLifecycleState(AppLifecycleState::Inactive);
    tracker.didChangeAppLifecycleState(AppLifecycleState::Resumed);
    settle();
    EXPECT_TRUE(repo.writes.empty());
    tracker.didChangeAppLifecycleState(AppLifecycleState::Hidden);
    play(1s);
    tracker.didChangeAppLifecycleState(AppLifecycleState::Paused);
    play(1s);
    tracker.didChangeAppLifecycleState(AppLifecycleState::Detached);
    settle();
    EXPECT_EQ(repo.writes, (Writes{4000, 5000, 6000}));
}

TEST_F(TrackerTest, AClockGoingBackwardsAddsNothing) {
    clock.set(100s);
    startPlaying("song");
    // The reading is now 10 s before the start of the span. The negative difference must not be
    // subtracted, and counting resumes from 90 s, so the next 2 s give exactly 2000.
    clock.set(90s);
    tracker.setPlaying(false);
    settle();
    EXPECT_TRUE(repo.writes.empty());
    tracker.setPlaying(true);
    play(2s);
    tracker.setPlaying(false);
    settle();
    EXPECT_EQ(repo.writes, (Writes{2000}));
}

TEST_F(TrackerTest, AFailedWriteIsRetriedByTheNextFlush) {
    startPlaying("song");
    play(7s);
    repo.failWrites = 1;
    tracker.setPlaying(false);
    // Lets the failure reach the tracker before the next flush. No time passes in between, so the
    // later 7000 can only be the value that failed.
    settle();
    EXPECT_TRUE(repo.writes.empty());
    tracker.didChangeAppLifecycleState(AppLifecycleState::Paused);
    settle();
    EXPECT_EQ(repo.writes, (Writes{7000}));
}

TEST_F(TrackerTest, AnUnknownTrackIsCountedButNeverWritten) {
    repo.unknownTracks << "ghost";
    startPlaying("ghost");
    play(40s);
    tracker.setPlaying(false);
    settle();
    EXPECT_TRUE(repo.plays.empty());
    EXPECT_TRUE(repo.writes.empty());
}

// The track lasts 20 s, yet 25000 is written: without a known duration there is no limit to apply.
TEST_F(TrackerTest, AFailedDurationLookupLeavesTheTimeUncapped) {
    lookup.fail = true;
    startPlaying("short");
    play(25s);
    tracker.setPlaying(false);
    settle();
    EXPECT_EQ(repo.writes, (Writes{25000}));
}

TEST_F(TrackerTest, TimeBeforeThePlayRowExistsIsWrittenWhenItArrives) {
    tracker.setPlaying(true);
    tracker.begin("song");
    clock.advance(3s);  // the row's id has not come back yet
    settle();
    EXPECT_EQ(repo.writes, (Writes{3000}));
}

// The 8 s are flushed by dispose() itself. The calls after it neither open a row nor write, even
// though 40 s pass.
TEST_F(TrackerTest, DisposeWritesOnceAndThenIgnoresEverything) {
    startPlaying("song");
    play(8s);
    tracker.dispose();
    settle();
    tracker.begin("short");
    tracker.setPlaying(false);
    play(40s);
    EXPECT_EQ(repo.writes, (Writes{8000}));
    EXPECT_EQ(repo.plays.size(), 1u);
}

}  // namespace
}  // namespace lumora::player
