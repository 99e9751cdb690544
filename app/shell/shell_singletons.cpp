/*
 * Fetches the navigation objects for QML through the AppContext of the asking engine; the text
 * given with each type is the name under which QML knows it.
 */
#include "shell/shell_singletons.h"

#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

namespace lumora::shell {

AppRouter* appRouterSingleton(QQmlEngine* engine) {
    return ui::AppContext::singleton<AppRouter>(engine, "AppRouter");
}

NavigationHistory* navigationHistorySingleton(QQmlEngine* engine) {
    return ui::AppContext::singleton<NavigationHistory>(engine, "NavigationHistory");
}

TypedNavigation* typedNavigationSingleton(QQmlEngine* engine) {
    return ui::AppContext::singleton<TypedNavigation>(engine, "TypedNavigation");
}

}  // namespace lumora::shell
