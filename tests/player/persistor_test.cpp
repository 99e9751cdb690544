/*
 * Checks when the playback session is written, deleted and restored, with a real store on a
 * temporary file and a clock moved by hand. Changes go through the controller, and the persistor
 * that watches it decides whether to save at once, after a delay or not at all. The tests judge
 * this by the file itself, so they wait for the store to be idle before looking. start() and
 * restore() are separate calls, and several cases depend on which controller changes come before
 * them.
 */
#include "audio/player/playback_session_persistor.h"

#include "audio/player/playback_session_store.h"
#include "controller_fixture.h"
#include "fakes.h"
#include "log_capture.h"
#include "manual_clock.h"
#include "temp_dir.h"

#include <QFileInfo>

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using namespace std::chrono_literals;
using namespace lumora::player::test;

class PersistorTest : public ::testing::Test {
protected:
    PersistorTest() {
        for (const QString& id : tracks(5))
            lookup.durations.insert(id, 180s);
    }

    // A save may still be under way in the store. Without the wait, a missing file could just mean
    // that the write is not finished.
    bool saved() {
        store.waitForIdle();
        return QFileInfo::exists(file);
    }
    std::optional<PlaybackSession> onDisk() {
        store.waitForIdle();
        return store.load();
    }
    // Clears the evidence of an earlier save, so that a file found later proves a new write. The
    // wait keeps a late write from bringing the file back.
    void removeFile() {
        store.waitForIdle();
        QFile::remove(file);
    }

    lumora::test::TempDir dir;
    QString file = dir.filePath("playback_session.json");
    PlaybackSessionStore store{[this] { return file; }};
    PlaybackEventLog log{[] { return std::nullopt; }};
    TestController controller{nullptr, &log};
    FakeTrackLookup lookup;
    ManualClock clock;
    bool libraryDamaged = false;
    // Declared last, since it refers to the controller, store, lookup and clock. The damage flag
    // is read through a function, so a test can change it after construction.
    PlaybackSessionPersistor persistor{controller, store, lookup, clock,
                                       [this] { return libraryDamaged; }};
};

TEST_F(PersistorTest, TrackAndPlayingChangesSaveAtOnce) {
    persistor.start();
    controller.playTracks(tracks(3), std::nullopt);
    EXPECT_TRUE(saved());
    // Removed between the steps because each change has to produce a file of its own.
    removeFile();
    controller.pause();
    EXPECT_TRUE(saved());
    removeFile();
    controller.next();
    ASSERT_TRUE(saved());
    EXPECT_EQ(onDisk()->index, 1);
    EXPECT_FALSE(persistor.savePending());
}

TEST_F(PersistorTest, OtherChangesSaveOneSecondAfterTheLast) {
    // The queue is set before start(), so this change does not itself create the file and the
    // checks below see only the delayed save.
    controller.playTracks(tracks(3), std::nullopt);
    persistor.start();
    controller.toggleShuffle();
    clock.advance(900ms);
    controller.cycleRepeat();  // restarts the delay
    // 1800 ms have passed since the shuffle change but only 900 ms since the repeat change, so the
    // save is still pending. The next 100 ms complete the second.
    clock.advance(900ms);
    EXPECT_FALSE(saved());
    clock.advance(100ms);
    ASSERT_TRUE(saved());
    EXPECT_TRUE(onDisk()->shuffle);
    EXPECT_EQ(onDisk()->repeat, RepeatMode::All);
}

TEST_F(PersistorTest, PositionChangesSaveTenSecondsAfterTheFirst) {
    controller.playTracks(tracks(3), std::nullopt);
    persistor.start();
    // Reports come at 0 to 8 s on the clock, and the loop leaves it at 9 s. Had each report
    // restarted the delay, playback would keep postponing the save.
    for (int second = 1; second <= 9; ++second) {
        controller.engineReports(std::chrono::seconds(second));
        clock.advance(1s);
    }
    EXPECT_FALSE(saved());
    controller.engineReports(10s);
    clock.advance(1s);  // ten seconds after the first change
    ASSERT_TRUE(saved());
    // The delay runs from the first change, but the state is read when it ends, so the newest
    // position is stored.
    EXPECT_EQ(onDisk()->position, 10s);

    removeFile();
    clock.advance(30s);  // nothing changed: nothing written
    EXPECT_FALSE(saved());
    controller.engineReports(41s);
    // A new ten-second period begins with this report and not with the previous save: 9999 ms is
    // too early, and one more millisecond is enough.
    clock.advance(9999ms);
    EXPECT_FALSE(saved());
    clock.advance(1ms);
    ASSERT_TRUE(saved());
    EXPECT_EQ(onDisk()->position, 41s);
}

