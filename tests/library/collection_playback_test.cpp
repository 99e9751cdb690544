// The collection play rule and shuffle play: the is-current test as a table, the shuffled
// copy, and the buttons' view model against the real player over a scanned demo library.
#include "features/library/collection_playback.h"
#include "test_strings.h"

#include "app_fixture.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/providers/data_entries.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora::library {
namespace {

using player::PlayContext;
using player::PlayContextType;
using player::PlayerState;

using lumora::test::qs;

// Builds just the part of the player's state that the rule reads. Without an item the queue and
// index keep their defaults, which lets a case have a play context and yet nothing current.
PlayerState stateWith(std::optional<PlayContext> context, bool hasItem) {
    PlayerState state;
    if (hasItem) {
        state.queue = {{qs("q1"), qs("tr_1")}};
        state.currentIndex = 0;
    }
    state.playContext = std::move(context);
    return state;
}

// The rule compares type and id and ignores the label. Two absent ids count as equal, an absent id
// differs from a present one, and without a current item no collection is current, even if the
// context matches.
TEST(CollectionPlayRule, CurrentNeedsTheSameTypeAndIdAndACurrentItem) {
    const PlayContext album{PlayContextType::Album, qs("al_1"), qs("A")};
    const PlayContext liked{PlayContextType::Liked, std::nullopt, qs("Favorites")};
    const struct {
        const char* name;
        // The context the player holds; the one asked about is in collection below.
        std::optional<PlayContext> playing;
        bool hasItem;
        PlayContext collection;
        bool current;
    } cases[] = {
        {"same album", album, true, album, true},
        {"label differs", PlayContext{PlayContextType::Album, qs("al_1"), qs("other")}, true, album,
         true},
        {"other album", PlayContext{PlayContextType::Album, qs("al_2"), std::nullopt}, true, album,
         false},
        {"artist of the same id", PlayContext{PlayContextType::Artist, qs("al_1"), std::nullopt},
         true, album, false},
        {"no current item", album, false, album, false},
        {"no context", std::nullopt, true, album, false},
        {"two absent ids", liked, true, PlayContext{PlayContextType::Liked, std::nullopt, {}},
         true},
        {"absent against present", liked, true,
         PlayContext{PlayContextType::Liked, qs("x"), std::nullopt}, false},
        // The songs list plays with queue/"songs": never a collection page.
        {"songs list", PlayContext{PlayContextType::Queue, qs("songs"), std::nullopt}, true, album,
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCollectionCurrent(stateWith(c.playing, c.hasItem), c.collection), c.current)
            << c.name;
}

TEST(ShufflePlay, ASeededSourceGivesAKnownPermutationOfTheIds) {
    QStringList ids;
    for (int i = 0; i < 50; ++i)
        ids << QString::number(i);
    // Two sources with one seed are needed, because a shuffle moves its engine on and a second
    // copy from the same source would differ.
    ShuffleSource a(7);
    ShuffleSource b(7);
    const QStringList first = shuffledCopy(ids, a.engine());
    EXPECT_EQ(first, shuffledCopy(ids, b.engine()));
    // With 50 ids, a shuffle that happens to keep the order is out of the question in practice,
    // and the fixed seed makes the outcome the same on each run.
    EXPECT_NE(first, ids);
    QStringList sorted = first;
    // Compared as numbers, since as text "10" would come before "2". Equality with the input then
    // proves that no id was lost or doubled.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& x, const QString& y) { return x.toInt() < y.toInt(); });
    EXPECT_EQ(sorted, ids);
    EXPECT_TRUE(shuffledCopy({}, a.engine()).isEmpty());
}

// Every position is reached by every id over many shuffles (a biased shuffle that never
// moves the first id would fail).
TEST(ShufflePlay, EveryIdReachesEveryPlace) {
    const QStringList ids{qs("a"), qs("b"), qs("c"), qs("d")};
    ShuffleSource source(1);
    // Counts by id first and by place second, starting from zero.
    std::array<std::array<int, 4>, 4> seen{};
    // With 400 rounds and 4 places, an even shuffle puts each id in each place about 100 times.
    // The bound of 50 leaves room for chance, and the seed makes the counts repeatable.
    for (int round = 0; round < 400; ++round) {
        // One source serves all rounds; a new one with the same seed would give the same copy 400
        // times.
        const QStringList copy = shuffledCopy(ids, source.engine());
        for (int place = 0; place < 4; ++place)
            ++seen[static_cast<std::size_t>(ids.indexOf(copy[place]))]
                  [static_cast<std::size_t>(place)];
    }
    for (const auto& row : seen)
        for (int count : row)
            EXPECT_GT(count, 50);
}

// Runs the button's view model against the real player, with a demo library of 12 tracks and a
// seeded shuffle source.
class CollectionPlaybackApp : public ::testing::Test {
protected:
    void SetUp() override {
        demo_ = test::buildDemoLibrary(app_, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        // The tracks can reach the by-id entry after the library is built, so a test begins once
        // all 12 are there. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(test::waitUntil(
            [&] { return app_.services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    player::QueueingPlayerController& player() {
        return app_.services().get<engine::EnginePlayerController>();
    }

    test::AppServices app_;
    test::TempDir music_;
    test::DemoLibrary demo_;
    // The seed is repeated in the shuffle test, which works out the expected order with a source
    // of its own.
    ShuffleSource shuffle_{42};
};

TEST_F(CollectionPlaybackApp, ThePlayButtonStartsThisCollectionOrTogglesIt) {
    // The two lists share no track, so the current track's id is enough to tell which collection
    // plays.
    const QStringList mine = demo_.trackIds.mid(0, 4);
    const QStringList other = demo_.trackIds.mid(4, 3);

    CollectionPlayback button;
    button.bind(player(), shuffle_);
    button.setTrackIds(mine);
    button.setContextType(qs("album"));
    button.setContextId(qs("al_mine"));
    button.setContextLabel(qs("Mine"));
    QSignalSpy playingSpy(&button, &CollectionPlayback::playingChanged);
    // Whoever hears that the collection became (or stopped being) current reads the
    // playing flag that goes with it.
    QList<bool> playingWhenCurrentMoved;
    QObject::connect(&button, &CollectionPlayback::currentChanged, &button,
                     [&] { playingWhenCurrentMoved << button.playing(); });
    EXPECT_TRUE(button.enabled());
    EXPECT_FALSE(button.current());

    // Another album plays: the button is not current and starts this one from its first.
    player().playTracks(other, PlayContext{PlayContextType::Album, qs("al_other"), std::nullopt},
                        1);
    EXPECT_FALSE(button.current());
    button.press();
    ASSERT_TRUE(button.current());
    EXPECT_EQ(player().state().currentItem()->trackId, mine.first());
    EXPECT_EQ(player().state().playContext->label, qs("Mine"));
    EXPECT_TRUE(button.playing());

    // Current: pressing pauses and resumes the same queue.
    const QString uid = player().state().currentItem()->uid;
    // Pausing changes the playing flag but not whether the collection is current.
    button.press();
    EXPECT_FALSE(player().state().isPlaying);
    EXPECT_FALSE(button.playing());
    EXPECT_TRUE(button.current());
    button.press();
    EXPECT_TRUE(player().state().isPlaying);
    // The queue item's uid is the same as before the pause, which shows that the press resumed the
    // queue and did not start it again.
    EXPECT_EQ(player().state().currentItem()->uid, uid);
    // Three changes: started, paused, resumed.
    EXPECT_EQ(playingSpy.count(), 3);

    // The same track from the songs list: not this collection any more.
    player().playTracks(demo_.trackIds, PlayContext{PlayContextType::Queue, qs("songs"), {}}, 0);
    EXPECT_FALSE(button.current());
    EXPECT_FALSE(button.playing());
    // Two moves only: it became current while playing, then stopped being current. Pause and
    // resume do not signal here.
    EXPECT_EQ(playingWhenCurrentMoved, (QList<bool>{true, false}));
}

TEST_F(CollectionPlaybackApp, ShufflePlaysAShuffledCopyAndLeavesTheShuffleModeAlone) {
    const QStringList mine = demo_.trackIds.mid(0, 7);
    CollectionPlayback button;
    button.bind(player(), shuffle_);
    button.setTrackIds(mine);
    button.setContextType(qs("playlist"));
    button.setContextId(qs("pl_1"));
    ASSERT_FALSE(player().state().shuffle);

    // Repeats the fixture's seed to get the same shuffle. That holds because nothing has drawn
    // from the fixture's source before the button does.
    ShuffleSource same(42);
    const QStringList expected = shuffledCopy(mine, same.engine());
    button.shufflePlay();
    QStringList queued;
    for (const auto& item : player().state().queue)
        queued << item.trackId;
    EXPECT_EQ(queued, expected);
    EXPECT_EQ(player().state().currentIndex, 0);
    // The mixed order lies in the queue itself, so the player's own shuffle mode stays off.
    EXPECT_FALSE(player().state().shuffle);
    EXPECT_TRUE(button.current());
}

// A menu's "Play" starts the collection from its first track even while it is current and
// playing further on; a page model sets the whole context at once, and the button follows.
TEST_F(CollectionPlaybackApp, PlayStartsFromTheFirstAndTheContextMovesAsOne) {
    const QStringList mine = demo_.trackIds.mid(0, 4);
    CollectionPlayback button;
    button.bind(player(), shuffle_);
    button.setTrackIds(mine);
    QSignalSpy contextSpy(&button, &CollectionPlayback::contextChanged);
    button.setContext(qs("album"), qs("al_mine"), qs("Mine"));
    // Setting an equal context again is silent, and the first call signals once although it sets
    // three values.
    button.setContext(qs("album"), qs("al_mine"), qs("Mine"));
    EXPECT_EQ(contextSpy.count(), 1);
    EXPECT_EQ(button.contextType(), qs("album"));
    EXPECT_EQ(button.contextId(), qs("al_mine"));
    EXPECT_EQ(button.contextLabel(), qs("Mine"));

    // Starts at the third track, so that going back to index 0 can be seen.
    player().playTracks(mine, PlayContext{PlayContextType::Album, qs("al_mine"), qs("Mine")}, 2);
    ASSERT_TRUE(button.current());
    // Unlike press, which would pause the current collection, play starts it again from its first
    // track.
    button.play();
    EXPECT_EQ(player().state().currentIndex, 0);
    EXPECT_TRUE(player().state().isPlaying);
    EXPECT_EQ(player().state().playContext,
              (PlayContext{PlayContextType::Album, qs("al_mine"), qs("Mine")}));

    // Another album's context: no longer current.
    button.setContext(qs("album"), qs("al_other"), qs("Other"));
    // The player goes on as before; the button's own context moved, and that alone ends both
    // flags.
    EXPECT_FALSE(button.current());
    EXPECT_FALSE(button.playing());
}

// Without track ids the button is disabled, and press, play and shufflePlay each leave the player
// without a track.
TEST_F(CollectionPlaybackApp, AnEmptyCollectionDoesNothing) {
    CollectionPlayback button;
    button.bind(player(), shuffle_);
    button.setContextType(qs("liked"));
    EXPECT_FALSE(button.enabled());
    button.press();
    button.play();
    button.shufflePlay();
    EXPECT_FALSE(player().state().hasTrack());
}

}  // namespace
}  // namespace lumora::library
