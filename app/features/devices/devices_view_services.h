#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// Declares the device views' entries: the system's routes (AudioOutputsEntry,
// AudioRouteEntry), the USB engine's DACs (UsbDacListEntry) and the output switcher
// (OutputSwitcher), all constant answers on the desktop; and replaces the player views'
// empty SignalBadgesEntry with one the signal path's rules feed. Call after the player
// views' declarations.
void declareDevicesViewServices(ServiceContainer& container);

}  // namespace lumora::devices
