/*
 * Registers the factories of the navigation objects. Each factory fetches what it depends on from
 * the container: the typed navigation needs the router, and the router needs the history.
 */
#include "shell/shell_services.h"

#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/typed_navigation.h"

namespace lumora::shell {

void declareShellServices(ServiceContainer& container) {
    container.declare<NavigationHistory>(
        [](ServiceContainer&) { return std::make_unique<NavigationHistory>(); });
    container.declare<AppRouter>([](ServiceContainer& c) {
        AppRouter::DeveloperToolsReader developerTools;
        if (c.isDeclared<settings::SettingsState>()) {
            // Made before the router, so it outlives it.
            settings::DeveloperTools& tools = c.get<settings::SettingsState>().developerTools();
            // Reads the setting at each call instead of keeping a copy, so a later change is seen.
            // Without declared settings the reader stays an empty function.
            developerTools = [&tools] { return tools.value(); };
        }
        return std::make_unique<AppRouter>(c.get<NavigationHistory>(), std::move(developerTools));
    });
    container.declare<TypedNavigation>(
        [](ServiceContainer& c) { return std::make_unique<TypedNavigation>(c.get<AppRouter>()); });
}

}  // namespace lumora::shell
