#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace lumora::engine {

using Micros = std::chrono::microseconds;

// What the audio engine last reported. Compared by value: an equal snapshot is never
// published twice.
struct EngineSnapshot {
    bool playing = false;
    // Buffering, or a load is in progress.
    bool buffering = false;
    Micros position{0};
    // Zero until the engine knows the length.
    Micros duration{0};
    bool completed = false;
    // The last error of the current load; only the next load clears it.
    std::optional<QString> error;

    friend bool operator==(const EngineSnapshot&, const EngineSnapshot&) = default;
};
QString toString(const EngineSnapshot& snapshot);

// An output device by its libmpv name ("auto" is the system default).
struct OutputDevice {
    QString id;
    QString description;

    static OutputDevice systemDefault() { return {QStringLiteral("auto"), {}}; }

    friend bool operator==(const OutputDevice&, const OutputDevice&) = default;
};
QString toString(const OutputDevice& device);

enum class ReplayGainMode { off, track, album, automatic };
enum class ReplayGainKind { track, album, fallback };
enum class ReplayGainVia { samples, digital, hardware };
enum class ReplayGainPath { standard, usbDigital, usbHardware };
enum class MpvReplayGainMode { none, track, album };

// "ReplayGainMode.auto" and so on.
QString toString(ReplayGainMode mode);
QString toString(ReplayGainKind kind);
QString toString(ReplayGainVia via);
QString toString(ReplayGainPath path);
QString toString(MpvReplayGainMode mode);

// The stored names "off", "track", "album", "auto"; none for anything else.
std::optional<ReplayGainMode> replayGainModeFromName(const QString& name);

// What libmpv is told to apply by itself.
struct MpvReplayGainConfig {
    MpvReplayGainMode mode = MpvReplayGainMode::none;
    double preampDb = 0.0;
    // The user asked to prevent clipping (keep gain x peak at or below full scale).
    // libmpv's own "replaygain-clip" means the opposite: "yes" allows clipping.
    bool clip = true;
    // For files without gain tags.
    double fallbackDb = 0.0;

    friend bool operator==(const MpvReplayGainConfig&, const MpvReplayGainConfig&) = default;
};
QString toString(const MpvReplayGainConfig& config);

}  // namespace lumora::engine
