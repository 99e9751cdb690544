/*
 * Registers factories for the entries that the devices sheet and the signal badges read from the
 * container.
 */
#include "features/devices/devices_view_services.h"

#include "core/service_container.h"
#include "features/devices/devices_entries.h"
#include "features/player/quality_info_model.h"

namespace lumora::devices {

void declareDevicesViewServices(ServiceContainer& container) {
    container.declare<AudioOutputsEntry>(
        [](ServiceContainer&) { return std::make_unique<AudioOutputsEntry>(); });
    container.declare<AudioRouteEntry>(
        [](ServiceContainer&) { return std::make_unique<AudioRouteEntry>(); });
    container.declare<UsbDacListEntry>(
        [](ServiceContainer&) { return std::make_unique<UsbDacListEntry>(); });
    container.declare<OutputSwitcher>([](ServiceContainer&) {
        return std::make_unique<OutputSwitcher>(
            OutputSwitcher{&audio::mobile_clients::showSystemOutputSwitcher});
    });
    // The feed is created together with the entry, so a reader who gets the entry from the
    // container gets one that already has its feed.
    container.declare<player_views::SignalBadgesEntry>([](ServiceContainer& c) {
        auto entry = std::make_unique<player_views::SignalBadgesEntry>();
        // The feed lives as long as the list it fills.
        new SignalBadgesFeed(c, entry->holder(), &entry->holder());
        // Returning the pointer hands over ownership without moving the entry, so the holder
        // address given to the feed stays valid.
        return entry;
    });
}

}  // namespace lumora::devices
