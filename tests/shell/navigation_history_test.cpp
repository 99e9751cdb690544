#include "shell/navigation_history.h"

#include "print_qt.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

// Stands in for the router: remembers where it was sent.
struct FakeRouter {
    QStringList visits;
    NavigationHistory::Navigator navigator() {
        return [this](const QString& location) { visits << location; };
    }
};

void recordAll(NavigationHistory& history, const QStringList& locations) {
    for (const QString& location : locations)
        history.record(location);
}

TEST(NavigationHistory, StartsEmpty) {
    NavigationHistory history;
    EXPECT_TRUE(history.entries().isEmpty());
    EXPECT_EQ(history.index(), -1);
    EXPECT_FALSE(history.state().current().has_value());
    EXPECT_EQ(history.currentText(), QString());
    EXPECT_FALSE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());
}

TEST(NavigationHistory, RecordingFollowsTheRules) {
    const struct {
        const char* name;
        QStringList recorded;
        QStringList entries;
        int index;
    } cases[] = {
        {"adds in order", {"/", "/library", "/album/x"}, {"/", "/library", "/album/x"}, 2},
        {"same location twice adds it once", {"/", "/liked", "/liked"}, {"/", "/liked"}, 1},
        {"consecutive searches collapse to the latest",
         {"/", "/search?q=a", "/search?q=ab", "/search"},
         {"/", "/search"},
         1},
        {"a search without a query first, then two queries",
         {"/search", "/search?q=x", "/search?q=xy"},
         {"/search?q=xy"},
         0},
        {"an album between two searches keeps both",
         {"/search?q=a", "/search/album/1", "/search?q=b"},
         {"/search?q=a", "/search/album/1", "/search?q=b"},
         2},
        {"a search after a library location is added",
         {"/library", "/search?q=a"},
         {"/library", "/search?q=a"},
         1},
        {"a path that only starts like search is no search",
         {"/searching", "/search?q=a", "/search/album/1", "/search/album/2"},
         {"/searching", "/search?q=a", "/search/album/1", "/search/album/2"},
         3},
    };
    for (const auto& c : cases) {
        NavigationHistory history;
        recordAll(history, c.recorded);
        EXPECT_EQ(history.entries(), c.entries) << c.name;
        EXPECT_EQ(history.index(), c.index) << c.name;
    }
}

TEST(NavigationHistory, KeepsTheLastHundredEntries) {
    NavigationHistory history;
    for (int i = 0; i < 101; ++i)
        history.record(QStringLiteral("/album/%1").arg(i));
    ASSERT_EQ(history.entries().size(), 100);
    EXPECT_EQ(history.entries().first(), QStringLiteral("/album/1"));
    EXPECT_EQ(history.entries().last(), QStringLiteral("/album/100"));
    EXPECT_EQ(history.index(), 99);
    history.record(QStringLiteral("/liked"));
    EXPECT_EQ(history.entries().size(), 100);
    EXPECT_EQ(history.entries().first(), QStringLiteral("/album/2"));
    EXPECT_EQ(history.index(), 99);
}

