// The navigation as QML sees it through the Lumora module: singletons from the
// engine's app context, route values, and a StackView kept in step with a branch by
// nothing but the router's two signals.
#include "core/app_logger.h"
#include "core/service_container.h"
#include "qml_harness.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/shell_services.h"
#include "ui/context/app_context.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::shell {
namespace {

// One branch's StackView: built from the branch's stack, then following the signals.
constexpr char kBranchView[] = R"(
import QtQuick
import QtQuick.Controls
import Lumora

StackView {
    id: view
    required property int branch
    width: 400; height: 300

    property QtObject router: AppRouter
    property string location: AppRouter.location
    property string shownPage: AppRouter.currentRoute.pageId
    property bool canGoBack: NavigationHistory.canGoBack
    property string current: NavigationHistory.current
    property int closedKey: 0

    Component {
        id: page
        Item {
            property pageRoute route
            objectName: "page-" + route.pageId
        }
    }

    function show(route) { push(page, {route: route}, StackView.Immediate) }

    Component.onCompleted: {
        for (const route of AppRouter.stack(branch))
            show(route)
    }

    Connections {
        target: AppRouter
        function onBranchStackChanged(branch, keptDepth, pushedRoutes) {
            if (branch !== view.branch)
                return
            if (keptDepth === 0)
                view.clear(StackView.Immediate)
            else
                view.pop(view.get(keptDepth - 1), StackView.Immediate)
            for (const route of pushedRoutes)
                view.show(route)
        }
        function onRouteUpdated(branch, depth, route) {
            if (branch === view.branch)
                view.get(depth).route = route
        }
        function onPushedPageClosed(key) { view.closedKey = key }
    }

    // What the test drives and reads.
    function openAlbum(id) { TypedNavigation.openAlbum(id) }
    function openFolder(path) { return TypedNavigation.openFolder(path) }
    function goTo(location) { AppRouter.go(location) }
    function pushTo(location) { return AppRouter.push(location) }
    function popPage() { AppRouter.pop() }
    function back() { NavigationHistory.back() }
    function prefix() { return TypedNavigation.currentTabPrefix() }
    function pageNames() {
        const names = []
        for (let i = 0; i < depth; ++i)
            names.push(get(i).objectName)
        return names.join(" > ")
    }
    function topRoute() {
        const route = currentItem.route
        return route.pageId + " " + route.component + " " + route.location + " id=" +
               (route.params.id || "") + " q=" + (route.query.q === undefined ? "-" : route.query.q) +
               " path=" + (route.query.path === undefined ? "-" : route.query.path) +
               " branch=" + route.branch
    }
}
)";

// Each test gets its own container joined to the harness's engine. The tests drive a kBranchView
// through its QML functions and read back its properties, so router, signals and StackView are
// checked together.
class ShellQml : public test::QmlTest {
protected:
    ShellQml() {
        declareShellServices(container);
        ui::AppContext::attach(qml.engine(), container);
    }
    // The destructor's body runs before the members and the base class go, so the entries are
    // released while the container and the harness's engine still exist.
    ~ShellQml() override { container.releaseAll(); }

    // The branch goes in as an initial property because the QML marks it required. The cast gives
    // null when no item was made, so callers assert on the result before using it.
    QQuickItem* branchView(int branch) {
        return qobject_cast<QQuickItem*>(
            qml.loadText(kBranchView, {{QStringLiteral("branch"), branch}}));
    }

    // Calls a function of the view's QML with up to one argument.
    static QVariant call(QObject* view, const char* function, const QVariant& arg = {}) {
        // Untyped QML functions take and return QVariant in the meta-object system, hence the
        // types in both calls. An invalid arg selects the call without arguments, so an invalid
        // QVariant cannot itself be passed on.
        QVariant result;
        const bool called =
            arg.isValid()
                ? QMetaObject::invokeMethod(view, function, Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QVariant, arg))
                : QMetaObject::invokeMethod(view, function, Q_RETURN_ARG(QVariant, result));
        // ASSERT_TRUE would not compile here, since it returns nothing from a function that must
        // return a value. After a failed call the result stays invalid and text() turns it into an
        // empty string; this check tells that apart from a truly empty answer.
        EXPECT_TRUE(called) << function;
        return result;
    }

    static QString text(QObject* view, const char* function) {
        return call(view, function).toString();
    }

    ServiceContainer container;
};

