#include "features/player/player_view_services.h"

#include "core/service_container.h"
#include "features/player/quality_info_model.h"

namespace lumora::player_views {

void declarePlayerViewServices(ServiceContainer& container) {
    container.declare<SignalBadgesEntry>(
        [](ServiceContainer&) { return std::make_unique<SignalBadgesEntry>(); });
}

}  // namespace lumora::player_views
