/*
 * Registers the factories of the objects the shell's views share, and ties the current location to
 * the navigation history.
 */
#include "shell/shell_view_services.h"

#include "core/service_container.h"
#include "shell/key_filter.h"
#include "shell/navigation_history.h"
#include "shell/shell_styles.h"
#include "ui/context/current_location.h"
#include "ui/theme/theme.h"

namespace lumora::shell {

void declareShellViewServices(ServiceContainer& container) {
    container.declare<KeyFilter>([](ServiceContainer&) { return std::make_unique<KeyFilter>(); });
    container.declare<ShellStyles>(
        [](ServiceContainer& c) { return std::make_unique<ShellStyles>(c.get<ui::Theme>()); });
    container.declare<ui::CurrentLocation>([](ServiceContainer& c) {
        auto location = std::make_unique<ui::CurrentLocation>();
        NavigationHistory& history = c.get<NavigationHistory>();
        // Set once by hand, as the signal reports only later changes.
        location->set(history.currentText());
        // The location is the connection's context object, so the connection ends with it and the
        // lambda never uses a dead target.
        QObject::connect(
            &history, &NavigationHistory::changed, location.get(),
            [&history, target = location.get()] { target->set(history.currentText()); });
        return location;
    });
}

}  // namespace lumora::shell