TEST_F(ShellQml, SingletonsAreTheContainersEntriesAndRoutesAreValues) {
    QObject* view = branchView(0);
    ASSERT_NE(view, nullptr);
    // Compares addresses: QML must see the very router the container holds, not a second one made
    // by the engine.
    EXPECT_EQ(view->property("router").value<QObject*>(), &container.get<AppRouter>());
    EXPECT_EQ(view->property("location").toString(), QStringLiteral("/"));
    EXPECT_EQ(view->property("shownPage").toString(), QStringLiteral("home"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-home"));

    // The space shows both forms of an id: the location carries it encoded as "al%201", while
    // route.params.id reads "al 1". In topRoute a "-" stands for a query key that is undefined, as
    // q and path are here.
    call(view, "openAlbum", QStringLiteral("al 1"));
    EXPECT_EQ(view->property("location").toString(), QStringLiteral("/album/al%201"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-home > page-album"));
    EXPECT_EQ(text(view, "topRoute"),
              QStringLiteral("album AlbumPage /album/al%201 id=al 1 q=- path=- branch=0"));

    // Recording waits for the event loop, so events run after each move; otherwise the album page
    // might not have its own entry for back() to return to.
    QCoreApplication::processEvents();  // the router's recording
    call(view, "goTo", QStringLiteral("/liked"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->property("canGoBack").toBool());
    EXPECT_EQ(view->property("current").toString(), QStringLiteral("/liked"));
    call(view, "back");
    EXPECT_EQ(view->property("location").toString(), QStringLiteral("/album/al%201"));
    // Going back must restore the branch's pages as well as the location: the album stands on home
    // again, with neither lost or doubled.
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-home > page-album"));
}

TEST_F(ShellQml, AStackViewFollowsItsBranchByTheTwoSignals) {
    QObject* view = branchView(1);
    ASSERT_NE(view, nullptr);
    // AppRouter.stack(1) is empty at this point, so the loop in Component.onCompleted pushes
    // nothing.
    EXPECT_EQ(text(view, "pageNames"), QString());  // the search branch was never shown

    call(view, "goTo", QStringLiteral("/search?q=a"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search"));
    // Kept to compare addresses later: an equal pointer shows that the page item was retained,
    // where a rebuilt page would only have the same name.
    QObject* searchPage = view->property("currentItem").value<QObject*>();
    EXPECT_EQ(text(view, "topRoute"),
              QStringLiteral("search SearchPage /search?q=a id= q=a path=- branch=1"));
    EXPECT_EQ(text(view, "prefix"), QStringLiteral("/search"));

    // Only the query differs, so the route is replaced in the existing item through
    // onRouteUpdated. The encoded "a%20b" arrives in route.query.q as "a b".
    call(view, "goTo", QStringLiteral("/search?q=a%20b"));  // typing: the page stays
    EXPECT_EQ(view->property("currentItem").value<QObject*>(), searchPage);
    EXPECT_EQ(text(view, "topRoute"),
              QStringLiteral("search SearchPage /search?q=a%20b id= q=a b path=- branch=1"));

    // The album opens on top of the search page because branch 1 is the current one; the same call
    // in the test above landed on branch 0.
    call(view, "openAlbum", QStringLiteral("x"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search > page-album"));
    const int key = call(view, "pushTo", QStringLiteral("/search/artist/y")).toInt();
    // closedKey starts at 0, so a positive key makes the later comparison prove that
    // onPushedPageClosed really ran with this page's key.
    EXPECT_GT(key, 0);
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search > page-album > page-artist"));
    call(view, "popPage");
    EXPECT_EQ(view->property("closedKey").toInt(), key);
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search > page-album"));

    // The branch's root is kept and the album above it popped, so the first search page is on top
    // again. Its q is now empty yet defined, so topRoute prints "q=" and not "q=-".
    call(view, "goTo", QStringLiteral("/search"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search"));
    EXPECT_EQ(view->property("currentItem").value<QObject*>(), searchPage);
    EXPECT_EQ(text(view, "topRoute"),
              QStringLiteral("search SearchPage /search id= q= path=- branch=1"));

    // Another branch leaves this view as it is.
    call(view, "openFolder", QStringLiteral("/m"));
    EXPECT_EQ(text(view, "pageNames"), QStringLiteral("page-search"));
    // shownPage is bound to the router's current route, not to this view's top page, so it turns
    // to folder while the stack stays at page-search.
    EXPECT_EQ(view->property("shownPage").toString(), QStringLiteral("folder"));
}

TEST_F(ShellQml, TheEngineNeverDeletesTheSingletons) {
    // A QPointer becomes null when its object is destroyed, so it can be tested after the engine
    // has gone without touching a dangling pointer.
    QPointer<AppRouter> router = &container.get<AppRouter>();
    QPointer<NavigationHistory> history = &container.get<NavigationHistory>();
    {
        QQmlEngine engine;
        ui::AppContext::attach(engine, container);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Lumora
            QtObject {
                property string location: AppRouter.location
                property bool back: NavigationHistory.canGoBack
                property string prefix: TypedNavigation.currentTabPrefix()
            })",
                          QUrl(QStringLiteral("qrc:/test/Singletons.qml")));
        // Declared last in the block, the object is destroyed first, then the component, then the
        // engine.
        std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        EXPECT_EQ(object->property("location").toString(), QStringLiteral("/"));
    }
    // An engine deletes the singleton instances it owns when it is destroyed; these belong to the
    // container and must outlive it.
    EXPECT_FALSE(router.isNull());
    EXPECT_FALSE(history.isNull());
}

TEST(ShellQmlSingletons, AMissingEntryIsLoggedAndNeverThrowsIntoQml) {
    QStringList logged;
    appLogger().setSink([&](const AppLogger::Entry& e) { logged << e.message; });
    ServiceContainer empty;  // nothing declared: the container would throw
    QQmlEngine engine;
    ui::AppContext::attach(engine, empty);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Lumora\nQtObject { property QtObject r: AppRouter }",
                      QUrl(QStringLiteral("qrc:/test/Missing.qml")));
    std::unique_ptr<QObject> object(component.create());
    // The sink holds a reference to the local list, so it is removed before the list goes out of
    // scope.
    appLogger().setSink({});
    // Either outcome passes: no object was created, or one whose property r is null.
    EXPECT_EQ(object ? object->property("r").value<QObject*>() : nullptr, nullptr);
    // Comparing the whole list demands exactly one message, so silence, a repeat or an extra entry
    // fails.
    EXPECT_EQ(logged, QStringList{QStringLiteral("QML singleton unavailable")});
}

}  // namespace
}  // namespace lumora::shell
