#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// Declares where the sound can go, as the views read it: the engine's output devices
// (OutputDevicesEntry, over the engine and the player's clock), the USB DAC
// (UsbDacEntry) and whether one is connected (UsbDacConnected).
void declareOutputServices(ServiceContainer& container);

}  // namespace lumora::ui
