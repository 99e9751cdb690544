#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::player_views {

// Declares the player views' own entries: the signal badges (SignalBadgesEntry) and the
// sleep timer's sheet (SleepTimerSheetOpener).
void declarePlayerViewServices(ServiceContainer& container);

}  // namespace lumora::player_views
