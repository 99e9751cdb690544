/*
 * Drives the router through go, push, pop and switchBranch and checks the page stacks, the order
 * of its signals, the completions of pushed pages and the entries it leaves in the history. Each
 * of the four branches keeps its own stack, and a page outside the shell covers them without
 * changing them. Stacks and signals are updated within the call, whereas recording in the history
 * waits for the event loop, so the history tests call settle() before they look. The two large
 * table tests build a fresh router for each row; the others share the fixture's router.
 */
#include "shell/app_router.h"

#include "print_qt.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::shell {
namespace {

// The signal carries its routes as QVariants, so each one is unwrapped before its location can be
// read.
QString routesText(const QVariantList& routes) {
    QStringList locations;
    for (const QVariant& v : routes)
        locations << v.value<PageRoute>().location;
    return locations.join(QStringLiteral(", "));
}

// Lists the stack from the root up to the top page, as in "/ > /album/x". A branch that has not
// been opened has no routes and gives an empty text.
QString stackText(const AppRouter& router, int branch) {
    QStringList locations;
    for (const PageRoute& route : router.stackOf(branch))
        locations << route.location;
    return locations.join(QStringLiteral(" > "));
}

// Writes down what the router tells its views, in order.
class RouterLog {
public:
    // The lambdas hold this object's address and have no context object, so the connections last
    // as long as the router. Keep the log in place and alive while the router navigates.
    explicit RouterLog(AppRouter& router) {
        // kept is how many routes at the bottom of the stack stay, and pushed is what now lies
        // above them. With "/ > /album/x", going to /artist/y keeps 1 and pushes [/artist/y]; a
        // pop keeps all but the top and pushes nothing.
        QObject::connect(&router, &AppRouter::branchStackChanged,
                         [this](int branch, int kept, const QVariantList& pushed) {
                             lines << QStringLiteral("stack %1 kept %2 [%3]")
                                          .arg(branch)
                                          .arg(kept)
                                          .arg(routesText(pushed));
                         });
        // Sent when a route stays in its stack but its query changes, so a view can update in
        // place. The depth counts from 0 at the root: "update 2@1" is the page directly above the
        // root of branch 2.
        QObject::connect(
            &router, &AppRouter::routeUpdated,
            [this](int branch, int depth, const PageRoute& route) {
                lines
                    << QStringLiteral("update %1@%2 %3").arg(branch).arg(depth).arg(route.location);
            });
        // These three signals carry no arguments that are used here, so the log reads the router
        // while the signal runs. That also checks that the router's state is already the new one
        // when its views are told.
        QObject::connect(&router, &AppRouter::currentBranchChanged, [this, &router] {
            lines << QStringLiteral("branch %1").arg(router.currentBranch());
        });
        QObject::connect(&router, &AppRouter::outsideChanged, [this, &router] {
            // A dash stands for the shell being shown again; otherwise the line names the page
            // that covers it.
            lines << QStringLiteral("outside ") +
                         (router.shellShown() ? QStringLiteral("-") : router.outsideRoute().pageId);
        });
        QObject::connect(&router, &AppRouter::locationChanged, [this, &router] {
            lines << QStringLiteral("location ") + router.location();
        });
        // Logs the key of a page that left its stack, whether push or go had opened it.
        QObject::connect(&router, &AppRouter::pushedPageClosed,
                         [this](int key) { lines << QStringLiteral("closed %1").arg(key); });
    }

    QStringList lines;
};

// Runs "go L", "push L", "pop", "switch N" or "switch N initial".
void run(AppRouter& router, const QString& step) {
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    // Takes everything after the first space, so a location may itself contain spaces: "go
    // /album/al 1" passes on "/album/al 1". For "switch 2 initial" the rest is "2 initial", which
    // gives branch 2 and sets the flag.
    const QString rest = step.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("go"))
        router.go(rest);
    else if (verb == QLatin1String("push"))
        router.push(rest);
    else if (verb == QLatin1String("pop"))
        router.pop();
    else if (verb == QLatin1String("switch"))
        router.switchBranch(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                            rest.contains(QLatin1String("initial")));
    else
        ADD_FAILURE() << "unknown step " << step.toStdString();
}

// The order of the members matters. The router refers to the history and its reader uses the two
// developer fields, so all of them are declared before it and outlive it.
class AppRouterTest : public ::testing::Test {
protected:
    // Delivers the posted calls, among them the router's recording in the history. It needs an
    // application object to exist.
    void settle() { QCoreApplication::processEvents(); }

