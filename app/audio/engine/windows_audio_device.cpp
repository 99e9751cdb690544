/*
 * Turns the host's loosely typed replies about an audio endpoint into checked values. The two
 * queries share one helper that sends the method and accepts a map as reply, then read its entries
 * by key and type. Setting the volume calls the messenger directly, because its answer is a bool
 * and not a map.
 */
#include "audio/engine/windows_audio_device.h"

#include "lumora/method_channel.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lumora::engine {

namespace {

// Checks the stored type because toInt would also convert a double or a text such as "48000".
bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// An absent key yields an invalid variant, which fails the type check and gives none.
std::optional<int> integerAt(const QVariantMap& map, const char* key) {
    const QVariant value = map.value(QLatin1String(key));
    return isInteger(value) ? std::optional<int>(value.toInt()) : std::nullopt;
}

std::optional<QVariantMap> call(MethodMessenger* messenger, const QString& method,
                                const QVariantMap& arguments) {
    if (!messenger)
        return std::nullopt;
    const std::optional<QVariant> reply =
        messenger->invokeMethod(WindowsAudioDevice::channel, method, arguments);
    if (!reply || reply->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return reply->toMap();
}

}  // namespace

std::optional<WindowsMixFormat> WindowsAudioDevice::mixFormat(const QString& deviceId) const {
    const auto reply =
        call(messenger_, QStringLiteral("getMixFormat"), {{QStringLiteral("deviceId"), deviceId}});
    if (!reply)
        return std::nullopt;
    // The rate is the one required entry: without it there is no format, while missing bits,
    // channels or float just stay empty.
    const std::optional<int> rate = integerAt(*reply, "sampleRate");
    if (!rate)
        return std::nullopt;
    WindowsMixFormat format;
    format.sampleRate = *rate;
    format.bits = integerAt(*reply, "bits");
    format.channels = integerAt(*reply, "channels");
    const QVariant isFloat = reply->value(QStringLiteral("float"));
    if (isFloat.typeId() == QMetaType::Bool)
        format.isFloat = isFloat.toBool();
    return format;
}

std::optional<WindowsEndpointVolume> WindowsAudioDevice::volume(const QString& deviceId) const {
    const auto reply =
        call(messenger_, QStringLiteral("getVolume"), {{QStringLiteral("deviceId"), deviceId}});
    if (!reply)
        return std::nullopt;
    WindowsEndpointVolume volume;
    const QVariant hardware = reply->value(QStringLiteral("hardware"));
    // Anything but a real bool counts as no hardware control.
    volume.hardware = hardware.typeId() == QMetaType::Bool && hardware.toBool();
    bool ok = false;
    const double scalar = reply->value(QStringLiteral("scalar")).toDouble(&ok);
    // A reply of 1.3 becomes 1.0; one that is missing, not a number or infinite becomes 0.0.
    volume.scalar = ok && std::isfinite(scalar) ? std::clamp(scalar, 0.0, 1.0) : 0.0;
    return volume;
}

bool WindowsAudioDevice::setVolume(const QString& deviceId, double scalar) const {
    if (!messenger_)
        return false;
    // NaN is tested first because std::clamp would hand it back unchanged. Infinity clamps to 1.0
    // here, unlike in volume().
    const double clamped = std::isnan(scalar) ? 0.0 : std::clamp(scalar, 0.0, 1.0);
    const std::optional<QVariant> reply = messenger_->invokeMethod(
        channel, QStringLiteral("setVolume"),
        QVariantMap{{QStringLiteral("deviceId"), deviceId}, {QStringLiteral("scalar"), clamped}});
    // A reply of another type counts as failure, even if it would convert to true.
    return reply && reply->typeId() == QMetaType::Bool && reply->toBool();
}

}  // namespace lumora::engine
