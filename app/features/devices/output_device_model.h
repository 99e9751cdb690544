#pragma once

// The places sound can go on the mobile build, as one list: the USB DACs the USB engine
// reports merged with the system's output routes, without duplicates. The desktop has
// neither source, so its list is empty.

#include "audio/platform_clients/mobile_audio_clients.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::devices {

// Also the order of the merged list.
enum class OutputKind { usbDac, wired, bluetooth, hdmi, speaker };

// One entry of the merged list (not the engine's device of the same name).
struct OutputDevice {
    OutputKind kind = OutputKind::speaker;
    QString name;
    // The route it came from; none for an entry of the DAC list alone.
    std::optional<audio::AudioRoute> route;

    friend bool operator==(const OutputDevice&, const OutputDevice&) = default;
};

// The kind a route is listed as; none for a route of type other, which is left out.
std::optional<OutputKind> outputKindOf(audio::AudioRouteType type) noexcept;

// USB entries first (one per DAC key, a USB route joining the DAC it names), then the
// other routes sorted by kind; a connected DAC that nothing else lists gets an entry.
QList<OutputDevice> mergeOutputs(bool dacConnected, const QString& dacName,
                                 const QList<audio::UsbDac>& dacs,
                                 const QList<audio::AudioRoute>& routes);

// The entry sound goes to: while the USB engine plays exclusively the DAC by name (else
// the first DAC), otherwise the entry of the current route.
std::optional<int> currentOutputIndex(const QList<OutputDevice>& outputs, const QString& dacName,
                                      const std::optional<audio::AudioRoute>& route,
                                      bool usbActive);

bool routeIsDevice(const audio::AudioRoute& route, const OutputDevice& device);

}  // namespace lumora::devices
