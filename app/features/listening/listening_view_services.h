#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::listening {

// Declares the listening views' entries: the player card registry
// (playerCardRegistryProvider).
void declareListeningViewServices(ServiceContainer& container);

}  // namespace lumora::listening
