#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::player_views {

// Declares the player views' own entries: the signal badges (SignalBadgesEntry).
void declarePlayerViewServices(ServiceContainer& container);

}  // namespace lumora::player_views
