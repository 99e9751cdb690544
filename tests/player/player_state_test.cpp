/*
 * Checks the player state as a plain value: which item counts as current, equality and hashing,
 * independent copies, and the text forms of the state and its enums. The tests build their states
 * by hand and need no player.
 */
#include "audio/player/player_state.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using namespace std::chrono_literals;

TEST(PlayerState, InitialValueHasNothingCurrent) {
    const PlayerState s;
    EXPECT_EQ(s.currentItem(), nullptr);
    EXPECT_FALSE(s.currentTrackId());
    EXPECT_FALSE(s.hasTrack());
    EXPECT_EQ(s.volume, 1.0);
    EXPECT_EQ(s.repeat, RepeatMode::Off);
}

TEST(PlayerState, AnIndexOutsideTheQueueMeansNothingIsCurrent) {
    PlayerState s;
    s.queue = {{"q1", "tr_a"}, {"q2", "tr_b"}};
    // Below the range, equal to the length, and far past it; the last valid index, 1, follows.
    for (int index : {-1, 2, 9}) {
        s.currentIndex = index;
        EXPECT_FALSE(s.hasTrack()) << index;
    }
    s.currentIndex = 1;
    EXPECT_EQ(s.currentTrackId(), "tr_b");
}

TEST(PlayerState, EqualityIsByValue) {
    PlayerState a;
    a.queue = {{"q1", "tr_a"}};
    a.playContext = PlayContext{PlayContextType::Album, "al_1", "A"};
    PlayerState b;
    b.queue = QList<QueueItem>{QueueItem{"q1", "tr_a"}};
    b.playContext = PlayContext{PlayContextType::Album, "al_1", "A"};
    EXPECT_EQ(a, b);
    // Equal values must hash alike for hashed containers to find them. Hashes of unequal states
    // are not compared, since they may collide.
    EXPECT_EQ(qHash(a), qHash(b));

    b.queue = {{"q2", "tr_a"}};  // same track, another entry
    EXPECT_NE(a, b);
    b = a;
    b.playContext->label = std::nullopt;
    EXPECT_NE(a, b);
    b = a;
    // A single microsecond counts, though a saved session keeps whole milliseconds.
    b.position = 1us;
    EXPECT_NE(a, b);
}

// Changing or resetting a field in a copy leaves the other fields as they were.
TEST(PlayerState, ACopyCanClearOptionalFields) {
    PlayerState a;
    a.errorTrackId = "tr_bad";
    PlayerState kept = a;
    kept.volume = 0.5;
    EXPECT_EQ(kept.errorTrackId, "tr_bad");
    PlayerState cleared = a;
    cleared.errorTrackId.reset();
    EXPECT_FALSE(cleared.errorTrackId);
}

TEST(PlayerState, TextForms) {
    EXPECT_EQ(toString(RepeatMode::All), "RepeatMode.all");
    EXPECT_EQ(toString(PlayContextType::Liked), "PlayContextType.liked");
    EXPECT_EQ(toString(QueueItem{"q1", "tr_a"}), "QueueItem(uid: q1, trackId: tr_a)");
    EXPECT_EQ(toString(PlayContext{PlayContextType::Search, std::nullopt, "beat"}),
              "PlayContext(type: PlayContextType.search, id: null, label: beat)");
    PlayerState s;
    s.queue = {{"q1", "tr_a"}};
    s.currentIndex = 0;
    // 63.5 seconds, printed below as 0:01:03.500000.
    s.position = 63'500'000us;
    EXPECT_EQ(toString(s),
              "PlayerState(queue: [QueueItem(uid: q1, trackId: tr_a)], currentIndex: 0, "
              "isPlaying: false, position: 0:01:03.500000, duration: 0:00:00.000000, "
              "shuffle: false, repeat: RepeatMode.off, volume: 1, muted: false, "
              "playContext: null, errorTrackId: null)");
}

TEST(PlayerState, EnumNamesRoundTrip) {
    for (auto mode : {RepeatMode::Off, RepeatMode::All, RepeatMode::One})
        EXPECT_EQ(repeatModeFromName(nameOf(mode)), mode);
    // Covers the values 0 to 5; a new context type needs a higher bound here.
    for (int i = 0; i < 6; ++i) {
        const auto type = static_cast<PlayContextType>(i);
        EXPECT_EQ(playContextTypeFromName(nameOf(type)), type);
    }
    // Names are matched with their case, so "Off" is unknown.
    EXPECT_FALSE(repeatModeFromName("Off"));
    EXPECT_FALSE(playContextTypeFromName(""));
}

}  // namespace
}  // namespace lumora::player
