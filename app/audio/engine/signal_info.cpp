/*
 * Renders a SignalInfo as one line of named fields. Each field goes through a helper picked by its
 * type, which writes "null" for an empty optional, and the parts are then joined with commas. The
 * fields have fixed places, so two texts can be compared side by side.
 */
#include "audio/engine/signal_info.h"

#include "core/settings/setting_codec.h"

#include <QStringList>

namespace lumora::engine {

namespace {

// An empty string prints as nothing after the colon, which keeps it apart from an absent one.
QString text(const std::optional<QString>& v) {
    return v ? *v : QStringLiteral("null");
}
QString text(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("null");
}
QString text(const std::optional<double>& v) {
    return v ? settings::shortestDecimal(*v) : QStringLiteral("null");
}
// Three outcomes, so an unknown bitPerfect verdict reads "null" and not "false".
QString text(const std::optional<bool>& v) {
    return v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
}
// Needs a toString overload for the enum; the text overloads above don't cover enums.
template <class E>
QString enumText(const std::optional<E>& v) {
    return v ? toString(*v) : QStringLiteral("null");
}

}  // namespace

QString toString(const SignalInfo& i) {
    // The exclusive flag is a plain bool and is wrapped in an optional first, because a bare bool
    // would convert to several of the text overloads equally well and the call would be ambiguous.
    // A field added to the struct must be added here by hand.
    QStringList fields = {
        QStringLiteral("codec: ") + text(i.codec),
        QStringLiteral("sampleRate: ") + text(i.sampleRate),
        QStringLiteral("bitDepth: ") + text(i.bitDepth),
        QStringLiteral("sampleFormat: ") + text(i.sampleFormat),
        QStringLiteral("channels: ") + text(i.channels),
        QStringLiteral("bitrateKbps: ") + text(i.bitrateKbps),
        QStringLiteral("outputDeviceName: ") + text(i.outputDeviceName),
        QStringLiteral("outputDeviceId: ") + text(i.outputDeviceId),
        QStringLiteral("outputSampleRate: ") + text(i.outputSampleRate),
        QStringLiteral("outputFormat: ") + text(i.outputFormat),
        QStringLiteral("outputChannels: ") + text(i.outputChannels),
        QStringLiteral("exclusive: ") + text(std::optional<bool>(i.exclusive)),
        QStringLiteral("bitPerfect: ") + text(i.bitPerfect),
        QStringLiteral("usbExclusive: ") + text(i.usbExclusive),
        QStringLiteral("hardwareVolumeDb: ") + text(i.hardwareVolumeDb),
        QStringLiteral("digitalAttenuationDb: ") + text(i.digitalAttenuationDb),
        QStringLiteral("dsdMode: ") + text(i.dsdMode),
        QStringLiteral("dsdRate: ") + text(i.dsdRate),
        QStringLiteral("mixerSampleRate: ") + text(i.mixerSampleRate),
        QStringLiteral("hardwareVolume: ") + text(i.hardwareVolume),
        QStringLiteral("replayGainDb: ") + text(i.replayGainDb),
        QStringLiteral("replayGainVia: ") + enumText(i.replayGainVia),
        QStringLiteral("replayGainKind: ") + enumText(i.replayGainKind),
        QStringLiteral("replayGainWantedDb: ") + text(i.replayGainWantedDb),
    };
    return QStringLiteral("SignalInfo(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace lumora::engine
