#pragma once

#include <functional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::ui {

// The player controller whose state the views follow and whose operations they call.
using PlayerControllerSource = std::function<player::QueueingPlayerController&(ServiceContainer&)>;

// Declares the shared controls' entries: the player-state bridge and the player's
// commands over the controller `player` gives, and ControlStyles over the Theme (see
// declareThemeServices).
void declareControlServices(ServiceContainer& container, PlayerControllerSource player);

}  // namespace lumora::ui
