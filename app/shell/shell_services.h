#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::shell {

// Declares navigationHistoryProvider (NavigationHistory), appRouterProvider (AppRouter,
// reading developer tools from the settings state when that is declared, else never
// on) and the TypedNavigation over that router.
void declareShellServices(ServiceContainer& container);

}  // namespace lumora::shell