TEST_F(PersistorTest, APositionChangeDoesNotPostponeAPendingStructuralSave) {
    controller.playTracks(tracks(3), std::nullopt);
    persistor.start();
    controller.setVolume(0.5);
    clock.advance(500ms);
    // Halfway through the one-second delay of the volume change. The position report must neither
    // restart that delay nor stretch it to ten seconds.
    controller.engineReports(2s);
    clock.advance(500ms);
    ASSERT_TRUE(saved());
    EXPECT_EQ(onDisk()->volume, 0.5);
}

TEST_F(PersistorTest, NothingCurrentDeletesTheFile) {
    controller.playTracks({"t1"}, std::nullopt);
    persistor.start();
    controller.pause();
    ASSERT_TRUE(saved());
    // Removing the only track leaves nothing current, so the saved file goes away instead of being
    // rewritten with an empty queue.
    controller.removeFromQueue(controller.state().queue[0].uid);
    EXPECT_FALSE(saved());
}

TEST_F(PersistorTest, LeavingTheForegroundSavesAtOnce) {
    controller.playTracks(tracks(2), std::nullopt);
    persistor.start();
    controller.engineReports(3s);
    persistor.didChangeAppLifecycleState(AppLifecycleState::Resumed);
    EXPECT_FALSE(saved());
    persistor.didChangeAppLifecycleState(AppLifecycleState::Inactive);
    ASSERT_TRUE(saved());
    EXPECT_EQ(onDisk()->position, 3s);
    // The immediate save also settles the position save that was waiting, so the same change is
    // not written twice.
    EXPECT_FALSE(persistor.savePending());
}

TEST_F(PersistorTest, RestorePrunesGoneTracksAndDoesNotSaveByItself) {
    PlaybackSession s;
    s.queue = {{"q1", "t1"}, {"q2", "gone"}, {"q3", "t3"}};
    s.original = {"q1", "q2", "q3"};
    // The current entry is the one that is gone. After pruning, index 1 is t3, the next survivor,
    // and the position is 0 because the 40 s belonged to the missing track.
    s.index = 1;
    s.position = 40s;
    store.save(s);
    store.waitForIdle();

    std::optional<bool> restored;
    persistor.restore([&](bool r) { restored = r; });
    settle();
    ASSERT_EQ(restored, true);
    EXPECT_EQ(trackOrder(controller.state()), (QStringList{"t1", "t3"}));
    EXPECT_EQ(controller.state().currentIndex, 1);
    EXPECT_EQ(controller.state().position, 0s);
    EXPECT_FALSE(controller.state().isPlaying);

    removeFile();
    persistor.start();
    // Well beyond both delays, so a save caused by the restore itself would have shown up.
    clock.advance(60s);
    EXPECT_FALSE(saved());
}

TEST_F(PersistorTest, RestoreNeverReplacesAQueueStartedMeanwhile) {
    PlaybackSession s;
    s.queue = {{"q1", "t1"}};
    s.original = {"q1"};
    s.index = 0;
    store.save(s);
    store.waitForIdle();
    std::optional<bool> restored;
    persistor.restore([&](bool r) { restored = r; });
    // The lookup's reply is still queued here. When it arrives the controller already has a queue,
    // so the restore gives up and reports false.
    controller.playTracks({"t4"}, std::nullopt);  // before the lookup answers
    settle();
    EXPECT_EQ(restored, false);
    EXPECT_EQ(trackOrder(controller.state()), QStringList{"t4"});
}