    NavigationHistory history;
    bool developerTools = false;
    // Counts the calls of the reader, so a test can tell when the router asked and not just what
    // it was told.
    int developerReads = 0;
    // The reader looks at the field on each call, so a test can flip developerTools without
    // building a new router.
    std::unique_ptr<AppRouter> router = std::make_unique<AppRouter>(history, [this] {
        ++developerReads;
        return developerTools;
    });
};

// Each row runs its steps on a new router and compares what the last step signalled with the state
// it left. Going to a location builds the root and ancestors the branch lacks and keeps the common
// part: /settings/audio/eq gives three routes. Pushing adds the page alone on what is there, so
// the same location over /settings/names gives no /settings/audio between them. A location outside
// the table covers the shell and leaves the stacks as they were.
TEST_F(AppRouterTest, NavigationsLeaveTheStacksTheyImplyAndTellTheViewsTheDifference) {
    const struct {
        const char* name;
        QStringList steps;
        // Within a step the order is stack, update, branch, outside, location, closed; signals
        // with nothing to report are left out. A view thus has its new stack before its branch is
        // shown, and a closed page is reported once the location is settled.
        QStringList last;  // what the views hear during the last step
        // One text for each branch in tab order, so a row needs kTabCount of them. Empty means the
        // branch has not been opened and has no root yet, which is why the first visit reports
        // "kept 0".
        QStringList stacks;
        int branch;
        const char* location;
    } cases[] = {
        {"start", {}, {}, {"/", "", "", ""}, 0, "/"},
        {"go to a page of the branch shown",
         {"go /album/x"},
         {"stack 0 kept 1 [/album/x]", "location /album/x"},
         {"/ > /album/x", "", "", ""},
         0,
         "/album/x"},
        {"go to another branch builds its root, ancestors and page",
         {"go /search/album/x"},
         {"stack 1 kept 0 [/search, /search/album/x]", "branch 1", "location /search/album/x"},
         {"/", "/search > /search/album/x", "", ""},
         1,
         "/search/album/x"},
        {"go replaces the pages above the common part",
         {"go /album/x", "go /artist/y"},
         {"stack 0 kept 1 [/artist/y]", "location /artist/y", "closed 2"},
         {"/ > /artist/y", "", "", ""},
         0,
         "/artist/y"},
        {"go to the same location changes nothing",
         {"go /album/x", "go /album/x"},
         {},
         {"/ > /album/x", "", "", ""},
         0,
         "/album/x"},
        {"a new search query updates the search root in place",
         {"go /search?q=a", "go /search?q=ab"},
         {"update 1@0 /search?q=ab", "location /search?q=ab"},
         {"/", "/search?q=ab", "", ""},
         1,
         "/search?q=ab"},
        {"the search root keeps its page and query when an album opens over it",
         {"go /search?q=a", "go /search/album/1"},
         {"stack 1 kept 1 [/search/album/1]", "location /search/album/1"},
         {"/", "/search?q=a > /search/album/1", "", ""},
         1,
         "/search/album/1"},
        {"the search root named again takes the location's query",
         {"go /search?q=a", "go /search/album/1", "go /search"},
         {"stack 1 kept 1 []", "update 1@0 /search", "location /search", "closed 3"},
         {"/", "/search", "", ""},
         1,
         "/search"},
        {"another folder is the same page with a new query",
         {"push /library/folder?path=a", "push /library/folder?path=a%2Fb",
          "go /library/folder?path=c"},
         {"stack 2 kept 2 []", "update 2@1 /library/folder?path=c",
          "location /library/folder?path=c", "closed 4"},
         {"/", "", "/library > /library/folder?path=c", ""},
         2,
         "/library/folder?path=c"},
        {"the settings branch opens at the product page",
         {"switch 3"},
         {"stack 3 kept 0 [/lum]", "branch 3", "location /lum"},
         {"/", "", "", "/lum"},
         3,
         "/lum"},
        {"a settings location replaces the product page",
         {"switch 3", "go /settings/audio/eq"},
         {"stack 3 kept 0 [/settings, /settings/audio, /settings/audio/eq]",
          "location /settings/audio/eq", "closed 2"},
         {"/", "", "", "/settings > /settings/audio > /settings/audio/eq"},
         3,
         "/settings/audio/eq"},
        {"switching shows a branch with the stack it kept",
         {"go /library/album/a", "go /liked", "switch 2"},
         {"branch 2", "location /library/album/a"},
         {"/ > /liked", "", "/library > /library/album/a", ""},
         2,
         "/library/album/a"},
        {"switching to the branch shown changes nothing",
         {"go /album/a", "switch 0"},
         {},
         {"/ > /album/a", "", "", ""},
         0,
         "/album/a"},
        {"switching to a branch's first location drops its pages",
         {"go /library/album/a", "go /", "switch 2 initial"},
         {"stack 2 kept 1 []", "branch 2", "location /library", "closed 3"},
         {"/", "", "/library", ""},
         2,
         "/library"},
        {"push puts the page alone on top of its branch",
         {"go /settings/names", "go /", "push /settings/audio/eq"},
         {"stack 3 kept 2 [/settings/audio/eq]", "branch 3", "location /settings/audio/eq"},
         {"/", "", "", "/settings > /settings/names > /settings/audio/eq"},
         3,
         "/settings/audio/eq"},
        {"push onto a branch never shown starts from its first location",
         {"push /settings/audio/eq"},
         {"stack 3 kept 0 [/lum, /settings/audio/eq]", "branch 3", "location /settings/audio/eq"},
         {"/", "", "", "/lum > /settings/audio/eq"},
         3,
         "/settings/audio/eq"},
        {"push keeps a query on the page below",
         {"go /search?q=a", "push /search/album/1"},
         {"stack 1 kept 1 [/search/album/1]", "location /search/album/1"},
         {"/", "/search?q=a > /search/album/1", "", ""},
         1,
         "/search/album/1"},
        {"pop closes the top page",
         {"push /album/a", "push /album/b", "pop"},
         {"stack 0 kept 2 []", "location /album/a", "closed 3"},
         {"/ > /album/a", "", "", ""},
         0,
         "/album/a"},
        {"pop never closes a root",
         {"go /library", "pop"},
         {},
         {"/", "", "/library", ""},
         2,
         "/library"},
        {"an unmatched location shows the not-found page outside the shell",
         {"go /album/a", "go /folder"},
         {"outside notFound", "location /folder"},
         {"/ > /album/a", "", "", ""},
         0,
         "/folder"},
        {"eq directly under settings is not found",
         {"go /settings/eq"},
         {"outside notFound", "location /settings/eq"},
         {"/", "", "", ""},
         0,
         "/settings/eq"},
        {"a shell location after the not-found page shows the shell",
         {"go /folder", "go /library"},
         {"stack 2 kept 0 [/library]", "branch 2", "outside -", "location /library", "closed 2"},
         {"/", "", "/library", ""},
         2,
         "/library"},
        {"switching back from the not-found page",
         {"go /album/a", "go /nowhere", "switch 0"},
         {"outside -", "location /album/a", "closed 3"},
         {"/ > /album/a", "", "", ""},
         0,
         "/album/a"},
        {"pop closes the page outside the shell",
         {"go /library", "go /nowhere", "pop"},
         {"outside -", "location /library", "closed 3"},
         {"/", "", "/library", ""},
         2,
         "/library"},
        {"a developer page without developer tools goes to the start",
         {"go /library", "go /dev/usb"},
         {"branch 0", "location /"},
         {"/", "", "/library", ""},
         0,
         "/"},
        {"a pushed developer page without developer tools goes to the start too",
         {"go /album/a", "push /dev/playback-log"},
         {"stack 0 kept 1 []", "location /", "closed 2"},
         {"/", "", "", ""},
         0,
         "/"},
        {"encoded parameters and queries are written canonically",
         {"go /album/al 1", "go /search?q=a b"},
         {"stack 1 kept 0 [/search?q=a%20b]", "branch 1", "location /search?q=a%20b"},
         {"/ > /album/al%201", "/search?q=a%20b", "", ""},
         1,
         "/search?q=a%20b"},
    };
    for (const auto& c : cases) {
        // A new router starts its keys again, which makes the numbers after "closed" predictable.
        // The start page has key 1, so the first page opened on it has key 2. In the folder row
        // the library root is 2 and the folders are 3 and 4; going to path=c reuses the lower
        // folder and closes 4.
        NavigationHistory caseHistory;
        AppRouter caseRouter(caseHistory);
        // Attached after construction, so the row without steps expects an empty log.
        RouterLog log(caseRouter);
        for (const QString& step : c.steps) {
            // Drops what earlier steps reported; they only prepare the state for the last one.
            log.lines.clear();
            run(caseRouter, step);
        }
        // Compares the whole list, so an extra, missing or reordered signal fails the row.
        EXPECT_EQ(log.lines, c.last) << c.name;
        // Checks the branches in the background as well: a step must not disturb a stack it isn't
        // meant to touch.
        for (int b = 0; b < kTabCount; ++b)
            EXPECT_EQ(stackText(caseRouter, b), c.stacks[b]) << c.name << ", branch " << b;
        EXPECT_EQ(caseRouter.currentBranch(), c.branch) << c.name;
        EXPECT_EQ(caseRouter.location(), QLatin1String(c.location)) << c.name;
    }
}

