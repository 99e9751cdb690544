/*
 * Answers questions about an output device by turning its id into a sink name, asking PulseSinks
 * about that sink and shaping the figures into a map. The three known methods share
 * sinkNameForDevice(), so they agree on which sink an id means. Parsing and reply building are
 * free functions without state; the server connection lives in sinks_. An invalid QVariant is the
 * null reply, while an empty optional from handle() means the method is unknown.
 */
#include "audio_device_channel.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lumora::host {

namespace {

const QString kDeviceId = QStringLiteral("deviceId");
const QString kScalar = QStringLiteral("scalar");

}  // namespace

std::optional<QByteArray> sinkNameForDevice(const QVariant& arguments) {
    QString id;
    // Arguments that are no map, or an id that is missing or no string, leave id empty, which ends
    // as the default sink and not as a refusal.
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QVariant value = arguments.toMap().value(kDeviceId);
        if (value.typeId() == QMetaType::QString)
            id = value.toString();
    }
    // libmpv's exclusive output goes straight to the hardware, past every sink.
    if (id.startsWith(QLatin1String("alsa/")))
        return std::nullopt;
    // At most one prefix is cut: "pulse/speakers" becomes "speakers". A bare "pulse" has no slash,
    // so it stays whole for the test below.
    for (const QLatin1String prefix : {QLatin1String("pulse/"), QLatin1String("pipewire/")}) {
        if (id.startsWith(prefix)) {
            id = id.mid(prefix.size());
            break;
        }
    }
    if (id.isEmpty() || id == QLatin1String("auto") || id == QLatin1String("pulse") ||
        id == QLatin1String("pipewire"))
        return QByteArray();
    return id.toUtf8();
}

std::optional<int> sampleBits(pa_sample_format_t format) noexcept {
    switch (format) {
        case PA_SAMPLE_U8:
        case PA_SAMPLE_ALAW:
        case PA_SAMPLE_ULAW:
            return 8;
        case PA_SAMPLE_S16LE:
        case PA_SAMPLE_S16BE:
            return 16;
        case PA_SAMPLE_S24LE:
        case PA_SAMPLE_S24BE:
        // These two store a sample in 32 bits, but only 24 of them carry sound.
        case PA_SAMPLE_S24_32LE:
        case PA_SAMPLE_S24_32BE:
            return 24;
        case PA_SAMPLE_S32LE:
        case PA_SAMPLE_S32BE:
        case PA_SAMPLE_FLOAT32LE:
        case PA_SAMPLE_FLOAT32BE:
            return 32;
        default:
            return std::nullopt;
    }
}

std::optional<double> requestedScalar(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant value = arguments.toMap().value(kScalar);
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return std::nullopt;
    const double scalar = value.toDouble();
    // NaN fails both comparisons, so it is refused here too.
    if (!(scalar >= 0.0 && scalar <= 1.0))
        return std::nullopt;
    return scalar;
}

QVariant mixFormatReply(const SinkFigures& sink) {
    const std::optional<int> bits = sampleBits(sink.spec.format);
    if (!bits || !pa_sample_spec_valid(&sink.spec))
        return {};
    const bool isFloat =
        sink.spec.format == PA_SAMPLE_FLOAT32LE || sink.spec.format == PA_SAMPLE_FLOAT32BE;
    return QVariantMap{{QStringLiteral("sampleRate"), static_cast<int>(sink.spec.rate)},
                       {QStringLiteral("bits"), *bits},
                       {QStringLiteral("channels"), static_cast<int>(sink.spec.channels)},
                       {QStringLiteral("float"), isFloat}};
}

QVariant volumeReply(const SinkFigures& sink) {
    if (!pa_cvolume_valid(&sink.volume))
        return {};
    // The loudest channel stands for the sink. PA_VOLUME_NORM is 65536, so channels at 16384 and
    // 32768 give 0.5. A sink amplified to 98304 gives 1.5, which is reported as 1.0 to stay in the
    // range "setVolume" accepts.
    const double level = static_cast<double>(pa_cvolume_max(&sink.volume)) / PA_VOLUME_NORM;
    return QVariantMap{{QStringLiteral("hardware"), sink.hardwareVolume},
                       {QStringLiteral("scalar"), std::min(level, 1.0)},
                       {QStringLiteral("muted"), sink.muted}};
}

AudioDeviceChannel::AudioDeviceChannel(PulseSinks::Options options) : sinks_(std::move(options)) {}

std::optional<QVariant> AudioDeviceChannel::handle(const QString& method,
                                                   const QVariant& arguments) {
    if (method == QLatin1String("getMixFormat"))
        return mixFormat(arguments);
    if (method == QLatin1String("getVolume"))
        return volume(arguments);
    if (method == QLatin1String("setVolume"))
        return setVolume(arguments);
    return std::nullopt;
}

QVariant AudioDeviceChannel::mixFormat(const QVariant& arguments) {
    const std::optional<QByteArray> name = sinkNameForDevice(arguments);
    // No name means the device is no sink; an empty name is valid and goes on as the default sink.
    if (!name)
        return {};
    const std::optional<SinkFigures> sink = sinks_.sink(*name);
    return sink ? mixFormatReply(*sink) : QVariant();
}

QVariant AudioDeviceChannel::volume(const QVariant& arguments) {
    const std::optional<QByteArray> name = sinkNameForDevice(arguments);
    if (!name)
        return {};
    const std::optional<SinkFigures> sink = sinks_.sink(*name);
    return sink ? volumeReply(*sink) : QVariant();
}

bool AudioDeviceChannel::setVolume(const QVariant& arguments) {
    const std::optional<double> scalar = requestedScalar(arguments);
    const std::optional<QByteArray> name = sinkNameForDevice(arguments);
    // Both arguments are checked before the server is asked, so a refused call costs no wait.
    if (!scalar || !name)
        return false;
    // A scalar of 0.5 asks for 32768 on the loudest channel; 1.0 is the ceiling, so this call
    // never asks for amplification.
    return sinks_.scaleVolume(*name,
                              static_cast<pa_volume_t>(std::lround(*scalar * PA_VOLUME_NORM)));
}

}  // namespace lumora::host
