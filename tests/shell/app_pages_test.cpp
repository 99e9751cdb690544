/*
 * Checks the page table, the location text built from it, and the helpers that read and write
 * queries. Several tests walk a local table of inputs and expected results and print the failing
 * row, so a new case is one more row. The registry tests share the table behind appPages() and
 * build a second registry just for a broken parent link; the route tests call plain functions and
 * keep no state. Page order counts throughout, because child lists are compared as ordered lists
 * of ids.
 */
#include "shell/app_pages.h"
#include "shell/routes.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

// Reduces a child list to its ids, so one comparison checks both membership and order and a
// failure prints readable names. The pointers are followed unchecked: the list must not hold null.
QStringList idsOf(const std::vector<const AppPage*>& pages) {
    QStringList ids;
    for (const AppPage* page : pages)
        ids << page->id;
    return ids;
}

TEST(AppPageRegistry, HoldsTheTwentyOnePagesInTableOrderWithTheirComponents) {
    const struct {
        const char* id;
        const char* component;
    } expected[] = {
        {"album", "AlbumPage"},
        {"artist", "ArtistPage"},
        {"playlist", "PlaylistPage"},
        {"liked", "LikedPage"},
        {"folder", "FolderPage"},
        {"stats", "StatsPage"},
        {"stats.tracks", "StatsSeeAllPage"},
        {"stats.artists", "StatsSeeAllPage"},
        {"stats.albums", "StatsSeeAllPage"},
        {"spectrum", "SpectrumPage"},
        {"quality", "QualityPage"},
        {"settings.appearance", "SettingsSectionsPage"},
        {"settings.names", "SettingsSectionsPage"},
        {"settings.language", "SettingsSectionsPage"},
        {"settings.library", "SettingsSectionsPage"},
        {"settings.playback", "SettingsSectionsPage"},
        {"settings.audio", "SettingsSectionsPage"},
        {"settings.audio.eq", "EqPage"},
        {"settings.audio.replaygain", "ReplayGainPage"},
        {"settings.about", "SettingsSectionsPage"},
        {"settings.experimental", "SettingsSectionsPage"},
    };
    const auto& pages = appPages().pages();
    // Must stop the test on a mismatch, since the loop below runs to pages.size() and would read
    // past the end of expected if the registry had more rows.
    ASSERT_EQ(pages.size(), std::size(expected));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].id, QLatin1String(expected[i].id)) << i;
        EXPECT_EQ(pages[i].component, QLatin1String(expected[i].component)) << expected[i].id;
        // Compares addresses, so the lookup has to hand out the table's own element and not a
        // copy. Two rows with the same id would also fail here, because one id can lead to just
        // one of them.
        EXPECT_EQ(&appPages()[pages[i].id], &pages[i]);
    }
    EXPECT_EQ(&appPages(), &appPages());  // built once
}

TEST(AppPageRegistry, AnUnknownIdIsAnArgumentErrorNamingIdAndTheValue) {
    // Takes any callable, so the same checks serve operator[], relativePath and location. An
    // exception of another type is not caught here and fails the test by itself.
    const auto expectUnknown = [](auto call, const char* value) {
        try {
            call();
            ADD_FAILURE() << "no error for " << value;
        } catch (const UnknownPageError& e) {
            // The message is fixed text; the argument's name and the rejected value travel in
            // name() and value().
            EXPECT_STREQ(e.what(), "Unknown AppPage");
            EXPECT_EQ(e.name(), QStringLiteral("id"));
            EXPECT_EQ(e.value(), QLatin1String(value));
            // A compile-time check: the reference binds only while UnknownPageError derives
            // publicly from std::invalid_argument, which callers may catch instead.
            const std::invalid_argument& argumentError = e;
            (void)argumentError;
        }
    };
    const AppPageRegistry& pages = appPages();
    // Ids must match in full: "albums" does not find "album", and "settings.eq" below does not
    // find "settings.audio.eq".
    expectUnknown([&] { (void)pages[QStringLiteral("albums")]; }, "albums");
    expectUnknown([&] { (void)pages.relativePath(QStringLiteral("")); }, "");
    expectUnknown([&] { (void)pages.location(QStringLiteral("settings.eq")); }, "settings.eq");
    EXPECT_EQ(pages.find(QStringLiteral("home")), nullptr);  // tab roots are not pages

    // An ancestor missing from the table fails the same way.
    const AppPageRegistry orphan({AppPage{QStringLiteral("child"),
                                          QStringLiteral("c"),
                                          QStringLiteral("ChildPage"),
                                          {AppTab::home},
                                          QStringLiteral("gone"),
                                          false}});
    // The error carries the missing parent "gone", not the id asked for: "child" is found, and the
    // failure comes while its parents are followed to build the path.
    expectUnknown([&] { (void)orphan.relativePath(QStringLiteral("child")); }, "gone");
}