TEST_F(AppRouterTest, PagesCarryWhatTheirViewsShow) {
    router->go(QStringLiteral("/library/folder?path=%2Fmusic%2Fa%20b"));
    // A copy, kept to be compared with the stack after the router has moved on.
    const PageRoute folder = router->currentRoute();
    EXPECT_EQ(folder.pageId, QStringLiteral("folder"));
    EXPECT_EQ(folder.component, QStringLiteral("FolderPage"));
    EXPECT_EQ(folder.path, QStringLiteral("/library/folder"));
    // The query holds decoded values, while the location keeps the encoded text; path is the part
    // without the query.
    EXPECT_EQ(folder.query.value(QStringLiteral("path")).toString(), QStringLiteral("/music/a b"));
    EXPECT_EQ(folder.branch, 2);
    EXPECT_TRUE(router->shellShown());
    EXPECT_FALSE(router->outsideRoute().valid());
    EXPECT_TRUE(router->canPop());

    router->go(QStringLiteral("/search"));
    // The search page gets a q entry even if its location has no query. Were the key missing,
    // value() would give an invalid QVariant, which differs from one holding an empty string.
    EXPECT_EQ(router->currentRoute().query.value(QStringLiteral("q")), QVariant(QString()));
    // The search root is alone in its branch, so there is nothing to close.
    EXPECT_FALSE(router->canPop());

    // Branch 2 is no longer shown but keeps its root and folder page, and the folder route still
    // equals the copy taken above.
    const QVariantList stack = router->stack(2);
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack[1].value<PageRoute>(), folder);
    // An index beyond the branches gives an empty list, not a failure.
    EXPECT_TRUE(router->stack(7).isEmpty());
    // Known before the branch has been opened; it is the location a first switch or push builds
    // on.
    EXPECT_EQ(router->initialLocation(3), QStringLiteral("/lum"));

    router->go(QStringLiteral("/lum/stats/artists"));
    EXPECT_EQ(router->currentRoute().component, QStringLiteral("StatsSeeAllPage"));
    EXPECT_EQ(router->currentRoute().pageId, QStringLiteral("stats.artists"));

    router->go(QStringLiteral("/nowhere?q=1"));
    EXPECT_FALSE(router->shellShown());
    EXPECT_EQ(router->outsideRoute().component, QStringLiteral("NotFoundPage"));
    // A page outside the shell belongs to no branch, which -1 marks. currentRoute() then returns
    // this page and not the top of the branch underneath.
    EXPECT_EQ(router->outsideRoute().branch, -1);
    EXPECT_EQ(router->currentRoute(), router->outsideRoute());
    EXPECT_EQ(router->currentBranch(), 3);  // kept underneath
    // The covering page can be closed, even when the branch underneath is at its root.
    EXPECT_TRUE(router->canPop());
}

