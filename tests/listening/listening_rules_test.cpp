// Listening mode's and the now-playing panel's pure rules: the stage's size and shape,
// the overlay's place, the tabs, the player cards of a surface, the next queue item and
// the lyrics card's window and lines.
#include "features/listening/listening_rules.h"
#include "features/listening/lyrics_card.h"
#include "features/listening/now_playing_models.h"
#include "features/listening/player_cards.h"
#include "core/value_holder.h"
#include "test_strings.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::listening {
namespace {

using lumora::test::qs;
using settings::ArtworkStyle;
using settings::PlayerMeterMode;

// Both results are computed from plain numbers, so no window is needed. The width limit includes
// its own value: 1100 is already wide and 1099.5 is not, which also shows that fractions aren't
// rounded up first.
TEST(ListeningRules, WideFromElevenHundredAndTheStageIsTheLeastSide) {
    EXPECT_FALSE(listeningWide(1099.5));
    EXPECT_TRUE(listeningWide(1100));
    const struct {
        double width, height, side;
    } cases[] = {
        {900, 500, 500},   // wider than high: as high as the area
        {400, 700, 400},   // higher than wide: as wide
        {1200, 900, 640},  // never above 640
        {0, 300, 0},       // no room: no stage
    };
    // The side is the smallest of width, height and 640, so 1200 x 900 gives 640 although both
    // sides have more room. Exact comparison holds because the expected side is one of these
    // numbers unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(listeningStageSide(c.width, c.height), c.side) << c.width << " x " << c.height;
}

// The meter outranks the artwork style. With it off, the style decides the first flag and the
// second stays true; with spectrum, vu or peak both flags are false, so vinyl and square end in
// the same shape.
TEST(ListeningRules, MetersMakeARoundedSquareWithoutShadow) {
    const struct {
        ArtworkStyle style;
        PlayerMeterMode meter;
        ListeningStageShape shape;
    } cases[] = {
        {ArtworkStyle::vinyl, PlayerMeterMode::off, {true, true}},
        {ArtworkStyle::cd, PlayerMeterMode::off, {true, true}},
        {ArtworkStyle::square, PlayerMeterMode::off, {false, true}},
        {ArtworkStyle::vinyl, PlayerMeterMode::spectrum, {false, false}},
        {ArtworkStyle::cd, PlayerMeterMode::vu, {false, false}},
        {ArtworkStyle::square, PlayerMeterMode::peak, {false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listeningStageShape(c.style, c.meter), c.shape)
            << settings::enumName(c.style).toStdString() << " / "
            << settings::enumName(c.meter).toStdString();
    }
}

TEST(ListeningRules, TheOverlaySitsInsideTheEndEdgeOrFullyOutside) {
    // Open, the 380 wide overlay starts at 612 and ends at 992, leaving a gap of 8 before the edge
    // at 1000. Closed, it starts at 1024, 24 past that edge.
    EXPECT_EQ(listeningOverlayX(1000, true), 1000 - 8 - 380);
    EXPECT_EQ(listeningOverlayX(1000, false), 1000 + 404 - 380);
    EXPECT_GE(listeningOverlayX(1000, false), 1000 + 8);  // nothing of it shows
    EXPECT_DOUBLE_EQ(listeningBackgroundTopAlpha(true), 0.62);
    EXPECT_DOUBLE_EQ(listeningBackgroundTopAlpha(false), 0.50);
    const ListeningRules rules;
    // Keys go by position, so a change in the order of the tabs has to change these three lines
    // too.
    EXPECT_EQ(rules.tabKey(0), qs("listening-tab-queue"));
    EXPECT_EQ(rules.tabKey(1), qs("listening-tab-signal"));
    EXPECT_EQ(rules.tabKey(2), qs("listening-tab-devices"));
}

// -- Player cards --------------------------------------------------------------------

TEST(PlayerCards, SortedByOrderSpacedAndFilteredPerSurface) {
    // The inner lambda copies the surface, because it is called long after the parameter of the
    // outer one is gone; a reference would dangle.
    const auto only = [](PlayerCardSurface surface) {
        return [surface](PlayerCardSurface s) { return s == surface; };
    };
    // The cards are given out of order on purpose, and two share the order 20. An empty filter
    // means the card shows on every surface, as First and SecondToo do below.
    const PlayerCardRegistry registry({
        {30, qs("Third"), only(PlayerCardSurface::fullPlayer)},
        {10, qs("First"), {}},
        {20, qs("Second"), only(PlayerCardSurface::nowPlayingPanel)},
        {20, qs("SecondToo"), {}},
    });
    // The registry keeps all four cards whatever their filters; a surface is applied only in
    // buildPlayerCards. The size is asserted so that the access by index below can't run past the
    // end.
    ASSERT_EQ(registry.cards().size(), 4);
    EXPECT_EQ(registry.cards().at(1).view, qs("Second"));  // equal orders keep their order
    const PlayerCardSlot spacer{QString(), true};
    const auto card = [](const char* view) { return PlayerCardSlot{qs(view), false}; };
    // Spacers stand only between cards, never first or last: three visible cards give two spacers
    // and five slots.
    EXPECT_EQ(buildPlayerCards(registry, PlayerCardSurface::nowPlayingPanel),
              (QList<PlayerCardSlot>{card("First"), spacer, card("Second"), spacer,
                                     card("SecondToo")}));
    // Filtering comes before spacing. Second and Third drop out here, and no doubled or trailing
    // spacer marks where they were.
    EXPECT_EQ(buildPlayerCards(registry, PlayerCardSurface::listeningMode),
              (QList<PlayerCardSlot>{card("First"), spacer, card("SecondToo")}));
    EXPECT_TRUE(buildPlayerCards(PlayerCardRegistry({}), PlayerCardSurface::fullPlayer).isEmpty());

    // The registered one: the signal path, everywhere.
    for (const PlayerCardSurface surface : {PlayerCardSurface::fullPlayer,
                                            PlayerCardSurface::listeningMode,
                                            PlayerCardSurface::nowPlayingPanel}) {
        // A single card gets no spacer, so the list holds exactly one slot.
        EXPECT_EQ(buildPlayerCards(defaultPlayerCardRegistry(), surface),
                  (QList<PlayerCardSlot>{card("SignalPathCard")}));
    }
}

// -- Next in queue -------------------------------------------------------------------

TEST(NextInQueue, TheItemAfterTheCurrentOneUnlessItIsLast) {
    player::PlayerState state;
    state.queue = {{qs("q1"), qs("tr_a")}, {qs("q2"), qs("tr_b")}, {qs("q3"), qs("tr_c")}};
    const struct {
        int current;
        std::optional<player::QueueItem> next;
    } cases[] = {
        {-1, std::nullopt},
        {0, player::QueueItem{qs("q2"), qs("tr_b")}},
        {1, player::QueueItem{qs("q3"), qs("tr_c")}},
        {2, std::nullopt},
    };
    // Index -1 means nothing is current. It must give no next item, although -1 + 1 would be the
    // valid index 0.
    for (const auto& c : cases) {
        state.currentIndex = c.current;
        EXPECT_EQ(nextQueueItem(state), c.next) << c.current;
    }
    // The loop leaves currentIndex at 2, the last item, so this checks that repeating the whole
    // queue doesn't wrap round to q1.
    state.repeat = player::RepeatMode::All;  // the end stays the end
    EXPECT_EQ(nextQueueItem(state), std::nullopt);
}

// -- Queue track tile ----------------------------------------------------------------

TEST(QueueTrackTile, ArtworkFollowsTheLibraryAndAGoneTrackLeavesItEmpty) {
    const ArtworkRef albumArt{qs("al_1"), qs("/covers/a.jpg")};
    const ArtworkRef artistArt{qs("ar_1"), std::nullopt};
    Track track;
    track.id = qs("tr_1");
    track.title = qs("Mưa");
    track.artistIds = {qs("ar_x"), qs("ar_1")};  // an unknown artist is skipped
    track.albumId = qs("al_1");
    // The holders are declared before the tile and so are destroyed after it, which keeps them
    // alive for as long as it is bound to them.
    ValueHolder<RecordMap<Track>> tracks({{track.id, track}});
    ValueHolder<QHash<QString, Artist>> artists({{qs("ar_1"), Artist{qs("ar_1"), qs("A"), artistArt}}});
    // The track names al_1, but no album is known yet, which forces the fallback to the artist's
    // artwork.
    ValueHolder<QHash<QString, Album>> albums;
    QueueTrackTileModel tile;
    tile.bind(tracks, artists, albums);
    tile.setTrackId(track.id);
    EXPECT_TRUE(tile.exists());
    EXPECT_EQ(tile.artworkSeed(), qs("ar_1"));  // no album: the first known artist's
    EXPECT_EQ(tile.artworkPath(), QString());

    // The album arrives after binding, and the tile follows without a new bind or setTrackId.
    // Album artwork now wins over the artist's.
    albums.set({{qs("al_1"), Album{qs("al_1"), qs("B"), {}, {}, 1, albumArt}}});
    EXPECT_EQ(tile.artworkSeed(), qs("al_1"));
    EXPECT_EQ(tile.artworkPath(), qs("/covers/a.jpg"));

    // The album and artist are still in their holders, yet the seed empties, because artwork is
    // reached only through the track.
    tracks.set({});
    EXPECT_FALSE(tile.exists());
    EXPECT_EQ(tile.artworkSeed(), QString());
}

// -- Lyrics card ---------------------------------------------------------------------

Lyrics tenSyncedLines() {
    Lyrics lyrics;
    lyrics.synced = true;
    for (int i = 0; i < 10; ++i) {
        lyrics.lines.append({std::chrono::milliseconds(1000 * (i + 1)),
                             i == 3 ? QString() : QStringLiteral("Line %1").arg(i),
                             QStringLiteral("Dòng %1").arg(i)});
    }
    lyrics.hasTranslation = true;
    return lyrics;
}

TEST(LyricsCard, TheWindowCentresTheCurrentLineAndStopsAtTheEnds) {
    const struct {
        const char* what;
        int lines;
        bool synced;
        int current;
        // The window is the first index and the count. The count is at most 3, and the first is
        // current - 1 held within the song: 5 gives 4, while 9 would give 8 and is pulled back to
        // 7 so that three lines still fit.
        LyricsCardWindow window;
    } cases[] = {
        {"before the first line", 10, true, -1, {0, 3}},
        {"at the first line", 10, true, 0, {0, 3}},
        {"in the middle", 10, true, 5, {4, 3}},
        {"at the last line", 10, true, 9, {7, 3}},
        {"unsynced", 10, false, -1, {0, 3}},
        {"two lines", 2, true, 1, {0, 2}},
        {"one line", 1, true, 0, {0, 1}},
        {"no lines", 0, true, -1, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lyricsCardWindow(c.lines, c.synced, c.current), c.window) << c.what;
}

TEST(LyricsCard, LinesMarkTheCurrentOneDimUnsyncedAndDotEmptyOnes) {
    const Lyrics synced = tenSyncedLines();
    const struct {
        int current;
        QList<int> indices;
        int highlighted;  // -1: none
    } cases[] = {{-1, {0, 1, 2}, -1}, {0, {0, 1, 2}, 0}, {5, {4, 5, 6}, 5}, {9, {7, 8, 9}, 9}};
    for (const auto& c : cases) {
        const QList<LyricsCardLine> lines = lyricsCardLines(synced, c.current, true);
        QList<int> indices;
        for (const LyricsCardLine& line : lines) {
            indices << line.index;
            // The index counts from the start of the song, not of the card. No line has index -1,
            // so a highlighted value of -1 demands that none is current.
            EXPECT_EQ(line.current, line.index == c.highlighted) << c.current;
            EXPECT_DOUBLE_EQ(line.alpha, line.current ? 1.0 : 0.45);
            // A translation only under the current line.
            EXPECT_EQ(line.translation.isEmpty(), !line.current) << c.current;
        }
        EXPECT_EQ(indices, c.indices) << c.current;
    }
    // With 5 current the window starts at 4, so entry 1 is the current line. It has a translation,
    // and only the false argument hides it.
    EXPECT_TRUE(lyricsCardLines(synced, 5, false).at(1).translation.isEmpty());

    // An empty line shows three dots.
    EXPECT_EQ(lyricsCardLines(synced, 3, false).at(1).text, qs("• • •"));

    // Unsynced: the first three lines at 75 %, none current, no translation.
    Lyrics plain = synced;
    // The copy keeps its translations and hasTranslation, so their absence below comes from being
    // unsynced and not from missing data.
    plain.synced = false;
    for (auto& line : plain.lines)
        line.time.reset();
    const QList<LyricsCardLine> lines = lyricsCardLines(plain, 5, true);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.at(i).index, i);
        EXPECT_FALSE(lines.at(i).current);
        EXPECT_DOUBLE_EQ(lines.at(i).alpha, 0.75);
        EXPECT_TRUE(lines.at(i).translation.isEmpty());
    }
}

}  // namespace
}  // namespace lumora::listening
