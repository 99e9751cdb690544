#pragma once

#include "lumora/desktop_settings.h"

#include <chrono>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

struct ThemeServicesOptions {
    // Follow the desktop settings portal on the session bus; off: the defaults (light,
    // animated, text at 1.0) until someone sets DesktopSettings.
    bool followPortal = true;
    // Wait for the portal's first answer when DesktopSettings is made, so that the first
    // frame already has the desktop's colours; the wait ends after portalTimeout.
    bool waitForPortal = true;
    std::chrono::milliseconds portalTimeout = DesktopSettings::kDefaultPortalTimeout;
};

// Declares the theme's entries: DesktopSettings, the shared FrameClock (over the
// container's player::Clock; a SystemClock is declared as that clock when the
// container has none yet) and the Theme. The Theme reads the settings entries, so
// settings::declareSettingsServices must be declared too (in any order; nothing is
// made before first use).
void declareThemeServices(ServiceContainer& container, ThemeServicesOptions options = {});

}  // namespace lumora::ui