TEST_F(AppRouterTest, TheDeveloperGuardReadsTheSwitchAtEachNavigation) {
    router->go(QStringLiteral("/library"));
    EXPECT_EQ(developerReads, 0);  // only developer pages ask

    router->go(QStringLiteral("/dev/playback-log"));
    // The refused page isn't shown at all; the router lands on the start location instead, so the
    // shell stays visible.
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    EXPECT_TRUE(router->shellShown());
    EXPECT_EQ(developerReads, 1);

    developerTools = true;
    router->go(QStringLiteral("/dev/playback-log"));
    EXPECT_FALSE(router->shellShown());
    EXPECT_EQ(router->outsideRoute().pageId, QStringLiteral("dev.playback-log"));
    EXPECT_EQ(router->outsideRoute().component, QStringLiteral("PlaybackLogPage"));
    EXPECT_EQ(router->location(), QStringLiteral("/dev/playback-log"));

    developerTools = false;  // a page already shown stays
    // Reading the location doesn't run the guard again, and turning the switch off sends no one
    // away. The next developer navigation is the one that is refused.
    EXPECT_EQ(router->location(), QStringLiteral("/dev/playback-log"));
    router->go(QStringLiteral("/dev/tokens"));
    EXPECT_TRUE(router->shellShown());
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    // One read for each of the three developer navigations above, and none for the location checks
    // between them.
    EXPECT_EQ(developerReads, 3);

    // Without a reader developer tools are off.
    NavigationHistory otherHistory;
    // Built without a reader, which must count as a refusal and not as permission.
    AppRouter plain(otherHistory);
    plain.go(QStringLiteral("/dev/usb"));
    EXPECT_EQ(plain.location(), QStringLiteral("/"));
}

