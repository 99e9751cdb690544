/*
 * Turns the engine's value types into readable one-line text and reads a stored ReplayGain mode
 * name back into its enum. The struct formatters build on the small helpers for flags and seconds
 * and on the enum overloads, so a nested value looks the same wherever it is printed. Only the
 * mode has a way back from text, and it takes the bare name, not the prefixed text printed here.
 */
#include "audio/engine/engine_types.h"

#include "core/settings/setting_codec.h"

namespace lumora::engine {

namespace {

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString seconds(Micros value) {
    // Converting to double before dividing keeps the fraction: 1500000 microseconds give 1.5,
    // where integer division would give 1.
    return settings::shortestDecimal(double(value.count()) / 1e6) + QStringLiteral("s");
}

}  // namespace

QString toString(const EngineSnapshot& s) {
    // All values go into a single arg call, which substitutes them in one pass. An error text that
    // happens to contain "%1" is therefore printed as it is and not filled in again.
    return QStringLiteral(
               "EngineSnapshot(playing: %1, buffering: %2, position: %3, "
               "duration: %4, completed: %5, error: %6)")
        .arg(flag(s.playing), flag(s.buffering), seconds(s.position), seconds(s.duration),
             flag(s.completed), s.error ? *s.error : QStringLiteral("null"));
}

QString toString(const OutputDevice& device) {
    return QStringLiteral("OutputDevice(%1, %2)").arg(device.id, device.description);
}

QString toString(ReplayGainMode mode) {
    // The switch has no default label, so compilers can warn when a new enumerator is not handled.
    switch (mode) {
        case ReplayGainMode::off:
            return QStringLiteral("ReplayGainMode.off");
        case ReplayGainMode::track:
            return QStringLiteral("ReplayGainMode.track");
        case ReplayGainMode::album:
            return QStringLiteral("ReplayGainMode.album");
        case ReplayGainMode::automatic:
            // The enumerator cannot be called auto, a C++ keyword, but the text keeps that word,
            // matching the stored name.
            return QStringLiteral("ReplayGainMode.auto");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then a null string.
    return {};
}

QString toString(ReplayGainKind kind) {
    switch (kind) {
        case ReplayGainKind::track:
            return QStringLiteral("ReplayGainKind.track");
        case ReplayGainKind::album:
            return QStringLiteral("ReplayGainKind.album");
        case ReplayGainKind::fallback:
            return QStringLiteral("ReplayGainKind.fallback");
    }
    return {};
}

QString toString(ReplayGainVia via) {
    switch (via) {
        case ReplayGainVia::samples:
            return QStringLiteral("ReplayGainVia.samples");
        case ReplayGainVia::digital:
            return QStringLiteral("ReplayGainVia.digital");
        case ReplayGainVia::hardware:
            return QStringLiteral("ReplayGainVia.hardware");
    }
    return {};
}

QString toString(ReplayGainPath path) {
    switch (path) {
        case ReplayGainPath::standard:
            return QStringLiteral("ReplayGainPath.standard");
        case ReplayGainPath::usbDigital:
            return QStringLiteral("ReplayGainPath.usbDigital");
        case ReplayGainPath::usbHardware:
            return QStringLiteral("ReplayGainPath.usbHardware");
    }
    return {};
}

QString toString(MpvReplayGainMode mode) {
    switch (mode) {
        case MpvReplayGainMode::none:
            return QStringLiteral("MpvReplayGainMode.none");
        case MpvReplayGainMode::track:
            return QStringLiteral("MpvReplayGainMode.track");
        case MpvReplayGainMode::album:
            return QStringLiteral("MpvReplayGainMode.album");
    }
    return {};
}

// The match is exact and case-sensitive: "Track", "ReplayGainMode.track" and an empty string all
// give nullopt, which leaves the choice of a default to the caller.
std::optional<ReplayGainMode> replayGainModeFromName(const QString& name) {
    if (name == QLatin1String("off"))
        return ReplayGainMode::off;
    if (name == QLatin1String("track"))
        return ReplayGainMode::track;
    if (name == QLatin1String("album"))
        return ReplayGainMode::album;
    if (name == QLatin1String("auto"))
        return ReplayGainMode::automatic;
    return std::nullopt;
}

QString toString(const MpvReplayGainConfig& c) {
    // Here "clip true" means that clipping is prevented, the reverse of how libmpv's own option
    // reads.
    return QStringLiteral("MpvReplayGainConfig(%1, preamp %2, clip %3, fallback %4)")
        .arg(toString(c.mode), settings::shortestDecimal(c.preampDb), flag(c.clip),
             settings::shortestDecimal(c.fallbackDb));
}

}  // namespace lumora::engine
