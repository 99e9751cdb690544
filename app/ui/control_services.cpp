#include "ui/control_services.h"

#include "audio/player/queueing_player_controller.h"
#include "core/service_container.h"
#include "ui/controls/control_styles.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"
#include "ui/theme/theme.h"

namespace lumora::ui {

void declareControlServices(ServiceContainer& container, PlayerControllerSource player) {
    container.declare<PlayerStateBridge>([player](ServiceContainer& c) {
        return std::make_unique<PlayerStateBridge>(player(c).stateHolder());
    });
    container.declare<PlayerCommands>(
        [player](ServiceContainer& c) { return std::make_unique<PlayerCommands>(player(c)); });
    container.declare<ControlStyles>(
        [](ServiceContainer& c) { return std::make_unique<ControlStyles>(c.get<Theme>()); });
}

}  // namespace lumora::ui