// A completion is tied to its page being in a stack, not to being visible. Covering it or showing
// another branch doesn't complete it; popping it, replacing it or cutting the stack below it does.
// Going to the same page with another query updates it in place, so the folder row stays open.
TEST_F(AppRouterTest, APushedPageCompletesWhenItLeavesItsStack) {
    const struct {
        const char* name;
        const char* pushed;
        QStringList after;
        bool completed;
    } cases[] = {
        {"popped", "/album/a", {"pop"}, true},
        {"replaced by a go", "/album/a", {"go /artist/b"}, true},
        {"replaced by the branch's first location", "/library/album/a", {"switch 2 initial"}, true},
        {"another page pushed over it", "/album/a", {"push /album/b"}, false},
        {"popped after the page over it", "/album/a", {"push /album/b", "pop", "pop"}, true},
        {"another branch shown", "/album/a", {"go /library/album/b", "switch 3"}, false},
        {"the same location gone to again", "/album/a", {"go /album/a"}, false},
        {"the folder page going to another folder",
         "/library/folder?path=a",
         {"go /library/folder?path=b"},
         false},
        {"a page outside the shell left", "/nowhere", {"switch 0"}, true},
        {"a page outside the shell replaced", "/nowhere", {"go /elsewhere"}, true},
        {"a page outside the shell left for a shell page", "/nowhere", {"go /album/x"}, true},
    };
    for (const auto& c : cases) {
        NavigationHistory caseHistory;
        AppRouter caseRouter(caseHistory);
        int completions = 0;
        // The key identifies this page in pushedPageClosed, and a positive value means that a page
        // was opened.
        const int key = caseRouter.push(QLatin1String(c.pushed), [&completions] { ++completions; });
        EXPECT_GT(key, 0) << c.name;
        // Attached after the push, so it hears just the closings caused by the steps that follow.
        QSignalSpy closed(&caseRouter, &AppRouter::pushedPageClosed);
        for (const QString& step : c.after)
            run(caseRouter, step);
        // Counts instead of using a flag, so a completion that ran twice would fail too.
        EXPECT_EQ(completions, c.completed ? 1 : 0) << c.name;
        // Searches for this page's key because other pages may close in the same row: in the
        // double pop, the page on top closes first with its own key.
        const bool keyClosed = std::any_of(closed.begin(), closed.end(), [key](const auto& args) {
            return args.at(0).toInt() == key;
        });
        EXPECT_EQ(keyClosed, c.completed) << c.name;
    }
}

// The completion must find the new location in place and be free to navigate. Going to /liked
// removes the album, the completion sees /liked and goes to /library, and that inner call decides
// the final location.
TEST_F(AppRouterTest, ACompletionRunsOnceTheRouterIsSettled) {
    QString seen;
    router->push(QStringLiteral("/album/a"), [&] {
        seen = router->location();
        router->go(QStringLiteral("/library"));  // may navigate again
    });
    router->go(QStringLiteral("/liked"));
    EXPECT_EQ(seen, QStringLiteral("/liked"));
    EXPECT_EQ(router->location(), QStringLiteral("/library"));
    // The inner navigation went to branch 2, so branch 0 keeps the stack that the outer one gave
    // it.
    EXPECT_EQ(stackText(*router, 0), QStringLiteral("/ > /liked"));
}