TEST_F(PersistorTest, RestoreFailuresAreLoggedAndRestoreNothing) {
    LogCapture logged;
    std::optional<bool> restored;
    persistor.restore([&](bool r) { restored = r; });
    // Checked without settle(): with no file there is nothing to look up, and the callback has
    // already run. The message list further down shows that this case logs nothing.
    EXPECT_EQ(restored, false);  // no file

    PlaybackSession s;
    s.queue = {{"q1", "t1"}};
    s.index = 0;
    store.save(s);
    store.waitForIdle();
    lookup.fail = true;
    restored.reset();
    persistor.restore([&](bool r) { restored = r; });
    settle();
    EXPECT_EQ(restored, false);
    EXPECT_EQ(logged.messages(), QStringList{"Could not restore playback session"});

    lookup.fail = false;
    lookup.durations.clear();  // every track gone
    restored.reset();
    persistor.restore([&](bool r) { restored = r; });
    settle();
    EXPECT_EQ(restored, false);
    EXPECT_FALSE(controller.state().hasTrack());
}

// A library that cannot be read is no news about the queue: the saved session stays as
// it is, byte for byte, through a start and a quit.
TEST_F(PersistorTest, ASessionTheLibraryCouldNotLookUpIsKeptThroughTheQuit) {
    PlaybackSession s;
    s.queue = {{"q1", "t1"}, {"q2", "t2"}};
    s.original = {"q1", "q2"};
    s.index = 1;
    s.position = 12s;
    store.save(s);
    store.waitForIdle();
    const QByteArray before = dir.read("playback_session.json");
    ASSERT_FALSE(before.isEmpty());

    lookup.fail = true;
    std::optional<bool> restored;
    persistor.restore([&](bool r) { restored = r; });
    settle();
    ASSERT_EQ(restored, false);
    persistor.start();
    // Leaving the foreground normally saves at once, and nothing current normally deletes the
    // file. After a failed lookup neither may happen.
    persistor.didChangeAppLifecycleState(AppLifecycleState::Detached);
    EXPECT_EQ(dir.read("playback_session.json"), before);

    // A queue the user starts replaces it.
    controller.playTracks({"t3"}, std::nullopt);
    ASSERT_TRUE(saved());
    ASSERT_EQ(onDisk()->queue.size(), 1);
    EXPECT_EQ(onDisk()->queue[0].trackId, "t3");
    // Once the user's own queue has been saved the protection is over, and emptying the queue
    // deletes the file as usual.
    controller.removeFromQueue(controller.state().queue[0].uid);
    EXPECT_FALSE(saved());
}

TEST_F(PersistorTest, NothingIsWrittenWhileTheLibraryFileIsDamaged) {
    PlaybackSession s;
    s.queue = {{"q1", "t1"}, {"q2", "t2"}, {"q3", "t3"}};
    s.original = {"q1", "q2", "q3"};
    s.index = 0;
    store.save(s);
    store.waitForIdle();
    const QByteArray before = dir.read("playback_session.json");

    // The lookup answered, but from a file found damaged meanwhile: what it found may be
    // less than the queue held.
    lookup.durations.remove("t3");
    std::optional<bool> restored;
    persistor.restore([&](bool r) { restored = r; });
    settle();
    ASSERT_EQ(restored, true);
    // Set only after the restore has succeeded with t1 and t2, so the block has to be checked at
    // the time of saving.
    libraryDamaged = true;
    persistor.start();
    controller.next();
    controller.toggleShuffle();
    // Enough for the delayed save of the shuffle change to fall due.
    clock.advance(5s);
    persistor.didChangeAppLifecycleState(AppLifecycleState::Detached);
    // Both remaining tracks are removed. An empty queue would otherwise delete the file, so
    // deletion must be blocked as well as writing.
    controller.removeFromQueue(controller.state().queue[0].uid);
    controller.removeFromQueue(controller.state().queue[0].uid);
    clock.advance(5s);
    EXPECT_EQ(dir.read("playback_session.json"), before);
}

}  // namespace
}  // namespace lumora::player
