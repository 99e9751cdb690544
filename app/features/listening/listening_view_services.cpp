/*
 * Registers a factory that moves the default set of player cards into a heap-allocated registry,
 * which the container looks up by type.
 */
#include "features/listening/listening_view_services.h"

#include "core/service_container.h"
#include "features/listening/player_cards.h"

namespace lumora::listening {

void declareListeningViewServices(ServiceContainer& container) {
    container.declare<PlayerCardRegistry>([](ServiceContainer&) {
        return std::make_unique<PlayerCardRegistry>(defaultPlayerCardRegistry());
    });
}

}  // namespace lumora::listening