TEST(NavigationHistory, BackAndForwardMoveTheIndexThenSendTheRouter) {
    NavigationHistory history;
    FakeRouter router;
    recordAll(history, {"A", "B", "C"});
    QList<int> indexWhenSent;
    const auto navigator = [&](const QString& location) {
        indexWhenSent << history.index();
        router.visits << location;
    };
    history.back(navigator);
    history.back(navigator);
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(router.visits, (QStringList{"B", "A"}));
    EXPECT_EQ(indexWhenSent, (QList<int>{1, 0}));  // published before the router moves
    EXPECT_FALSE(history.canGoBack());
    EXPECT_TRUE(history.canGoForward());

    history.record(QStringLiteral("A"));  // the router's report of the move
    EXPECT_EQ(history.entries(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(history.canGoForward());

    history.record(QStringLiteral("D"));  // a real visit drops what lay ahead
    EXPECT_EQ(history.entries(), (QStringList{"A", "D"}));
    EXPECT_EQ(history.index(), 1);
    EXPECT_FALSE(history.canGoForward());
}

TEST(NavigationHistory, GoingBackToTheStartThenElsewhereDropsTheRest) {
    NavigationHistory history;
    FakeRouter router;
    recordAll(history, {"/", "/library"});
    history.back(router.navigator());
    EXPECT_EQ(history.index(), 0);
    history.record(QStringLiteral("/"));
    EXPECT_EQ(history.entries(), (QStringList{"/", "/library"}));
    EXPECT_EQ(history.index(), 0);
    history.record(QStringLiteral("/search"));
    EXPECT_EQ(history.entries(), (QStringList{"/", "/search"}));
    EXPECT_EQ(history.index(), 1);
}

TEST(NavigationHistory, NothingHappensAtEitherEnd) {
    NavigationHistory history;
    FakeRouter router;
    QSignalSpy changed(&history, &NavigationHistory::changed);
    history.back(router.navigator());
    history.forward(router.navigator());
    recordAll(history, {"A", "B"});
    changed.clear();
    history.forward(router.navigator());
    history.back(router.navigator());
    history.back(router.navigator());
    EXPECT_EQ(router.visits, (QStringList{"A"}));
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(changed.count(), 1);
    history.record(QStringLiteral("A"));
    history.forward(router.navigator());
    history.record(QStringLiteral("B"));
    history.forward(router.navigator());
    EXPECT_EQ(router.visits, (QStringList{"A", "B"}));
}

// The target of a move is awaited once. It used to stay until a recording equal to it
// came, so after a redirect it swallowed a later real visit of that location.
TEST(NavigationHistory, TheNextRecordingAlwaysSettlesTheMoveTarget) {
    const struct {
        const char* name;
        QStringList before;  // recorded, then one Back
        QStringList after;   // recorded after the Back
        QStringList entries;
        int index;
    } cases[] = {
        {"the target itself adds nothing", {"A", "B", "C"}, {"B"}, {"A", "B", "C"}, 1},
        {"a redirect is recorded as a visit",
         {"A", "/dev/usb", "C"},
         {"/"},
         {"A", "/dev/usb", "/"},
         2},
        {"a later visit of the target after a redirect is recorded",
         {"A", "/dev/usb", "C"},
         {"/", "/dev/usb"},
         {"A", "/dev/usb", "/", "/dev/usb"},
         3},
        {"when the router never reports the move, later visits all count",
         {"A", "B", "C"},
         {"C", "B"},
         {"A", "B", "C", "B"},
         3},
    };
    for (const auto& c : cases) {
        NavigationHistory history;
        FakeRouter router;
        recordAll(history, c.before);
        history.back(router.navigator());
        recordAll(history, c.after);
        EXPECT_EQ(history.entries(), c.entries) << c.name;
        EXPECT_EQ(history.index(), c.index) << c.name;
    }
}

TEST(NavigationHistory, ReplacingTheCurrentEntryKeepsIndexAndForward) {
    NavigationHistory history;
    FakeRouter router;
    QSignalSpy changed(&history, &NavigationHistory::changed);
    history.replaceCurrent(QStringLiteral("/x"));
    EXPECT_TRUE(history.entries().isEmpty());
    EXPECT_EQ(changed.count(), 0);

    recordAll(history, {"/settings", "/settings/names", "/liked"});
    history.back(router.navigator());
    changed.clear();
    history.replaceCurrent(QStringLiteral("/settings/names"));  // already there
    EXPECT_EQ(changed.count(), 0);
    history.replaceCurrent(QStringLiteral("/settings/audio"));
    EXPECT_EQ(history.entries(), (QStringList{"/settings", "/settings/audio", "/liked"}));
    EXPECT_EQ(history.index(), 1);
    EXPECT_TRUE(history.canGoForward());
    EXPECT_EQ(history.currentText(), QStringLiteral("/settings/audio"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(NavigationHistory, TheInstalledNavigatorServesTheInvokables) {
    NavigationHistory history;
    recordAll(history, {"A", "B"});
    history.back();  // no navigator: nothing
    EXPECT_EQ(history.index(), 1);
    FakeRouter router;
    history.setNavigator(router.navigator());
    history.back();
    EXPECT_EQ(history.index(), 0);
    history.forward();
    EXPECT_EQ(router.visits, (QStringList{"A", "B"}));
}

TEST(SearchLocation, IsThePathSearchWithOrWithoutAQuery) {
    EXPECT_TRUE(isSearchLocation(QStringLiteral("/search")));
    EXPECT_TRUE(isSearchLocation(QStringLiteral("/search?q=a%20b")));
    EXPECT_FALSE(isSearchLocation(QStringLiteral("/search/album/x")));
    EXPECT_FALSE(isSearchLocation(QStringLiteral("/searching?q=a")));
    EXPECT_FALSE(isSearchLocation(QStringLiteral("/")));
}

}  // namespace
}  // namespace lumora::shell
