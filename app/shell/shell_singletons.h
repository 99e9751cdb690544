#pragma once

// The container's navigation entries as QML singletons of an engine: taken from the
// engine's AppContext and kept in C++ hands (the engine never deletes them). nullptr,
// with an error logged, when the engine has no context or the entry cannot be made,
// which is a start-up mistake; QML then reports the singleton as unavailable.

class QQmlEngine;

namespace lumora::shell {

class AppRouter;
class NavigationHistory;
class TypedNavigation;

AppRouter* appRouterSingleton(QQmlEngine* engine);
NavigationHistory* navigationHistorySingleton(QQmlEngine* engine);
TypedNavigation* typedNavigationSingleton(QQmlEngine* engine);

}  // namespace lumora::shell
