/*
 * Registers factories for the desktop settings, the clocks and the theme, each fetching what it
 * depends on from the container when it runs.
 */
#include "ui/theme/theme_services.h"

#include "audio/player/clock.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_state.h"
#include "ui/context/frame_clock.h"
#include "ui/theme/theme.h"

#include <QDBusConnection>

namespace lumora::ui {

void declareThemeServices(ServiceContainer& container, ThemeServicesOptions options) {
    // The options are captured by value because the factory runs on first use, after this call has
    // returned. With followPortal off, waitForPortal has no effect.
    container.declare<DesktopSettings>([options](ServiceContainer&) {
        auto desktop = std::make_unique<DesktopSettings>();
        if (options.followPortal) {
            desktop->followPortal(QDBusConnection::sessionBus(), options.portalTimeout);
            if (options.waitForPortal)
                desktop->waitForPortal();
        }
        return desktop;
    });
    // Checked during this call, not at first use: a caller's own clock must be declared before it
    // to take the place of SystemClock.
    if (!container.isDeclared<player::Clock>()) {
        container.declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::SystemClock>(); });
    }
    container.declare<FrameClock>(
        [](ServiceContainer& c) { return std::make_unique<FrameClock>(c.get<player::Clock>()); });
    container.declare<Theme>([](ServiceContainer& c) {
        return std::make_unique<Theme>(c.get<settings::SettingsState>(),
                                       c.get<settings::SelectedPalette>(), c.get<DesktopSettings>(),
                                       c.get<FrameClock>());
    });
}

}  // namespace lumora::ui
