#include "shell/typed_navigation.h"

#include "core/app_logger.h"
#include "print_qt.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora::shell {
namespace {

struct Navigation {
    NavigationHistory history;
    AppRouter router{history};
    TypedNavigation nav{router};
};

QStringList stackOf(const AppRouter& router) {
    QStringList locations;
    for (const PageRoute& route : router.stackOf(router.currentBranch()))
        locations << route.location;
    return locations;
}

TEST(TypedNavigation, CurrentTabPrefixFollowsThePathOfTheRoutersLocation) {
    const struct {
        const char* location;
        const char* prefix;
    } cases[] = {
        {"/", ""},
        {"/album/x", ""},
        {"/search", "/search"},
        {"/search?q=a", "/search"},  // the query is ignored
        {"/search/album/x", "/search"},
        {"/library/folder?path=x", "/library"},
        {"/lum/stats", "/lum"},
        {"/settings/audio", ""},
        {"/nowhere", ""},
    };
    for (const auto& c : cases) {
        Navigation n;
        n.router.go(QLatin1String(c.location));
        EXPECT_EQ(n.nav.currentTabPrefix(), QLatin1String(c.prefix)) << c.location;
    }
}

TEST(TypedNavigation, OperationsBuildTheirLocationUnderTheRightPrefix) {
    using Op = std::function<void(TypedNavigation&)>;
    const QString id = QStringLiteral("al 1");
    const struct {
        const char* name;
        const char* from;
        Op op;
        const char* location;
        QStringList stack;  // of the branch shown afterwards
    } cases[] = {
        {"album from home",
         "/liked",
         [&](auto& n) { n.openAlbum(id); },
         "/album/al%201",
         {"/", "/album/al%201"}},
        {"album from settings opens in home",
         "/settings/names",
         [&](auto& n) { n.openAlbum(id); },
         "/album/al%201",
         {"/", "/album/al%201"}},
        {"album from search",
         "/search?q=a",
         [&](auto& n) { n.openAlbum(id); },
         "/search/album/al%201",
         {"/search?q=a", "/search/album/al%201"}},
        {"album from the product page",
         "/lum/stats",
         [&](auto& n) { n.openAlbum(id); },
         "/lum/album/al%201",
         {"/lum", "/lum/album/al%201"}},
        {"artist from the library",
         "/library",
         [](auto& n) { n.openArtist("a/b"); },
         "/library/artist/a%2Fb",
         {"/library", "/library/artist/a%2Fb"}},
        {"playlist",
         "/search/album/x",
         [](auto& n) { n.openPlaylist("p"); },
         "/search/playlist/p",
         {"/search", "/search/playlist/p"}},
        {"liked", "/lum", [](auto& n) { n.openLiked(); }, "/lum/liked", {"/lum", "/lum/liked"}},
        {"go to a folder",
         "/",
         [](auto& n) { n.goFolder("/music/a b"); },
         "/library/folder?path=%2Fmusic%2Fa%20b",
         {"/library", "/library/folder?path=%2Fmusic%2Fa%20b"}},
        {"push a folder over a folder",
         "/library/folder?path=a",
         [](auto& n) { n.openFolder("a/b"); },
         "/library/folder?path=a%2Fb",
         {"/library", "/library/folder?path=a", "/library/folder?path=a%2Fb"}},
        {"go to the quality page of an album",
         "/album/x",
         [](auto& n) { n.goQualityCheck(AlbumScope{QStringLiteral("x")}); },
         "/lum/quality?scope=album&ref=x",
         {"/lum", "/lum/quality?scope=album&ref=x"}},
        {"go to the quality page of the library",
         "/",
         [](auto& n) { n.goQualityCheck(); },
         "/lum/quality",
         {"/lum", "/lum/quality"}},
        {"push the quality page of a folder",
         "/lum/stats",
         [](auto& n) { n.openQualityCheck(FolderScope{QStringLiteral("/m")}); },
         "/lum/quality?scope=folder&ref=%2Fm",
         {"/lum", "/lum/stats", "/lum/quality?scope=folder&ref=%2Fm"}},
        {"quality scope by name from QML",
         "/",
         [](auto& n) { n.goQualityCheck("playlist", "p 1"); },
         "/lum/quality?scope=playlist&ref=p%201",
         {"/lum", "/lum/quality?scope=playlist&ref=p%201"}},
        {"an unknown scope kind is the library",
         "/",
         [](auto& n) { n.openQualityCheck("genre", "g"); },
         "/lum/quality",
         {"/lum", "/lum/quality"}},
        {"push a spectrum under the current tab",
         "/search/album/x",
         [](auto& n) { n.openSpectrum("t1"); },
         "/search/spectrum/t1",
         {"/search", "/search/album/x", "/search/spectrum/t1"}},
        {"push a settings page",
         "/settings",
         [](auto& n) { n.openSettingsPage(settings::SettingsPageId::audio); },
         "/settings/audio",
         {"/settings", "/settings/audio"}},
        {"push a settings page by name",
         "/settings",
         [](auto& n) { n.openSettingsPage("names"); },
         "/settings/names",
         {"/settings", "/settings/names"}},
        {"push the equaliser",
         "/settings/audio",
         [](auto& n) { n.openEqPage(); },
         "/settings/audio/eq",
         {"/settings", "/settings/audio", "/settings/audio/eq"}},
        {"push ReplayGain from elsewhere",
         "/settings",
         [](auto& n) { n.openReplayGainPage(); },
         "/settings/audio/replaygain",
         {"/settings", "/settings/audio/replaygain"}},
        {"the equaliser action",
         "/settings",
         [](auto& n) { n.eqPageAction()(); },
         "/settings/audio/eq",
         {"/settings", "/settings/audio/eq"}},
        {"push a page below the product page",
         "/lum",
         [](auto& n) { n.pushLumPage("stats.tracks", PathParams{}, {}); },
         "/lum/stats/tracks",
         {"/lum", "/lum/stats/tracks"}},
        {"push a page below the product page from QML",
         "/lum",
         [](auto& n) {
             n.pushLumPage("album", QVariantMap{{"id", "a b"}});
         },
         "/lum/album/a%20b",
         {"/lum", "/lum/album/a%20b"}},
        {"the tab root of a folder",
         "/library/folder?path=x",
         [](auto& n) { n.goCurrentTabRoot(); },
         "/library",
         {"/library"}},
        {"the tab root of an album at home",
         "/album/x",
         [](auto& n) { n.goCurrentTabRoot(); },
         "/",
         {"/"}},
        {"the tab root of a settings page is home",
         "/settings/names",
         [](auto& n) { n.goCurrentTabRoot(); },
         "/",
         {"/"}},
    };
    for (const auto& c : cases) {
        Navigation n;
        n.router.go(QLatin1String(c.from));
        c.op(n.nav);
        EXPECT_EQ(n.router.location(), QLatin1String(c.location)) << c.name;
        EXPECT_EQ(stackOf(n.router), c.stack) << c.name;
    }
}

TEST(TypedNavigation, SpectrumLocationIsUnderTheCurrentTab) {
    Navigation n;
    n.router.go(QStringLiteral("/library/album/a"));
    EXPECT_EQ(n.nav.spectrumLocation(QStringLiteral("t 1")),
              QStringLiteral("/library/spectrum/t%201"));
    EXPECT_EQ(n.router.location(), QStringLiteral("/library/album/a"));
}

TEST(TypedNavigation, PushedPagesCompleteWhenTheyClose) {
    Navigation n;
    int closed = 0;
    n.nav.openFolder(QStringLiteral("/m"), [&] { ++closed; });
    n.nav.openSpectrum(QStringLiteral("t"), [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    n.router.pop();
    EXPECT_EQ(closed, 1);
    n.router.pop();
    EXPECT_EQ(closed, 2);
    n.nav.openQualityCheck(LibraryScope{}, [&] { ++closed; });
    n.router.go(QStringLiteral("/lum"));
    EXPECT_EQ(closed, 3);
}

TEST(TypedNavigation, WrongIdsFromQmlOpenNothingAndAreLogged) {
    QStringList logged;
    appLogger().setSink(
        [&](const AppLogger::Entry& e) { logged << e.message + QLatin1Char('|') + e.error; });
    Navigation n;
    EXPECT_EQ(n.nav.pushLumPage(QStringLiteral("nowhere"), QVariantMap{}), 0);
    EXPECT_EQ(n.nav.openSettingsPage(QStringLiteral("eq")), 0);
    appLogger().setSink({});
    EXPECT_EQ(n.router.location(), QStringLiteral("/"));
    EXPECT_EQ(logged, (QStringList{"Unknown AppPage|id: nowhere", "Unknown settings page|eq"}));
    // C++ callers get the argument error.
    EXPECT_THROW(n.nav.pushLumPage(QStringLiteral("nowhere"), PathParams{}, {}), UnknownPageError);
}

}  // namespace
}  // namespace lumora::shell
