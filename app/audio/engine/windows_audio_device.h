#pragma once

#include <QString>

#include <optional>

namespace lumora {
class MethodMessenger;
}

namespace lumora::engine {

// The shared-mode mix format of the system's endpoint for a device.
struct WindowsMixFormat {
    int sampleRate = 0;
    std::optional<int> bits;
    std::optional<int> channels;
    std::optional<bool> isFloat;

    friend bool operator==(const WindowsMixFormat&, const WindowsMixFormat&) = default;
};

struct WindowsEndpointVolume {
    // The endpoint has a volume control of its own.
    bool hardware = false;
    // The endpoint's master volume, 0..1.
    double scalar = 0.0;

    friend bool operator==(const WindowsEndpointVolume&, const WindowsEndpointVolume&) = default;
};

// Asks the host over "app/audio_device" what the system's audio endpoint does, which
// libmpv cannot tell. Device ids are libmpv device names. Without a host, or when the
// host has no answer, the queries give none and a volume change gives false.
class WindowsAudioDevice {
public:
    static inline const QString channel = QStringLiteral("app/audio_device");

    explicit WindowsAudioDevice(MethodMessenger* messenger = nullptr) noexcept
        : messenger_(messenger) {}

    std::optional<WindowsMixFormat> mixFormat(const QString& deviceId) const;
    std::optional<WindowsEndpointVolume> volume(const QString& deviceId) const;
    bool setVolume(const QString& deviceId, double scalar) const;

private:
    MethodMessenger* messenger_;
};

}  // namespace lumora::engine
