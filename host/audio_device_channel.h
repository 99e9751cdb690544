#pragma once

#include "pulse_sinks.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace lumora::host {

// The host's side of "app/audio_device": what the system's sound server does with the
// output the player uses, asked of its sinks.
//
//   "getMixFormat" {"deviceId"} -> {"sampleRate", "bits", "channels", "float"} or null
//   "getVolume"    {"deviceId"} -> {"hardware", "scalar", "muted"} or null
//   "setVolume"    {"deviceId", "scalar"} -> bool
//
// Device ids are libmpv's: "pulse/<sink>" or "pipewire/<sink>" name a sink; "", "auto"
// and the bare output names mean the default sink. A device the server does not know
// gives null (false for "setVolume"), never another device's figures. Other methods
// are not implemented (no value). UI thread only; every call waits a bounded time.
class AudioDeviceChannel {
public:
    explicit AudioDeviceChannel(PulseSinks::Options options = {});

    std::optional<QVariant> handle(const QString& method, const QVariant& arguments);

private:
    QVariant mixFormat(const QVariant& arguments);
    QVariant volume(const QVariant& arguments);
    bool setVolume(const QVariant& arguments);

    PulseSinks sinks_;
};

// The sink a call's "deviceId" names: empty for the default sink, none for a device
// that is no sink (libmpv's direct ALSA devices).
std::optional<QByteArray> sinkNameForDevice(const QVariant& arguments);

// Bits per sample as the mix format reports them; none for a format it cannot name.
std::optional<int> sampleBits(pa_sample_format_t format) noexcept;

// The "setVolume" level: a real number (not an integer) within 0..1, else none.
std::optional<double> requestedScalar(const QVariant& arguments);

// The replies for a sink's figures; null when the figures are unreadable.
QVariant mixFormatReply(const SinkFigures& sink);
QVariant volumeReply(const SinkFigures& sink);

}  // namespace lumora::host