TEST_F(AppRouterTest, APushThatOpensNothingCompletesAtOnce) {
    int completions = 0;
    // The guard turns the push away, so there is no page to wait for. The key is 0 and the
    // completion runs inside the call; otherwise a caller waiting for it would wait forever.
    EXPECT_EQ(router->push(QStringLiteral("/dev/usb"), [&] { ++completions; }), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(router->location(), QStringLiteral("/"));
}

TEST_F(AppRouterTest, CompletionsDoNotRunWhenTheRouterGoes) {
    int completions = 0;
    router->push(QStringLiteral("/album/a"), [&] { ++completions; });
    // Destroys the router while the album page is open. Its completion is dropped, so callbacks
    // don't run against objects that may be going away as well.
    router.reset();
    EXPECT_EQ(completions, 0);
}

TEST_F(AppRouterTest, EachNavigationIsRecordedOnceByAQueuedCall) {
    EXPECT_TRUE(history.entries().isEmpty());  // not before the router's first task ends
    settle();
    // The start location is a visit too, recorded without any navigation call.
    EXPECT_EQ(history.entries(), QStringList{"/"});

    router->go(QStringLiteral("/search?q=a b"));
    // The router has moved, but its recording is still queued; an immediate one would show up
    // here.
    EXPECT_EQ(history.entries(), QStringList{"/"});
    settle();
    // Holds the canonical location, with the space as %20, and not the text passed to go.
    EXPECT_EQ(history.entries(), (QStringList{"/", "/search?q=a%20b"}));

    // A push into another branch is one navigation: the settings branch's own
    // location is never recorded on the way.
    router->push(QStringLiteral("/settings/audio/eq"));
    settle();
    EXPECT_EQ(history.entries(), (QStringList{"/", "/search?q=a%20b", "/settings/audio/eq"}));

    router->go(QStringLiteral("/dev/usb"));  // redirected: the landing place is recorded
    settle();
    // The refused /dev/usb leaves no entry of its own, so Back can't lead to it.
    EXPECT_EQ(history.entries().last(), QStringLiteral("/"));

    router->go(QStringLiteral("/nowhere?x=%41"));
    settle();
    // Unmatched locations are recorded as well, in canonical form: %41 is a plain "A" and needs no
    // escape.
    EXPECT_EQ(history.entries().last(), QStringLiteral("/nowhere?x=A"));
}

TEST_F(AppRouterTest, BackAndForwardAcrossBranchesKeepTheirPlace) {
    // Records the start location first, which gives it index 0.
    settle();
    for (const char* location : {"/library/album/a", "/search?q=x", "/lum/stats"}) {
        router->go(QLatin1String(location));
        // Lets the queued recording run before the next go, so that each location gets its own
        // entry.
        settle();
    }
    const QStringList visited{"/", "/library/album/a", "/search?q=x", "/lum/stats"};
    ASSERT_EQ(history.entries(), visited);

    history.back();
    // Two moves in one turn take the index from 3 to 1. After settling, the router is at
    // /library/album/a in branch 2, and the three entries of the later checks are still ahead or
    // behind in place.
    history.back();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/library/album/a"));
    EXPECT_EQ(router->currentBranch(), 2);
    EXPECT_EQ(history.index(), 1);

    // Forward into another branch: one recording, which settles the move and leaves
    // the next Forward possible.
    history.forward();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/search?q=x"));
    // Moving through the history also makes the router navigate, yet recording that location must
    // not add an entry or cut off the ones after it. Otherwise /lum/stats would be gone and the
    // second Forward impossible.
    EXPECT_EQ(history.entries(), visited);
    EXPECT_EQ(history.index(), 2);
    EXPECT_TRUE(history.canGoForward());

    history.forward();
    settle();
    EXPECT_EQ(router->currentBranch(), 3);
    EXPECT_EQ(history.entries(), visited);
    EXPECT_EQ(history.index(), 3);

    // A Back move and a cross-branch push in one turn: the push is the real visit.
    history.back();
    // Runs before the Back move's recording is delivered. Back goes from index 3 to 2, and the
    // push is then recorded after /search?q=x, replacing /lum/stats, which lay ahead.
    router->push(QStringLiteral("/settings/names"));
    settle();
    EXPECT_EQ(history.entries(),
              (QStringList{"/", "/library/album/a", "/search?q=x", "/settings/names"}));
    // The new visit is the last entry, so there is nothing left to go forward to.
    EXPECT_FALSE(history.canGoForward());
}

TEST_F(AppRouterTest, ARecordingQueuedBeforeTheRouterGoesIsSkipped) {
    router->go(QStringLiteral("/library"));
    // The recordings of the start and of /library are still queued here. Handling events
    // afterwards must neither touch the destroyed router nor add an entry.
    router.reset();
    settle();
    EXPECT_TRUE(history.entries().isEmpty());
    // The history outlives the router and still takes entries directly; two of them put the index
    // at 1.
    history.record(QStringLiteral("/a"));
    history.record(QStringLiteral("/b"));
    history.back();  // the navigator went with the router
    // With no navigator to carry out the move, Back leaves the index where it was.
    EXPECT_EQ(history.index(), 1);
}

}  // namespace
}  // namespace lumora::shell
