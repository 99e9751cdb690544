#include "ui/formats/audio_badges.h"

namespace lumora::ui {

namespace {

bool isLosslessPcm(AudioCodec codec) noexcept {
    switch (codec) {
        case AudioCodec::flac:
        case AudioCodec::alac:
        case AudioCodec::wav:
        case AudioCodec::aiff:
        case AudioCodec::ape:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool isHiRes(const AudioFormat& format) noexcept {
    if (format.codec == AudioCodec::dsd)
        return true;
    if (!isLosslessPcm(format.codec))
        return false;
    return format.bitDepth.value_or(16) > 16 || format.sampleRate > 48000;
}

std::optional<QString> qualityBadgeLabel(const AudioFormat& format) {
    if (format.codec == AudioCodec::dsd)
        return QStringLiteral("DSD%1").arg(format.dsdMultiple.value_or(64));
    if (!isLosslessPcm(format.codec) || format.sampleRate <= 0)
        return std::nullopt;
    return QStringLiteral("%1/%2")
        .arg(format.bitDepth.value_or(16))
        .arg(formatKhz(format.sampleRate));
}

QString AudioFormatValue::qualityLabel() const {
    if (!valid_)
        return {};
    return qualityBadgeLabel(format_).value_or(QString());
}

}  // namespace lumora::ui