TEST(AppPageRegistry, LocationsFillEncodeAndNestUnderTheirPrefix) {
    // Builds the one-entry parameter map that the rows with an id in their path need.
    const auto id = [](const char* value) { return PathParams{{QStringLiteral("id"), value}}; };
    const QueryItems noQuery;
    const struct {
        const char* page;
        PathParams params;
        const char* prefix;
        QueryItems query;
        const char* location;
    } cases[] = {
        {"settings.audio.eq", {}, "/settings", noQuery, "/settings/audio/eq"},
        {"settings.audio.replaygain", {}, "/settings", noQuery, "/settings/audio/replaygain"},
        {"album", id("al_1"), "", noQuery, "/album/al_1"},
        {"album", id("al_1"), "/search", noQuery, "/search/album/al_1"},
        {"album", id("al_1"), "/library", noQuery, "/library/album/al_1"},
        {"album", id("al_1"), "/lum", noQuery, "/lum/album/al_1"},
        {"album", id("a/b c"), "", noQuery, "/album/a%2Fb%20c"},
        {"artist", id("Sơn Tùng"), "", noQuery, "/artist/S%C6%A1n%20T%C3%B9ng"},
        {"album", {}, "", noQuery, "/album/"},
        {"playlist", {{QStringLiteral("other"), QStringLiteral("x")}}, "", noQuery, "/playlist/"},
        {"folder", {}, "/library", noQuery, "/library/folder"},
        {"folder",
         {},
         "/library",
         {{"path", "/music/a b"}},
         "/library/folder?path=%2Fmusic%2Fa%20b"},
        {"stats.tracks", {}, "/lum", noQuery, "/lum/stats/tracks"},
        {"quality",
         {},
         "/lum",
         {{"scope", "album"}, {"ref", "x"}},
         "/lum/quality?scope=album&ref=x"},
        {"liked", {}, "", noQuery, "/liked"},
        {"spectrum", id("t 1"), "/library", noQuery, "/library/spectrum/t%201"},
    };
    // The prefix goes in front of the page's own path, each parameter is encoded as one segment
    // and the query comes last. For "a/b c" the slash becomes %2F, so it can't split the segment,
    // and the space becomes %20. A missing id leaves its segment empty ("/album/"), and a
    // parameter the page doesn't use is ignored.
    for (const auto& c : cases) {
        EXPECT_EQ(
            appPages().location(QLatin1String(c.page), c.params, QLatin1String(c.prefix), c.query),
            QString::fromUtf8(c.location))
            << c.location;
    }
    // Parent segments are joined by slashes and the result has no leading slash; location adds it.
    EXPECT_EQ(appPages().relativePath(QStringLiteral("stats.albums")),
              QStringLiteral("stats/albums"));
}

TEST(AppPageRegistry, ChildrenFollowTheTableOrderPerTabAndBelowTheProductPage) {
    const auto& pages = appPages();
    // Home and search list the same pages. Library adds "folder", which lands between "liked" and
    // "spectrum" because the lists keep the table's order instead of appending extras.
    const QStringList detail{"album", "artist", "playlist", "liked", "spectrum"};
    EXPECT_EQ(idsOf(pages.childrenOf(AppTab::home)), detail);
    EXPECT_EQ(idsOf(pages.childrenOf(AppTab::search)), detail);
    EXPECT_EQ(idsOf(pages.childrenOf(AppTab::library)),
              (QStringList{"album", "artist", "playlist", "liked", "folder", "spectrum"}));
    EXPECT_EQ(idsOf(pages.childrenOf(AppTab::settings)),
              (QStringList{"settings.appearance", "settings.names", "settings.language",
                           "settings.library", "settings.playback", "settings.audio",
                           "settings.about", "settings.experimental"}));
    EXPECT_EQ(idsOf(pages.childrenOf(AppTab::settings, QStringLiteral("settings.audio"))),
              (QStringList{"settings.audio.eq", "settings.audio.replaygain"}));
    // "stats" does have children, but none belongs to the home tab: the tab filter applies below a
    // parent too.
    EXPECT_TRUE(pages.childrenOf(AppTab::home, QStringLiteral("stats")).empty());
    EXPECT_EQ(idsOf(pages.lumChildrenOf()), (QStringList{"album", "artist", "playlist", "liked",
                                                         "stats", "spectrum", "quality"}));
    EXPECT_EQ(idsOf(pages.lumChildrenOf(QStringLiteral("stats"))),
              (QStringList{"stats.tracks", "stats.artists", "stats.albums"}));
    // The reverse of the home check: "settings.audio" has children in the settings tab, yet none
    // of them hangs below the product page.
    EXPECT_TRUE(pages.lumChildrenOf(QStringLiteral("settings.audio")).empty());
}

