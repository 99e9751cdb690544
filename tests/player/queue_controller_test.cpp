/*
 * Drives a playback queue controller through a test subclass and checks the state it ends in, with
 * no real engine involved: engine progress and track ends are fed in by direct calls. Results are
 * observed through the controller's state, the list of hook strings it records, the calls its sink
 * receives and the lines of an event log. A table of cases covers one operation on one queue
 * situation, run through a single parameterized body that arranges, clears the hooks, acts and
 * compares. The tests after it cover sequences: shuffling and back, removals, volume and mute,
 * session restore, play records, logging and change notification.
 */
#include "controller_fixture.h"

#include "audio/player/playback_session.h"
#include "core/playback_event_log.h"

#include "print_qt.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using namespace std::chrono_literals;
using test::RecordingSink;
using test::TestController;
using test::trackOrder;
using test::tracks;

// GoogleTest builds a new fixture for each test and for each table entry, so the uid counter,
// hooks and log lines start afresh and no test depends on another's order.
class ControllerTest : public ::testing::Test {
protected:
    // The controller is handed pointers to the sink and the log, so both are declared before it.
    // Members are built in declaration order and destroyed in reverse, which keeps the two alive
    // for the controller's whole life.
    RecordingSink sink;
    PlaybackEventLog log{[] { return std::nullopt; }};
    TestController c{&sink, &log};
};

// One queue situation, one operation, the resulting state.
struct EdgeCase {
    // Becomes part of the GoogleTest test name through the generator at the end of the table, so
    // it must be unique and hold just letters, digits and underscores.
    const char* name;
    // Brings the controller into the starting situation. Hooks it records are thrown away before
    // the operation runs, so they can't satisfy the lastHook check.
    std::function<void(TestController&)> arrange;
    std::function<void(TestController&)> act;
    // Position in the queue as it is after the operation, counted from 0, with -1 when nothing is
    // current. Removing entry 0 while entry 2 plays therefore expects 1, although the track is the
    // same.
    int index;
    bool playing;
    Micros position;
    // Empty means unchecked, so a case can't use this field to demand an empty queue; that needs a
    // test of its own, as for removing the only entry.
    QStringList order = {};  // checked when given
    // Only the final hook is compared. Hooks recorded before it during the operation don't fail a
    // case, and a case that leaves this empty says nothing about hooks.
    QString lastHook = {};   // checked when given
};

// Joins the fixture with the table entry, so the test body has both the controller and the
// expected outcome.
class QueueEdgeCases : public ControllerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(QueueEdgeCases, EndInTheRightState) {
    const EdgeCase& e = GetParam();
    e.arrange(c);
    // Without this, an operation that records no hook could pass on a string left over from
    // arranging, such as the \"started t3\" of the initial playTracks.
    c.hooks.clear();
    e.act(c);
    const PlayerState& s = c.state();
    EXPECT_EQ(s.currentIndex, e.index);
    EXPECT_EQ(s.isPlaying, e.playing);
    EXPECT_EQ(s.position, e.position);
    // The uids differ from the track ids, so the order is compared by track: after removing the
    // second of four, the expected list is t1, t3, t4.
    if (!e.order.isEmpty()) {
        EXPECT_EQ(trackOrder(s), e.order);
    }
    if (!e.lastHook.isEmpty()) {
        // Stops here on an empty list, because last() requires at least one element.
        ASSERT_FALSE(c.hooks.isEmpty());
        EXPECT_EQ(c.hooks.last(), e.lastHook);
    }
}

