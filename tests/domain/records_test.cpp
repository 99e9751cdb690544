/*
 * Checks the value behaviour of the domain records, meaning equality, text form and the way a
 * track's path is split, along with that of search results and shared selections. The track tests
 * start from one filled-in sample and change a copy by a single field, so a failed comparison
 * points at that field. The path and selection tests run tables of cases through one loop and
 * print the case when it fails. No state passes from one test to another.
 */
#include "domain/records.h"
#include "domain/search_results.h"
#include "domain/shared_selection.h"
#include "domain/track.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace std::chrono_literals;

// Other tests lean on particular values here. The two artist ids must differ, because one test
// swaps them and expects inequality, and replayGain must hold a value, because another writes
// through it without checking. The bit depth must stay different from 24 for the same reason.
Track sampleTrack() {
    Track track;
    track.id = QStringLiteral("tr_0123456789abcdef");
    track.title = QStringLiteral("Song");
    track.artistIds = {QStringLiteral("ar_1"), QStringLiteral("ar_2")};
    track.albumId = QStringLiteral("al_1");
    track.discNumber = 1;
    track.trackNumber = 3;
    track.duration = 215'000ms;
    track.format = AudioFormat{AudioCodec::flac, 44100, 16, std::nullopt, 2, std::nullopt};
    track.addedAt = Instant::fromUtcMsecs(1'700'000'000'000);
    track.source = TrackSourceKind::local;
    track.setLocation(QStringLiteral("/music/a.flac"));
    track.replayGain =
        ReplayGainInfo{-6.5, 0.98, std::nullopt, std::nullopt, ReplayGainSource::tag};
    return track;
}

TEST(Records, TracksBuiltAlikeAreEqual) {
    EXPECT_EQ(sampleTrack(), sampleTrack());
}

TEST(Records, TracksDifferingInOneFieldAreNotEqual) {
    const Track base = sampleTrack();
    // Each change gets a fresh copy of base, so changes don't add up. The result is the negation
    // of operator==, which keeps the test on that operator alone.
    auto differs = [&](auto change) {
        Track t = base;
        change(t);
        return !(t == base);
    };
    // Swapping the two ids keeps the same set of artists, so this fails if equality ignores their
    // order.
    EXPECT_TRUE(differs([](Track& t) { t.artistIds = {t.artistIds[1], t.artistIds[0]}; }));
    EXPECT_TRUE(differs([](Track& t) { t.format.bitDepth = 24; }));
    EXPECT_TRUE(differs([](Track& t) { t.replayGain->source = ReplayGainSource::measured; }));
    EXPECT_TRUE(differs([](Track& t) { t.replayGain.reset(); }));
    EXPECT_TRUE(differs([](Track& t) { t.duration += 1ms; }));
    // Same moment, other zone flag: not the same value.
    EXPECT_TRUE(differs([](Track& t) { t.addedAt = Instant::fromLocalMsecs(t.addedAt.msecs()); }));
    // Only the folder differs here, as the file name is still a.flac. Equality that looked at the
    // name alone would miss it.
    EXPECT_TRUE(differs([](Track& t) { t.setLocation(QStringLiteral("/music/b/a.flac")); }));
    // This path is as long as the sample's and has the same characters in another order. The split
    // moves from /music/ and a.flac to /musi/ and ca.flac, so both parts have to count.
    EXPECT_TRUE(differs([](Track& t) { t.setLocation(QStringLiteral("/musi/ca.flac")); }));
    EXPECT_FALSE(differs([](Track& t) { t.setLocation(t.location()); }));
}

// A location is kept as its folder and file name; the two give back the path exactly.
TEST(Records, ALocationIsItsFolderAndFileName) {
    struct Case {
        QString path;
        QString folder;
    };
    // The folder runs through the last forward slash and keeps it, so /top.flac has the folder /
    // and a doubled slash survives. A backslash does not separate, which leaves AC\DC.flac as one
    // name. A path ending in a slash has an empty folder, so by the joining check below its whole
    // text is the file name.
    const Case cases[] = {
        {QStringLiteral("/music/a/01 Song.flac"), QStringLiteral("/music/a/")},
        {QStringLiteral("/top.flac"), QStringLiteral("/")},
        {QStringLiteral("bare.flac"), QString()},
        {QString(), QString()},
        {QStringLiteral("/music/folder/"), QString()},
        {QStringLiteral("/music//x.flac"), QStringLiteral("/music//")},
        {QStringLiteral("/music/AC\\DC.flac"), QStringLiteral("/music/")},
        {QStringLiteral("/music/Đà Lạt/🎵.flac"), QStringLiteral("/music/Đà Lạt/")},
    };
    for (const Case& c : cases) {
        Track t;
        t.setLocation(c.path);
        EXPECT_EQ(t.location(), c.path) << c.path.toStdString();
        EXPECT_EQ(t.locationFolder(), c.folder) << c.path.toStdString();
        EXPECT_EQ(t.locationFolder() + t.locationFileName(), c.path);
    }
}

