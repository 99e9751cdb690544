#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::audio {

// A USB DAC as the mobile build's USB engine lists it.
struct UsbDac {
    QString deviceId;
    QString name;
    QString key;
    bool hasPermission = false;
    int vendorId = 0;
    int productId = 0;

    friend bool operator==(const UsbDac&, const UsbDac&) = default;
};

enum class AudioRouteType {
    speaker,
    wired,
    usb,
    usbHeadset,
    bluetoothA2dp,
    bluetoothLe,
    hdmi,
    other
};

struct AudioRoute {
    QString name;
    AudioRouteType type = AudioRouteType::other;
    QList<int> sampleRates;
    QList<int> bitDepths;
    int deviceSampleRate = 0;  // below 1: unknown

    std::optional<int> maxSampleRate() const;
    std::optional<int> maxBitDepth() const;

    // The display name of a USB device from its product and manufacturer names.
    static QString cleanUsbName(const QString& product, const QString& manufacturer);

    friend bool operator==(const AudioRoute&, const AudioRoute&) = default;
};

struct OtherPlayback {
    bool active = false;
    bool inCall = false;

    friend bool operator==(const OtherPlayback&, const OtherPlayback&) = default;
};

// The client sides of the mobile build's USB engine, audio routes and output switcher.
// Nothing on the desktop answers them, so each gives the answer of a missing handler.
namespace mobile_clients {

inline QList<UsbDac> listUsbDevices() {
    return {};
}
inline Result<bool> requestUsbPermission(const QString& /*deviceId*/) {
    return Error{QStringLiteral("USB DAC output is Android-only")};
}
// True: the system itself routes output to a USB device, as far as anyone can tell here.
inline bool androidUsbOutput() {
    return true;
}
inline std::optional<OtherPlayback> fetchOtherPlayback() {
    return std::nullopt;
}
inline QList<AudioRoute> audioOutputs() {
    return {};
}
inline std::optional<AudioRoute> audioRoute() {
    return std::nullopt;
}
// Whether a system output switcher was shown.
inline bool showSystemOutputSwitcher() {
    return false;
}

}  // namespace mobile_clients

}  // namespace lumora::audio
