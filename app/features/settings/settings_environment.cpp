/*
 * Works out once whether a library scanner is declared, then keeps the developer tools value in
 * step with its switch.
 */
#include "features/settings/settings_environment.h"

#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/library_scanner.h"

namespace lumora::settings_views {

SettingsEnvironment::SettingsEnvironment(ServiceContainer& services, QObject* parent)
    : QObject(parent) {
    settings::DeveloperTools& tools = services.get<settings::SettingsState>().developerTools();
    env_ = settings::settingsEnvOf(services.isDeclared<LibraryScanner>(), tools.value());
    connect(&tools, &settings::DeveloperTools::changed, this, [this, &tools] {
        // Listeners rebuild lists on changed, so a signal that brings the same value is dropped
        // here.
        if (env_.developerTools == tools.value())
            return;
        env_.developerTools = tools.value();
        emit changed();
    });
}

}  // namespace lumora::settings_views