// Builds the arrange step for a queue of n tracks playing from index at, in the given repeat mode
// and at the given position. Tracks are named from t1, so playing(3, 2) means t3 is current and is
// the last entry.
auto playing(int n, int at, RepeatMode repeat = RepeatMode::Off, Micros position = 0us) {
    // Captures by copy, since the returned function runs inside the test body, long after this
    // function's parameters are gone.
    return [=](TestController& c) {
        c.playTracks(tracks(n), std::nullopt, at);
        // The mode is reached by cycling from Off through All to One, so One takes two calls. The
        // loop ends because the cycle visits all three modes, which RepeatCycles checks.
        while (c.state().repeat != repeat)
            c.cycleRepeat();
        // Zero makes no report, leaving the position as playTracks set it. Positions matter to
        // cases such as previous, where the time already played decides between a restart and a
        // step back.
        if (position > 0us)
            c.engineReports(position);
    };
}

// Designated initializers must follow the field order of EdgeCase, and omitted order or lastHook
// fields stay empty and unchecked. The cases sit on both sides of a boundary where there is one.
// Of five tracks, a start index of 7 becomes 4 and -2 becomes 0. Previous at 3.5 s seeks to 0,
// while at exactly 3 s it goes from index 4 to 3, so the limit itself still counts as going back.
// Next under One moves on, whereas the natural end of a track under One replays it.
INSTANTIATE_TEST_SUITE_P(
    Controller, QueueEdgeCases,
    ::testing::Values(EdgeCase{.name = "start_index_clamped_high",
                               .arrange = [](auto&) {},
                               .act = [](auto& c) { c.playTracks(tracks(5), std::nullopt, 7); },
                               .index = 4,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t5"},
                      EdgeCase{.name = "start_index_clamped_low",
                               .arrange = [](auto&) {},
                               .act = [](auto& c) { c.playTracks(tracks(5), std::nullopt, -2); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t1"},
                      EdgeCase{.name = "empty_list_does_nothing",
                               .arrange = [](auto&) {},
                               .act = [](auto& c) { c.playTracks({}, std::nullopt); },
                               .index = -1,
                               .playing = false,
                               .position = 0us},
                      EdgeCase{.name = "previous_after_3s_restarts",
                               .arrange = playing(6, 4, RepeatMode::Off, 3500ms),
                               .act = [](auto& c) { c.previous(); },
                               .index = 4,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "seek 0"},
                      EdgeCase{.name = "previous_at_exactly_3s_goes_back",
                               .arrange = playing(6, 4, RepeatMode::Off, 3s),
                               .act = [](auto& c) { c.previous(); },
                               .index = 3,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t4"},
                      EdgeCase{.name = "previous_at_2s_goes_back",
                               .arrange = playing(6, 4, RepeatMode::Off, 2s),
                               .act = [](auto& c) { c.previous(); },
                               .index = 3,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t4"},
                      EdgeCase{.name = "previous_on_first_wraps_under_all",
                               .arrange = playing(6, 0, RepeatMode::All, 2s),
                               .act = [](auto& c) { c.previous(); },
                               .index = 5,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t6"},
                      EdgeCase{.name = "previous_on_first_restarts_under_off",
                               .arrange = playing(6, 0, RepeatMode::Off, 2s),
                               .act = [](auto& c) { c.previous(); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "seek 0"},
                      EdgeCase{.name = "previous_on_single_item_restarts_under_all",
                               .arrange = playing(1, 0, RepeatMode::All, 2s),
                               .act = [](auto& c) { c.previous(); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "seek 0"},
                      EdgeCase{.name = "next_on_last_stops_under_off",
                               .arrange = playing(3, 2, RepeatMode::Off, 5s),
                               .act = [](auto& c) { c.next(); },
                               .index = 2,
                               .playing = false,
                               .position = 0us,
                               .lastHook = "engine pause"},
                      EdgeCase{.name = "next_on_last_wraps_under_all",
                               .arrange = playing(3, 2, RepeatMode::All),
                               .act = [](auto& c) { c.next(); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t1"},
                      EdgeCase{.name = "next_under_one_moves_on",
                               .arrange = playing(3, 2, RepeatMode::One),
                               .act = [](auto& c) { c.next(); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t1"},
                      EdgeCase{.name = "end_of_last_replays_under_one",
                               .arrange = playing(3, 2, RepeatMode::One, 9s),
                               .act = [](auto& c) { c.handleTrackEnded(); },
                               .index = 2,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t3"},
                      EdgeCase{.name = "end_of_last_wraps_under_all",
                               .arrange = playing(3, 2, RepeatMode::All),
                               .act = [](auto& c) { c.handleTrackEnded(); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t1"},
                      EdgeCase{.name = "end_of_last_stops_under_off",
                               .arrange = playing(3, 2, RepeatMode::Off, 9s),
                               .act = [](auto& c) { c.handleTrackEnded(); },
                               .index = 2,
                               .playing = false,
                               .position = 0us,
                               .lastHook = "engine pause"},
                      EdgeCase{.name = "stop_after_current_on_last_stops",
                               .arrange = playing(3, 2),
                               .act =
                                   [](auto& c) {
                                       // There is no entry after index 2, so the flag leaves the
                                       // player where it is, stopped and back at position 0.
                                       c.setStopAfterCurrent(true);
                                       c.handleTrackEnded();
                                   },
                               .index = 2,
                               .playing = false,
                               .position = 0us},
                      EdgeCase{.name = "stop_after_current_makes_next_current_paused",
                               .arrange = playing(3, 0),
                               .act =
                                   [](auto& c) {
                                       // Here an entry follows, so the end of t1 still moves the
                                       // index from 0 to 1, but without playing. The \"started
                                       // t2\" hook therefore reports a track becoming current, not
                                       // that sound is running.
                                       c.setStopAfterCurrent(true);
                                       c.handleTrackEnded();
                                   },
                               .index = 1,
                               .playing = false,
                               .position = 0us,
                               .lastHook = "started t2"},
                      EdgeCase{.name = "skip_after_error_never_wraps",
                               .arrange = playing(3, 2, RepeatMode::All),
                               .act = [](auto& c) { c.skipAfterError(); },
                               .index = 2,
                               .playing = false,
                               .position = 0us},
                      EdgeCase{.name = "skip_after_error_plays_next",
                               .arrange = playing(3, 1, RepeatMode::All),
                               .act = [](auto& c) { c.skipAfterError(); },
                               .index = 2,
                               .playing = true,
                               .position = 0us},
                      EdgeCase{.name = "remove_current_plays_the_one_taking_its_place",
                               .arrange = playing(4, 1),
                               .act = [](auto& c) { c.removeFromQueue(c.state().queue[1].uid); },
                               .index = 1,
                               .playing = true,
                               .position = 0us,
                               .order = {"t1", "t3", "t4"},
                               .lastHook = "started t3"},
                      EdgeCase{.name = "remove_current_last_under_off_pauses_new_last",
                               .arrange = playing(3, 2),
                               .act = [](auto& c) { c.removeFromQueue(c.state().queue[2].uid); },
                               .index = 1,
                               .playing = false,
                               .position = 0us,
                               .order = {"t1", "t2"},
                               .lastHook = "started t2"},
                      EdgeCase{.name = "remove_current_last_under_all_wraps",
                               .arrange = playing(3, 2, RepeatMode::All),
                               .act = [](auto& c) { c.removeFromQueue(c.state().queue[2].uid); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .order = {"t1", "t2"},
                               .lastHook = "started t1"},
                      EdgeCase{.name = "remove_before_current_keeps_track",
                               .arrange = playing(4, 2, RepeatMode::Off, 7s),
                               .act = [](auto& c) { c.removeFromQueue(c.state().queue[0].uid); },
                               .index = 1,
                               .playing = true,
                               .position = 7s,
                               .order = {"t2", "t3", "t4"}},
                      EdgeCase{.name = "remove_unknown_uid_does_nothing",
                               .arrange = playing(2, 1),
                               .act = [](auto& c) { c.removeFromQueue("q999"); },
                               .index = 1,
                               .playing = true,
                               .position = 0us,
                               .order = {"t1", "t2"}},
                      EdgeCase{.name = "move_current_keeps_it_current",
                               .arrange = playing(5, 0, RepeatMode::Off, 4s),
                               .act = [](auto& c) { c.moveQueueItem(0, 3); },
                               .index = 3,
                               .playing = true,
                               .position = 4s,
                               .order = {"t2", "t3", "t4", "t1", "t5"}},
                      EdgeCase{.name = "move_out_of_range_does_nothing",
                               .arrange = playing(3, 0),
                               .act = [](auto& c) { c.moveQueueItem(0, 3); },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .order = {"t1", "t2", "t3"}},
                      EdgeCase{.name = "seek_beyond_duration_clamps",
                               .arrange =
                                   [](auto& c) {
                                       // Arranged by hand because playing() has no way to give a
                                       // duration, and the clamp needs a known one.
                                       c.playTracks(tracks(1), std::nullopt);
                                       // The second argument is the duration. A seek to 10 min is
                                       // then cut to 4 min, which is the 240000000 microseconds in
                                       // the expected hook. The next case leaves the duration
                                       // unknown, and there the same seek keeps its full 10 min.
                                       c.engineReports(0us, 4min);
                                   },
                               .act = [](auto& c) { c.seek(10min); },
                               .index = 0,
                               .playing = true,
                               .position = 4min,
                               .lastHook = "seek 240000000"},
                      EdgeCase{.name = "seek_with_unknown_duration",
                               .arrange = playing(1, 0),
                               .act = [](auto& c) { c.seek(10min); },
                               .index = 0,
                               .playing = true,
                               .position = 10min},
                      EdgeCase{.name = "seek_negative_is_zero",
                               .arrange = playing(1, 0, RepeatMode::Off, 5s),
                               .act = [](auto& c) { c.seek(-5s); },
                               .index = 0,
                               .playing = true,
                               .position = 0us},
                      EdgeCase{.name = "seek_with_nothing_current",
                               .arrange = [](auto&) {},
                               .act = [](auto& c) { c.seek(5s); },
                               .index = -1,
                               .playing = false,
                               .position = 0us},
                      EdgeCase{.name = "jump_plays_that_entry",
                               .arrange = playing(4, 0),
                               .act = [](auto& c) { c.jumpTo(c.state().queue[2].uid); },
                               .index = 2,
                               .playing = true,
                               .position = 0us,
                               .lastHook = "started t3"},
                      EdgeCase{.name = "play_next_inserts_after_current",
                               .arrange = playing(3, 0),
                               .act =
                                   [](auto& c) {
                                       // Both tracks go in as a block behind index 0 and keep
                                       // their given order: t1, x, y, t2, t3. The current entry
                                       // and its playback are untouched.
                                       c.playNext({"x", "y"});
                                   },
                               .index = 0,
                               .playing = true,
                               .position = 0us,
                               .order = {"t1", "x", "y", "t2", "t3"}},
                      EdgeCase{.name = "add_to_empty_player_loads_paused",
                               .arrange = [](auto&) {},
                               .act =
                                   [](auto& c) {
                                       // With nothing current, the first added track becomes
                                       // current at index 0 but stays paused. Adding to the queue
                                       // never starts playback in these cases, whether by
                                       // addToQueue or playNext.
                                       c.addToQueue({"x", "y"});
                                   },
                               .index = 0,
                               .playing = false,
                               .position = 0us,
                               .order = {"x", "y"},
                               .lastHook = "started x"},
                      EdgeCase{.name = "play_next_into_empty_player_loads_paused",
                               .arrange = [](auto&) {},
                               .act = [](auto& c) { c.playNext({"x"}); },
                               .index = 0,
                               .playing = false,
                               .position = 0us,
                               .order = {"x"},
                               .lastHook = "started x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is good for one track end: reaching it runs the callback and clears the flag, so a
// later end behaves normally.
TEST_F(ControllerTest, StopAfterCurrentCallsBackOnceAndClearsTheFlag) {
    int stopped = 0;
    c.setOnStoppedAfterCurrent([&] { ++stopped; });
    c.playTracks(tracks(3), std::nullopt);
    c.setStopAfterCurrent(true);
    // Setting the value it already has records no second hook, which the count of 1 below checks.
    c.setStopAfterCurrent(true);
    EXPECT_EQ(c.hooks.count("stop-after-current"), 1);
    c.handleTrackEnded();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(c.stopAfterCurrent());
    EXPECT_EQ(c.hooks.count("stop-after-current"), 1);  // clearing at the end is silent
    // The flag is gone by now, so this end advances the queue without running the callback again.
    c.handleTrackEnded();
    EXPECT_EQ(stopped, 1);
}

// Emptying the queue resets what belongs to the queue (index, playing, context, original order)
// and keeps the shuffle setting, which is the user's choice for the next queue too.
TEST_F(ControllerTest, RemovingTheOnlyEntryEmptiesThePlayer) {
    c.playTracks({"t1"}, PlayContext{PlayContextType::Album, "al_1", "A"});
    // Turned on before the removal so that the test can tell a kept shuffle flag from one that was
    // merely off all along.
    c.toggleShuffle();
    c.removeFromQueue(c.state().queue[0].uid);
    const PlayerState& s = c.state();
    EXPECT_TRUE(s.queue.isEmpty());
    EXPECT_EQ(s.currentIndex, -1);
    EXPECT_FALSE(s.isPlaying);
    EXPECT_FALSE(s.playContext);
    EXPECT_TRUE(s.shuffle);
    EXPECT_EQ(c.hooks.last(), "engine pause");
    EXPECT_TRUE(c.originalOrder().isEmpty());
}

// The start index refers to the list as given, not to the shuffled one: index 3 names t4, which
// then takes slot 0 of the shuffled queue.
TEST_F(ControllerTest, ShuffledStartPutsTheChosenTrackFirstAndUnshuffleRestoresOrder) {
    c.toggleShuffle();
    c.playTracks(tracks(10), std::nullopt, 3);
    const PlayerState& s = c.state();
    EXPECT_EQ(s.currentIndex, 0);
    EXPECT_EQ(s.queue[0].trackId, "t4");
    // The shuffled remainder has no predictable order, so it is compared sorted. Both lists go
    // through the same string sort, which places t10 before t2.
    QStringList rest = trackOrder(s).mid(1);
    rest.sort();
    QStringList expected = tracks(10);
    expected.removeAt(3);
    expected.sort();
    EXPECT_EQ(rest, expected);

    // Unshuffling keeps t4 current, so its index moves from 0 back to 3.
    c.toggleShuffle();
    EXPECT_EQ(trackOrder(c.state()), tracks(10));
    EXPECT_EQ(c.state().currentIndex, 3);
    EXPECT_FALSE(c.state().shuffle);
}

// Shuffling in the middle of playback moves the current t6 from index 5 to slot 0 and loses no
// entry from either order.
TEST_F(ControllerTest, ShuffleKeepsTheCurrentItemAndEveryEntry) {
    c.playTracks(tracks(8), std::nullopt, 5);
    c.toggleShuffle();
    EXPECT_EQ(c.state().currentIndex, 0);
    EXPECT_EQ(c.state().queue[0].trackId, "t6");
    EXPECT_EQ(c.state().queue.size(), 8);
    EXPECT_EQ(c.originalOrder().size(), 8);
}

// A removal leaves the original order without the item, shuffled or not, and a state
// taken before it keeps the queue it had.
TEST_F(ControllerTest, RemovalsKeepTheOriginalOrderAndEarlierStates) {
    c.playTracks(tracks(6), std::nullopt, 1);
    // A copy, not a reference: the size check after the removal would otherwise read the changed
    // queue.
    const PlayerState before = c.state();
    // Index 3 is t4, behind the current t2, so the current index isn't affected.
    c.removeFromQueue(before.queue[3].uid);
    EXPECT_EQ(before.queue.size(), 6);
    EXPECT_EQ(trackOrder(c.state()), (QStringList{"t1", "t2", "t3", "t5", "t6"}));
    // While unshuffled, the queue and the original order must list the same uids in the same
    // sequence. The original order holds uids rather than track ids.
    QStringList uids;
    for (const QueueItem& item : c.state().queue)
        uids << item.uid;
    EXPECT_EQ(c.originalOrder(), uids);
    // Removes t1, which stands before the current t2, so the index drops from 1 to 0 while the
    // track stays the same.
    c.removeFromQueue(c.state().queue[0].uid);
    EXPECT_EQ(c.state().currentIndex, 0);
    EXPECT_EQ(c.state().queue[0].trackId, "t2");

    // The shuffle puts the current t2 in slot 0, so index 2 below is some other entry and removing
    // it can't change the current track.
    c.toggleShuffle();
    // The uid and track are copied out before the removal. Which track it is varies with the
    // shuffle, so the expected order is worked out from it: if t5 went, t2, t3 and t6 remain.
    const QString gone = c.state().queue[2].uid;
    const QString goneTrack = c.state().queue[2].trackId;
    c.removeFromQueue(gone);
    EXPECT_FALSE(c.originalOrder().contains(gone));
    c.toggleShuffle();
    QStringList expected{"t2", "t3", "t5", "t6"};
    expected.removeAll(goneTrack);
    EXPECT_EQ(trackOrder(c.state()), expected);
    EXPECT_EQ(c.state().queue[c.state().currentIndex].trackId, "t2");
}

// Tracks added while shuffled are appended to both orders. Behind four shuffled entries they are
// found from slot 4 on, and after unshuffling they follow t4, with t2 current at index 1 again.
TEST_F(ControllerTest, AddedTracksFollowTheOriginalsWhenUnshuffled) {
    c.playTracks(tracks(4), std::nullopt, 1);
    c.toggleShuffle();
    c.addToQueue({"x", "y"});
    EXPECT_EQ(trackOrder(c.state()).mid(4), (QStringList{"x", "y"}));
    c.toggleShuffle();
    EXPECT_EQ(trackOrder(c.state()), (QStringList{"t1", "t2", "t3", "t4", "x", "y"}));
    EXPECT_EQ(c.state().currentIndex, 1);
}

// The new track has to follow the current one in both orders. Shuffled, t3 is in slot 0 and x in
// slot 1; unshuffled, x comes right after t3 and not at the end, unlike a track given to
// addToQueue.
TEST_F(ControllerTest, PlayNextWhileShuffledGoesAfterTheCurrentInBothOrders) {
    c.playTracks(tracks(4), std::nullopt, 2);
    c.toggleShuffle();
    c.playNext({"x"});
    EXPECT_EQ(c.state().queue[1].trackId, "x");
    c.toggleShuffle();
    EXPECT_EQ(trackOrder(c.state()), (QStringList{"t1", "t2", "t3", "x", "t4"}));
}

TEST_F(ControllerTest, MuteAndVolumeRules) {
    // Volume 0 leaves no audible level to go back to, so unmuting gives 0.5 instead of silence.
    c.setVolume(0.0);
    c.toggleMute();
    EXPECT_TRUE(c.state().muted);
    c.toggleMute();
    EXPECT_FALSE(c.state().muted);
    EXPECT_EQ(c.state().volume, 0.5);

    // Setting an audible volume while muted also unmutes.
    c.toggleMute();
    c.setVolume(0.4);
    EXPECT_FALSE(c.state().muted);
    EXPECT_EQ(c.state().volume, 0.4);

    // Setting 0 while muted doesn't unmute, in contrast to the 0.4 above.
    c.toggleMute();
    c.setVolume(0);
    EXPECT_TRUE(c.state().muted);
    // Values above the range are cut to 1.0.
    c.setVolume(7);
    EXPECT_EQ(c.state().volume, 1.0);
    // NaN compares false with any bound, so range checks alone can miss it. The volume has to stay
    // at 1.0 and the last hook still has to read that value.
    c.setVolume(std::nan(""));
    EXPECT_EQ(c.state().volume, 1.0);
    EXPECT_EQ(c.hooks.last(), "volume 1");
}

// The helper playing() depends on this cycle being closed; a mode left out of it would make its
// loop run forever.
TEST_F(ControllerTest, RepeatCycles) {
    EXPECT_EQ(c.state().repeat, RepeatMode::Off);
    c.cycleRepeat();
    EXPECT_EQ(c.state().repeat, RepeatMode::All);
    c.cycleRepeat();
    EXPECT_EQ(c.state().repeat, RepeatMode::One);
    c.cycleRepeat();
    EXPECT_EQ(c.state().repeat, RepeatMode::Off);
}

// Uids come from a running counter that starts at 1 and isn't reset between operations, so the
// track added later gets q3.
TEST_F(ControllerTest, ItemsAreNumberedInOrderAcrossOperations) {
    c.playTracks({"a", "b"}, std::nullopt);
    c.addToQueue({"c"});
    QStringList uids;
    for (const auto& item : c.state().queue)
        uids << item.uid;
    EXPECT_EQ(uids, (QStringList{"q1", "q2", "q3"}));
}

// New uids must not collide with restored ones, so the counter continues after the highest saved
// number. A restored player is paused, and its first play resumes the earlier play record instead
// of beginning a new one.
TEST_F(ControllerTest, RestoreRaisesTheCounterAndResumesThePlayRecord) {
    PlaybackSession s;
    // The highest number is 17, so the next uid is q18. The uid qx has no number to count but is
    // still restored as an entry.
    s.queue = {{"q3", "a"}, {"q17", "b"}, {"qx", "c"}};
    s.original = {"q3", "q17", "qx"};
    s.index = 1;
    s.position = 40s;
    s.repeat = RepeatMode::All;
    s.volume = 0.3;
    c.restoreSession(s);
    // The hook gives the position in microseconds: 40 s is 40000000.
    EXPECT_EQ(c.hooks.last(), "restored b at 40000000");
    EXPECT_EQ(c.state().currentIndex, 1);
    EXPECT_FALSE(c.state().isPlaying);
    EXPECT_EQ(c.state().position, 40s);
    EXPECT_EQ(c.state().volume, 0.3);
    EXPECT_EQ(c.originalOrder(), s.original);

    c.addToQueue({"d"});
    EXPECT_EQ(c.state().queue.last().uid, "q18");

    // Drops whatever the restore and the added track sent to the sink, so the list below holds
    // just the calls made by playing.
    sink.calls.clear();
    c.play();
    EXPECT_EQ(sink.calls, (QStringList{"resume b", "playing"}));
    // The resume is sent once. Pausing and playing again within the same play adds \"paused\" and
    // \"playing\" but no second \"resume b\".
    c.pause();
    c.play();
    EXPECT_EQ(sink.calls, (QStringList{"resume b", "playing", "paused", "playing"}));
}

// The saved number is 2^64 - 1, the largest an unsigned 64-bit integer holds, so one more would
// wrap to 0. The test doesn't fix which numbers the new entries get, just that the three uids
// differ.
TEST_F(ControllerTest, AHugeSavedItemNumberCannotWrapTheCounter) {
    PlaybackSession s;
    s.queue = {{"q18446744073709551615", "a"}};
    s.original = {"q18446744073709551615"};
    s.index = 0;
    c.restoreSession(s);
    c.addToQueue({"b", "c"});
    QSet<QString> uids;
    for (const auto& item : c.state().queue)
        uids.insert(item.uid);
    EXPECT_EQ(uids.size(), 3);
}

// A play record begins when a track starts from a fresh play, not when it merely becomes current.
// The order of calls is part of the check: playTracks reports \"playing\" before \"begin b\",
// while play() on a stopped item begins the record first.
TEST_F(ControllerTest, PlayRecordsFollowThePlayCycle) {
    c.playTracks({"a", "b"}, std::nullopt, 1);
    EXPECT_EQ(sink.calls, (QStringList{"playing", "begin b"}));
    // Index 1 is the last of two and repeat is Off, so next stops here and ends this play of b.
    // The following play() has to begin a new record although the item is unchanged.
    c.next();  // stops at the end
    sink.calls.clear();
    c.play();  // a new play of the same item
    EXPECT_EQ(sink.calls, (QStringList{"begin b", "playing"}));

    // With b gone, a becomes current but paused, and the play() after it is what begins the record
    // for a.
    c.removeFromQueue(c.state().queue[1].uid);  // last current removed: a, paused
    sink.calls.clear();
    c.play();
    EXPECT_EQ(sink.calls, (QStringList{"begin a", "playing"}));
}

// Each line carries the old and new index, with -1 for nothing current before. The text after
// \"via\" names the caller and is left out of the comparison.
TEST_F(ControllerTest, TrackChangesGoToTheEventLog) {
    c.playTracks(tracks(3), std::nullopt, 1);
    c.next();
    const QStringList lines = log.lines();
    // Guards the indexing below, which needs both lines to exist.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("[track] -1 -> 1 playing=true via")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].contains("[track] 1 -> 2 playing=true via")) << qPrintable(lines[1]);
}

// Every message Qt is handed while it lives.
class QtMessages {
public:
    QtMessages() {
        // Set before the handler is installed, because record() dereferences it and a message may
        // arrive as soon as Qt knows the handler.
        current_ = this;
        previous_ = qInstallMessageHandler(&QtMessages::record);
    }
    ~QtMessages() {
        // The reverse of the constructor: the earlier handler is back in place before the pointer
        // that record() uses is cleared.
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    // A copy would put the earlier handler back a second time and clear the shared pointer while
    // the first object still needs it.
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    QStringList lines;

private:
    // Qt takes a plain function pointer without a user argument, so this is static and finds its
    // object through current_. Messages are collected and not passed on to the earlier handler, so
    // they don't reach the console while the object lives.
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
        current_->lines << message;
    }
    // One pointer serves the whole class, so just one object may be alive at a time. The test
    // below closes a scope around its first object before it makes the second.
    static inline QtMessages* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// A release build says nothing on the console about ordinary track changes: the lines,
// with their callers, are debug output that QT_LOGGING_RULES turns on.
TEST_F(ControllerTest, TrackChangesReachTheConsoleOnlyWhenAskedFor) {
    {
        // With the default rules, two track changes must produce no message at all.
        QtMessages messages;
        c.playTracks(tracks(3), std::nullopt, 1);
        c.next();
        EXPECT_EQ(messages.lines, QStringList()) << qPrintable(messages.lines.join('\n'));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.player.debug=true"));
    QtMessages messages;
    c.previous();
    // Filter rules apply to the whole process, so they are reset before the assertion, which
    // returns from the test on failure and would otherwise leave debug output on for later tests.
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(messages.lines.size(), 1);
    EXPECT_TRUE(messages.lines[0].startsWith("LumoraTrack: 2 -> 1 playing=true via"))
        << qPrintable(messages.lines[0]);
}

// Listeners hear of a changed state, not of a call. On an empty player, pausing and seeking change
// nothing, and 1.0 is already the volume.
TEST_F(ControllerTest, EqualStatesNotifyNobody) {
    int notified = 0;
    c.stateHolder().listen(&c, [&](const PlayerState&) { ++notified; });
    c.pause();
    c.seek(3s);
    c.setVolume(1.0);
    EXPECT_EQ(notified, 0);
    // The first value that differs from the current state, hence exactly one notification.
    c.setVolume(0.2);
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace lumora::player
