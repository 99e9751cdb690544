#include "shell/route_table.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

using Kind = RouteMatch::Kind;

QStringList idsOf(const RouteMatch& match) {
    QStringList ids;
    for (const PageRoute& route : match.stack)
        ids << route.pageId;
    return ids;
}

QString describe(const QVariantMap& map) {
    QStringList pairs;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value().toString();
    return pairs.join(QLatin1Char(';'));
}

TEST(RouteTable, MatchesEveryBranchRootAndPageIntoTheStackItImplies) {
    const struct {
        const char* location;
        Kind kind;
        int branch;
        QStringList stack;
        const char* component;  // of the page the location names
        const char* canonical;
    } cases[] = {
        {"/", Kind::shell, 0, {"home"}, "HomePage", "/"},
        {"/album/al_1", Kind::shell, 0, {"home", "album"}, "AlbumPage", "/album/al_1"},
        {"/artist/ar", Kind::shell, 0, {"home", "artist"}, "ArtistPage", "/artist/ar"},
        {"/playlist/p", Kind::shell, 0, {"home", "playlist"}, "PlaylistPage", "/playlist/p"},
        {"/liked", Kind::shell, 0, {"home", "liked"}, "LikedPage", "/liked"},
        {"/spectrum/t", Kind::shell, 0, {"home", "spectrum"}, "SpectrumPage", "/spectrum/t"},
        {"/search", Kind::shell, 1, {"search"}, "SearchPage", "/search"},
        {"/search?q=a%20b", Kind::shell, 1, {"search"}, "SearchPage", "/search?q=a%20b"},
        {"/search/album/x", Kind::shell, 1, {"search", "album"}, "AlbumPage", "/search/album/x"},
        {"/search/liked", Kind::shell, 1, {"search", "liked"}, "LikedPage", "/search/liked"},
        {"/library", Kind::shell, 2, {"library"}, "LibraryPage", "/library"},
        {"/library/folder", Kind::shell, 2, {"library", "folder"}, "FolderPage", "/library/folder"},
        {"/library/folder?path=%2Fm",
         Kind::shell,
         2,
         {"library", "folder"},
         "FolderPage",
         "/library/folder?path=%2Fm"},
        {"/library/spectrum/t",
         Kind::shell,
         2,
         {"library", "spectrum"},
         "SpectrumPage",
         "/library/spectrum/t"},
        {"/lum", Kind::shell, 3, {"lum"}, "LumPage", "/lum"},
        {"/lum/album/x", Kind::shell, 3, {"lum", "album"}, "AlbumPage", "/lum/album/x"},
        {"/lum/stats", Kind::shell, 3, {"lum", "stats"}, "StatsPage", "/lum/stats"},
        {"/lum/stats/tracks",
         Kind::shell,
         3,
         {"lum", "stats", "stats.tracks"},
         "StatsSeeAllPage",
         "/lum/stats/tracks"},
        {"/lum/stats/albums",
         Kind::shell,
         3,
         {"lum", "stats", "stats.albums"},
         "StatsSeeAllPage",
         "/lum/stats/albums"},
        {"/lum/quality?scope=album&ref=1",
         Kind::shell,
         3,
         {"lum", "quality"},
         "QualityPage",
         "/lum/quality?scope=album&ref=1"},
        {"/settings", Kind::shell, 3, {"settings"}, "SettingsPage", "/settings"},
        {"/settings/appearance",
         Kind::shell,
         3,
         {"settings", "settings.appearance"},
         "SettingsSectionsPage",
         "/settings/appearance"},
        {"/settings/audio/eq",
         Kind::shell,
         3,
         {"settings", "settings.audio", "settings.audio.eq"},
         "EqPage",
         "/settings/audio/eq"},
        {"/settings/audio/replaygain",
         Kind::shell,
         3,
         {"settings", "settings.audio", "settings.audio.replaygain"},
         "ReplayGainPage",
         "/settings/audio/replaygain"},
        {"/settings/experimental",
         Kind::shell,
         3,
         {"settings", "settings.experimental"},
         "SettingsSectionsPage",
         "/settings/experimental"},
        // Raw blanks and other characters are written back encoded.
        {"/album/al 1", Kind::shell, 0, {"home", "album"}, "AlbumPage", "/album/al%201"},
        {"/search?q=a b&x", Kind::shell, 1, {"search"}, "SearchPage", "/search?q=a%20b&x="},
        {"/liked#top", Kind::shell, 0, {"home", "liked"}, "LikedPage", "/liked"},
        {"/dev/tokens", Kind::developer, -1, {"dev.tokens"}, "TokensDemoPage", "/dev/tokens"},
        {"/dev/components",
         Kind::developer,
         -1,
         {"dev.components"},
         "ComponentsGalleryPage",
         "/dev/components"},
        {"/dev/usb", Kind::developer, -1, {"dev.usb"}, "UsbSpikePage", "/dev/usb"},
        {"/dev/aaudio", Kind::developer, -1, {"dev.aaudio"}, "AaudioSpikePage", "/dev/aaudio"},
        {"/dev/playback-log",
         Kind::developer,
         -1,
         {"dev.playback-log"},
         "PlaybackLogPage",
         "/dev/playback-log"},
    };
    const RouteTable table;
    for (const auto& c : cases) {
        const RouteMatch match = table.match(QString::fromUtf8(c.location));
        EXPECT_EQ(match.kind, c.kind) << c.location;
        EXPECT_EQ(match.branch, c.branch) << c.location;
        EXPECT_EQ(idsOf(match), c.stack) << c.location;
        ASSERT_FALSE(match.stack.empty()) << c.location;
        EXPECT_EQ(match.stack.back().component, QLatin1String(c.component)) << c.location;
        EXPECT_EQ(match.location, QLatin1String(c.canonical)) << c.location;
        EXPECT_EQ(match.stack.back().location, QLatin1String(c.canonical)) << c.location;
        for (const PageRoute& route : match.stack)
            EXPECT_EQ(route.branch, c.branch) << c.location;
    }
}

