#pragma once

#include "audio/engine/engine_types.h"

#include <QString>

#include <optional>

namespace lumora::engine {

// Where the sound goes and whether it arrives untouched: the source, what libmpv
// hands the device, the device, exclusive output, the gain applied and the verdict.
struct SignalInfo {
    std::optional<QString> codec;
    std::optional<int> sampleRate;
    std::optional<int> bitDepth;
    std::optional<QString> sampleFormat;
    std::optional<int> channels;
    std::optional<double> bitrateKbps;
    std::optional<QString> outputDeviceName;
    // The device's libmpv name ("auto": the system default, which views name themselves
    // rather than by libmpv's English description).
    std::optional<QString> outputDeviceId;
    std::optional<int> outputSampleRate;
    std::optional<QString> outputFormat;
    std::optional<int> outputChannels;
    bool exclusive = false;
    // None means the verdict is unknown.
    std::optional<bool> bitPerfect;
    std::optional<bool> usbExclusive;
    std::optional<double> hardwareVolumeDb;
    std::optional<double> digitalAttenuationDb;
    std::optional<QString> dsdMode;
    std::optional<int> dsdRate;
    std::optional<int> mixerSampleRate;
    std::optional<bool> hardwareVolume;
    std::optional<double> replayGainDb;
    std::optional<ReplayGainVia> replayGainVia;
    std::optional<ReplayGainKind> replayGainKind;
    std::optional<double> replayGainWantedDb;

    friend bool operator==(const SignalInfo&, const SignalInfo&) = default;
};
QString toString(const SignalInfo& info);

}  // namespace lumora::engine