TEST(Records, TextFormNamesTheTypeAndFieldsInOrder) {
    const QString text = toString(sampleTrack());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Track(id: \"tr_0123456789abcdef\", title: ")));
    // Comparing positions checks the order of the two labels without fixing the text of the fields
    // between them.
    EXPECT_LT(text.indexOf(QStringLiteral("albumId:")),
              text.indexOf(QStringLiteral("replayGain:")));
    EXPECT_TRUE(
        toString(Artist{QStringLiteral("ar_1"), QStringLiteral("A"), {QStringLiteral("ar_1"), {}}})
            .startsWith(QStringLiteral("Artist(id: ")));
}

TEST(Records, PlaylistKeepsRepeatedTracksInOrder) {
    // The values are matched to fields by position, so a field added or moved in Playlist changes
    // what this list means. The track tr_a stands at places 0 and 2, and both entries must remain.
    Playlist p{QStringLiteral("pl_1"),
               QStringLiteral("Mix"),
               std::nullopt,
               {QStringLiteral("tr_a"), QStringLiteral("tr_b"), QStringLiteral("tr_a")},
               Instant::fromUtcMsecs(1),
               Instant::fromUtcMsecs(2),
               {QStringLiteral("pl_1"), std::nullopt},
               std::nullopt,
               true};
    EXPECT_EQ(p.trackIds, (QStringList{QStringLiteral("tr_a"), QStringLiteral("tr_b"),
                                       QStringLiteral("tr_a")}));
}

TEST(SearchResults, EmptyOnlyWhenEveryListIsEmpty) {
    SearchResults results;
    EXPECT_TRUE(results.isEmpty());
    // A single default playlist with an id is enough, since the test depends on the length of the
    // list and not on what the playlist holds.
    Playlist mix;
    mix.id = QStringLiteral("pl_1");
    results.playlists.append(mix);
    EXPECT_FALSE(results.isEmpty());
}

TEST(SearchResults, OrderMatters) {
    const Artist a{QStringLiteral("ar_a"), QStringLiteral("A"), {QStringLiteral("ar_a"), {}}};
    const Artist b{QStringLiteral("ar_b"), QStringLiteral("B"), {QStringLiteral("ar_b"), {}}};
    SearchResults first;
    first.artists = {a, b};
    SearchResults second;
    second.artists = {b, a};
    EXPECT_FALSE(first == second);
    // Empty lists are still written out as [], so the text shows each of these labels even when
    // there is nothing under it.
    EXPECT_TRUE(toString(first).startsWith(
        QStringLiteral("SearchResults(tracks: [], albums: [], artists: [Artist(")));
}

// Two selections are equal when they select equal elements in the same order, however
// they were made: the same places of one list, other places holding equal elements, or
// copies of the list.
TEST(SharedSelection, EqualWhenTheSelectedElementsAre) {
    // Places 0 and 2 both hold "a", which lets two selections pick different places and still be
    // equal. Places 1 and 3 hold different strings for the unequal cases.
    const auto list = std::make_shared<const QList<QString>>(
        QList<QString>{"a", "b", "a", "c"});
    const auto copy = std::make_shared<const QList<QString>>(*list);
    using Selection = SharedSelection<QString>;
    struct Case {
        const char* name;
        Selection left;
        Selection right;
        bool equal;
    };
    const Case cases[] = {
        {"the same places, searched twice", {list, {0, 3}}, {list, {0, 3}}, true},
        {"other places, equal elements", {list, {0}}, {list, {2}}, true},
        {"a copy of the list", {list, {1, 3}}, {copy, {1, 3}}, true},
        {"the whole list and all its places", Selection(*list), {list, {0, 1, 2, 3}}, true},
        {"other elements", {list, {0, 1}}, {list, {0, 3}}, false},
        {"fewer", {list, {0, 1}}, {list, {0}}, false},
    };
    for (const Case& c : cases) {
        // Equality is asked in both directions, since the case with fewer elements could pass one
        // way and fail the other if only the left side's length were used.
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        EXPECT_EQ(c.right == c.left, c.equal) << c.name;
    }
}

}  // namespace
}  // namespace lumora