TEST(RouteTable, PagesMountedElsewhereAndStrayPathsAreNotFound) {
    const char* const locations[] = {
        "/folder",  // the folder page lives in the library tab only
        "/search/folder",
        "/settings/eq",  // eq is a child of audio
        "/settings/audio/eq/x",
        "/stats",  // statistics exist only below the product page
        "/search/quality",
        "/lum/folder",
        "/lum/settings",
        "/lum/appearance",
        "/library/stats",
        "/album",  // a parameter needs a value
        "/album/",
        "/album/x/y",
        "/library/",
        "/Library",
        "/dev",
        "/dev/unknown",
        "/searching",
        "",
        "album/x",
        "?q=x",
    };
    const RouteTable table;
    for (const char* location : locations) {
        const RouteMatch match = table.match(QLatin1String(location));
        EXPECT_EQ(match.kind, Kind::notFound) << location;
        EXPECT_EQ(match.branch, -1) << location;
        ASSERT_EQ(match.stack.size(), 1u) << location;
        EXPECT_EQ(match.stack.front().pageId, QStringLiteral("notFound")) << location;
        EXPECT_EQ(match.stack.front().component, QStringLiteral("NotFoundPage")) << location;
        EXPECT_EQ(match.location, QLatin1String(location)) << location;
    }
}

TEST(RouteTable, ParametersAndQueriesArriveDecodedWithTheirDefaults) {
    const struct {
        const char* location;
        const char* params;  // of the named page
        const char* query;
    } cases[] = {
        {"/search", "", "q="},
        {"/search?q=a%20b", "", "q=a b"},
        {"/search?q=", "", "q="},
        {"/library/folder", "", "path="},
        {"/library/folder?path=%2Fmusic%2Fa%20b", "", "path=/music/a b"},
        {"/album/al%201", "id=al 1", ""},
        {"/search/album/a%2Fb", "id=a/b", ""},
        {"/lum/spectrum/t%C3%BC", "id=tü", ""},
        {"/lum/quality?scope=album", "", "scope=album"},
        {"/lum/quality?scope=album&ref=x%20y", "", "ref=x y;scope=album"},
        {"/dev/usb?x=1", "", "x=1"},
        {"/nowhere?q=%20", "", "q= "},
    };
    const RouteTable table;
    for (const auto& c : cases) {
        const PageRoute route = table.match(QString::fromUtf8(c.location)).stack.back();
        EXPECT_EQ(describe(route.params), QString::fromUtf8(c.params)) << c.location;
        EXPECT_EQ(describe(route.query), QString::fromUtf8(c.query)) << c.location;
    }
}

TEST(RouteTable, AncestorsKeepTheirOwnPathAndNoQuery) {
    const RouteTable table;
    const RouteMatch folder = table.match(QStringLiteral("/library/folder?path=x"));
    ASSERT_EQ(folder.stack.size(), 2u);
    EXPECT_EQ(folder.stack[0].location, QStringLiteral("/library"));
    EXPECT_TRUE(folder.stack[0].query.isEmpty());
    EXPECT_EQ(folder.stack[1].path, QStringLiteral("/library/folder"));

    const RouteMatch album = table.match(QStringLiteral("/search/album/x"));
    ASSERT_EQ(album.stack.size(), 2u);
    EXPECT_EQ(album.stack[0].location, QStringLiteral("/search"));
    EXPECT_EQ(album.stack[0].query.value(QStringLiteral("q")), QVariant(QString()));
    EXPECT_EQ(album.stack[1].params.value(QStringLiteral("id")).toString(), QStringLiteral("x"));

    const RouteMatch eq = table.match(QStringLiteral("/settings/audio/eq"));
    ASSERT_EQ(eq.stack.size(), 3u);
    EXPECT_EQ(eq.stack[1].location, QStringLiteral("/settings/audio"));
}

TEST(RouteTable, EachBranchOpensAtItsFirstRoute) {
    const RouteTable table;
    EXPECT_EQ(table.initialLocation(0), QStringLiteral("/"));
    EXPECT_EQ(table.initialLocation(1), QStringLiteral("/search"));
    EXPECT_EQ(table.initialLocation(2), QStringLiteral("/library"));
    EXPECT_EQ(table.initialLocation(3), QStringLiteral("/lum"));
}

}  // namespace
}  // namespace lumora::shell
