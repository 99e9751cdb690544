/*
 * Registers factories that build the output entries from other services of the same container.
 */
#include "ui/output_services.h"

#include "audio/engine/engine_providers.h"
#include "audio/player/clock.h"
#include "core/service_container.h"
#include "ui/output/output_devices.h"
#include "ui/output/usb_dac.h"

namespace lumora::ui {

void declareOutputServices(ServiceContainer& container) {
    container.declare<OutputDevicesEntry>([](ServiceContainer& c) {
        // The engine is looked up at each request for devices, so a lookup that throws is caught
        // there. The container is held by reference and must outlive the entry.
        return std::make_unique<OutputDevicesEntry>(
            [&c] { return &c.get<engine::AudioEngineEntry>().engine(); }, c.get<player::Clock>());
    });
    container.declare<UsbDacEntry>(
        [](ServiceContainer&) { return std::make_unique<UsbDacEntry>(); });
    container.declare<UsbDacConnected>([](ServiceContainer& c) {
        return std::make_unique<UsbDacConnected>(c.get<UsbDacEntry>().holder());
    });
}

}  // namespace lumora::ui