TEST(Routes, TabPrefixIsThatOfAWholeLeadingSegment) {
    const struct {
        const char* location;
        const char* prefix;
    } cases[] = {
        {"/search", "/search"},
        {"/search/album/x", "/search"},
        {"/searching", ""},
        {"/search?q=a", ""},  // callers strip the query first
        {"/library", "/library"},
        {"/library/folder?path=x", "/library"},
        {"/libraryx", ""},
        {"/lum", "/lum"},
        {"/lum/stats/tracks", "/lum"},
        {"/settings/audio", ""},
        {"/settings", ""},
        {"/album/x", ""},
        {"/", ""},
        {"", ""},
    };
    // A prefix counts only when the text ends there or a slash follows, so "/searching" yields no
    // prefix. A question mark doesn't end the segment: "/search?q=a" yields none, while
    // "/library/folder?path=x" still does, its first segment being closed by a slash. Settings
    // locations have no prefix although they belong to a tab.
    for (const auto& c : cases)
        EXPECT_EQ(Routes::tabPrefixOf(QLatin1String(c.location)), QLatin1String(c.prefix))
            << c.location;
}

TEST(Routes, SearchPathEncodesTheQueryAsItComes) {
    const struct {
        const char* query;
        const char* location;
    } cases[] = {
        {"", "/search"},
        {"a b", "/search?q=a%20b"},
        {" x ", "/search?q=%20x%20"},
        {"a&b=c/d", "/search?q=a%26b%3Dc%2Fd"},
        {"Mỹ Tâm", "/search?q=M%E1%BB%B9%20T%C3%A2m"},
    };
    // Spaces at the ends are encoded and not trimmed, and an empty query leaves out "?q="
    // altogether.
    for (const auto& c : cases)
        EXPECT_EQ(Routes::searchPath(QString::fromUtf8(c.query)), QLatin1String(c.location))
            << c.query;
}

TEST(Routes, QueriesRoundTripThroughTheirText) {
    // Covers separators inside a value, an empty value, a key outside ASCII and a literal percent
    // sign, each of which would be misread if written unencoded.
    const QueryItems items{{"path", "/a b/c&d=e"}, {"empty", ""}, {"ü", "100%"}};
    const QString text = queryText(items);
    EXPECT_EQ(text, QStringLiteral("path=%2Fa%20b%2Fc%26d%3De&empty=&%C3%BC=100%25"));
    EXPECT_EQ(parseQuery(text), items);
    // Empty pieces between ampersands are skipped, a key without "=" gets an empty value, and only
    // the first "=" splits, so "c=x=y" gives "x=y".
    EXPECT_EQ(parseQuery(QStringLiteral("a&&b=1&c=x=y")),
              (QueryItems{{"a", ""}, {"b", "1"}, {"c", "x=y"}}));
    // A plus sign stays a plus sign; spaces are written as %20, so nothing needs the form-style
    // reading.
    EXPECT_EQ(parseQuery(QStringLiteral("q=a+b")), (QueryItems{{"q", "a+b"}}));
    // The item list may repeat a key, the map can't: the later value wins.
    const QVariantMap map = queryMap({{"k", "1"}, {"k", "2"}});
    EXPECT_EQ(map.value(QStringLiteral("k")).toString(), QStringLiteral("2"));
}

TEST(Routes, QualityScopesRoundTripThroughTheQuery) {
    const QualityScope scopes[] = {LibraryScope{}, AlbumScope{QStringLiteral("al 1")},
                                   FolderScope{QStringLiteral("/music/a")},
                                   PlaylistScope{QStringLiteral("p1")}};
    // Goes through the map form, which is what the parser takes, and must give back an equal scope
    // of the same kind.
    for (const QualityScope& scope : scopes)
        EXPECT_EQ(parseQualityScope(queryMap(qualityScopeQuery(scope))), scope)
            << toString(scope).toStdString();
    EXPECT_TRUE(qualityScopeQuery(LibraryScope{}).isEmpty());
    const auto parse = [](const char* scope, const char* ref) {
        QVariantMap query;
        // A null argument leaves the key out, which lets the rows below tell a missing key from an
        // empty one.
        if (scope)
            query.insert(QStringLiteral("scope"), QString::fromLatin1(scope));
        if (ref)
            query.insert(QStringLiteral("ref"), QString::fromLatin1(ref));
        return parseQualityScope(query);
    };
    // Incomplete or unknown input falls back to the whole library instead of failing: a kind
    // without a ref, an unknown kind, or a ref without a kind.
    EXPECT_EQ(parse("album", nullptr), QualityScope(LibraryScope{}));
    EXPECT_EQ(parse("album", ""), QualityScope(LibraryScope{}));
    EXPECT_EQ(parse("genre", "x"), QualityScope(LibraryScope{}));
    EXPECT_EQ(parse(nullptr, "x"), QualityScope(LibraryScope{}));
    EXPECT_EQ(parse("folder", "x"), QualityScope(FolderScope{QStringLiteral("x")}));
}

}  // namespace
}  // namespace lumora::shell
