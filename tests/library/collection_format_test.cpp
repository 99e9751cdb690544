// The collection headers' texts and the library's grid and header geometry, as tables.
#include "features/library/collection_format.h"
#include "test_strings.h"
#include "features/library/collection_summary.h"

#include "domain/track.h"

#include <gtest/gtest.h>

namespace lumora::library {
namespace {

using namespace std::chrono_literals;
using l10n::AppLocalizations;
using l10n::Language;

const AppLocalizations kEn{Language::english};
const AppLocalizations kVi{Language::vietnamese};

using lumora::test::qs;

// Seconds are dropped, not rounded: 125 min 40 s is 2 × 60 + 5 minutes, so "2 hr 5 min". The hour
// form starts at exactly 60 minutes and keeps a zero minute part; a negative duration reads as
// zero.
TEST(CollectionFormat, TotalDurationInBothLanguages) {
    const struct {
        std::chrono::milliseconds d;
        const char* en;
        const char* vi;
    } cases[] = {
        {0ms, "0 min", "0 phút"},
        {59min + 59s, "59 min", "59 phút"},
        {60min, "1 hr 0 min", "1 giờ 0 phút"},
        {61min, "1 hr 1 min", "1 giờ 1 phút"},
        {125min + 40s, "2 hr 5 min", "2 giờ 5 phút"},
        {-5min, "0 min", "0 phút"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTotalDuration(kEn, c.d), qs(c.en)) << c.en;
        EXPECT_EQ(formatTotalDuration(kVi, c.d), qs(c.vi)) << c.vi;
    }
}

TEST(CollectionFormat, JoinMetaDropsAbsentAndEmptyParts) {
    EXPECT_EQ(joinMeta(QList<std::optional<QString>>{qs("Album"), std::nullopt, qs("12 songs"),
                                                     QString()}),
              qs("Album · 12 songs"));
    // With nothing left to join, the result is empty and holds no separator.
    EXPECT_EQ(joinMeta(QStringList{}), QString());
    EXPECT_EQ(joinMeta(QStringList{QString(), QString()}), QString());
    EXPECT_EQ(joinMeta(QStringList{qs("a"), qs("b"), qs("c")}), qs("a · b · c"));
}

// English uses its singular for 1 alone, so 0 takes the plural, while Vietnamese has one form for
// every count. Large numbers get no digit grouping.
TEST(CollectionFormat, CountTextsByPluralRule) {
    const struct {
        long long n;
        const char* enSongs;
        const char* viSongs;
        const char* enAlbums;
        const char* viAlbums;
    } cases[] = {
        {0, "0 songs", "0 bài hát", "0 albums", "0 album"},
        {1, "1 song", "1 bài hát", "1 album", "1 album"},
        {2, "2 songs", "2 bài hát", "2 albums", "2 album"},
        {1000, "1000 songs", "1000 bài hát", "1000 albums", "1000 album"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(songCountText(kEn, c.n), qs(c.enSongs));
        EXPECT_EQ(songCountText(kVi, c.n), qs(c.viSongs));
        EXPECT_EQ(albumCountText(kEn, c.n), qs(c.enAlbums));
        EXPECT_EQ(albumCountText(kVi, c.n), qs(c.viAlbums));
    }
    EXPECT_EQ(kEn.count("library.entry.playlistCount", 1), qs("Playlist · 1 song"));
    EXPECT_EQ(kEn.count("library.entry.playlistCount", 0), qs("Playlist · 0 songs"));
    EXPECT_EQ(kVi.count("library.entry.playlistCount", 1), qs("Playlist · 1 bài hát"));
}

// Mobile cards share the width that the gaps leave: at 450 there are three columns and two gaps of
// 4, so a card is (450 - 8) / 3. There are two columns even at width 0, where the card is 0 and
// not negative.
TEST(CollectionFormat, GridGeometry) {
    const struct {
        double width;
        int columns;
        double card;
    } mobile[] = {
        {299, 2, 147.5}, {300, 2, 148}, {450, 3, (450 - 8) / 3.0}, {0, 2, 0}, {100, 2, 48},
    };
    for (const auto& c : mobile) {
        const GridGeometry g = mediaGrid(c.width);
        EXPECT_EQ(g.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(g.cardSize, c.card) << c.width;
        // A cell is the card plus one gap, so the last column's cell reaches one gap past the
        // given width.
        EXPECT_DOUBLE_EQ(g.cellWidth, c.card + kGridGap) << c.width;
    }
    // Framed cards keep their size and the width decides just the number of columns, one for each
    // whole 160: 959.9 still gives 5 and 960 gives 6. Below 320 there is one column, even at 0.
    const struct {
        double width;
        int columns;
    } framed[] = {{0, 1}, {319, 1}, {320, 2}, {800, 5}, {959.9, 5}, {960, 6}};
    for (const auto& c : framed) {
        const GridGeometry g = framedGrid(c.width);
        EXPECT_EQ(g.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(g.cardSize, 144);
    }
    // The cell of 160 is the card of 144 and 16 of space.
    EXPECT_DOUBLE_EQ(framedGrid(800).cellWidth, 160);
}

// The two thresholds differ at their edge: the header goes side by side at exactly 560, while the
// scaffold is still open at exactly 220 and collapses just above it.
TEST(CollectionFormat, HeaderAndScaffoldThresholds) {
    EXPECT_FALSE(headerSideBySide(559));
    EXPECT_FALSE(headerSideBySide(559.9));
    EXPECT_TRUE(headerSideBySide(560));
    // Beside the title the artwork is 220 whatever the page asks (the artist page asks 160).
    EXPECT_DOUBLE_EQ(headerArtworkSize(560, 160), 220);
    EXPECT_DOUBLE_EQ(headerArtworkSize(559, 160), 160);
    // A stacked header narrower than its artwork shows the artwork at the width.
    EXPECT_DOUBLE_EQ(headerArtworkSize(150, 220), 150);
    // A negative width gives size 0.
    EXPECT_DOUBLE_EQ(headerArtworkSize(-3, 220), 0);

    EXPECT_FALSE(scaffoldCollapsed(0));
    EXPECT_FALSE(scaffoldCollapsed(220));
    EXPECT_TRUE(scaffoldCollapsed(220.5));
}

TEST(CollectionFormat, ScaffoldColours) {
    const QColor accent(200, 100, 0);
    // QColor keeps alpha as an integer, so the fraction can come back slightly off.
    EXPECT_NEAR(scaffoldAccent(accent, true).alphaF(), 0.6, 0.01);
    EXPECT_NEAR(scaffoldAccent(accent, false).alphaF(), 0.5, 0.01);
    // The bar is the accent laid over the surface: at 0.6 over black, red is 200 × 0.6 = 120 and
    // green 100 × 0.6 = 60. The result is opaque.
    const QColor bar = scaffoldBarColor(accent, QColor(0, 0, 0), true);
    EXPECT_EQ(bar.alpha(), 255);
    EXPECT_NEAR(bar.red(), 120, 1);
    EXPECT_NEAR(bar.green(), 60, 1);
    // At 0.5 over white, red is (200 + 255) / 2 = 227.5 and blue (0 + 255) / 2 = 127.5; the
    // tolerance of 1 accepts rounding either way.
    const QColor light = scaffoldBarColor(accent, QColor(255, 255, 255), false);
    EXPECT_NEAR(light.red(), 227, 1);
    EXPECT_NEAR(light.blue(), 127, 1);
}

TEST(CollectionFormat, TotalDurationCountsRepeatsAndSkipsMissingTracks) {
    QHash<QString, Track> tracks;
    Track a;
    a.id = qs("a");
    a.duration = 90s;
    tracks.insert(a.id, a);
    // The id "a" stands twice and counts twice, 2 × 90 s; the id without a track adds nothing.
    EXPECT_EQ(totalDurationOf({qs("a"), qs("missing"), qs("a")}, tracks), 180s);
    EXPECT_EQ(totalDurationOf({}, tracks), 0ms);
}

// The duration part depends on whether the list has ids, not on the total: no ids leave it out,
// while one id of unknown length still shows "0 min".
TEST(CollectionFormat, SummaryOfAnEmptyCollectionHasNoDurationPart) {
    CollectionSummary summary;
    summary.setLeadingParts({qs("Playlist")});
    EXPECT_EQ(summary.metaText(), qs("Playlist · 0 songs"));
    summary.setTrackIds({qs("x")});
    // Unbound: no track map, so the one id adds nothing, but the list is not empty.
    EXPECT_EQ(summary.metaText(), qs("Playlist · 1 song · 0 min"));
}

}  // namespace
}  // namespace lumora::library
