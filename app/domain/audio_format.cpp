/*
 * Turns audio format data into text: codec names to and from their stored form, and the short
 * badge of a format. One table supplies names and labels; a lookup by codec indexes it, a lookup
 * by name scans it. For the badge, the codec is first sorted into a family, which decides whether
 * sample rate, DSD multiple or bitrate follows the label.
 */
#include "domain/audio_format.h"

#include <array>
#include <cmath>

namespace lumora {
namespace {

struct CodecInfo {
    AudioCodec codec;
    const char* name;
    const char* label;
};

// Rows must stand in the order of AudioCodec, because infoOf uses the enum value as the index. A
// row out of place would give a codec the name and label of another.
constexpr std::array<CodecInfo, 11> kCodecs{{
    {AudioCodec::flac, "flac", "FLAC"},
    {AudioCodec::alac, "alac", "ALAC"},
    {AudioCodec::wav, "wav", "WAV"},
    {AudioCodec::aiff, "aiff", "AIFF"},
    {AudioCodec::mp3, "mp3", "MP3"},
    {AudioCodec::aac, "aac", "AAC"},
    {AudioCodec::opus, "opus", "Opus"},
    {AudioCodec::vorbis, "vorbis", "Vorbis"},
    {AudioCodec::ape, "ape", "APE"},
    {AudioCodec::dsd, "dsd", "DSD"},
    {AudioCodec::other, "other", "Audio"},
}};

const CodecInfo& infoOf(AudioCodec codec) {
    return kCodecs[static_cast<std::size_t>(codec)];
}

enum class LabelFamily { rate, dsd, bitrate };

LabelFamily familyOf(AudioCodec codec) {
    // With no default label, compilers that check enum switches can report a codec that was given
    // no family.
    switch (codec) {
        case AudioCodec::flac:
        case AudioCodec::alac:
        case AudioCodec::wav:
        case AudioCodec::aiff:
        case AudioCodec::ape:
            return LabelFamily::rate;
        case AudioCodec::dsd:
            return LabelFamily::dsd;
        case AudioCodec::mp3:
        case AudioCodec::aac:
        case AudioCodec::opus:
        case AudioCodec::vorbis:
        case AudioCodec::other:
            break;
    }
    return LabelFamily::bitrate;
}

QString optionalInt(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

}  // namespace

QString codecLabel(AudioCodec codec) {
    return QString::fromLatin1(infoOf(codec).label);
}

QString codecName(AudioCodec codec) {
    return QString::fromLatin1(infoOf(codec).name);
}

std::optional<AudioCodec> codecFromName(const QString& name) {
    for (const auto& info : kCodecs)
        if (name == QLatin1String(info.name))
            return info.codec;
    return std::nullopt;
}

QString formatKhz(int hz) {
    const double khz = hz / 1000.0;
    // Whole values skip the decimal form: 96000 gives 96.0 and prints "96", while 88200 gives 88.2
    // and goes on to the rounding below.
    if (khz == std::floor(khz))
        return QString::number(static_cast<long long>(khz));
    // 'f' rounds the exact binary value, so 22.05 (stored slightly above) gives 22.1
    // and 11.025 (stored slightly below) gives 11.0.
    return QString::number(khz, 'f', 1);
}

QString AudioFormat::shortLabel() const {
    const QString label = codecLabel(codec);
    switch (familyOf(codec)) {
        case LabelFamily::rate:
            // A file read without a rate (damaged, or not what its name says) shows none.
            if (sampleRate <= 0)
                return label;
            // The depth is optional even when the rate is known: ALAC at 44100 Hz gives "ALAC
            // 16/44.1" with a depth of 16 and "ALAC 44.1" without one.
            if (bitDepth)
                return QStringLiteral("%1 %2/%3")
                    .arg(label, QString::number(*bitDepth), formatKhz(sampleRate));
            return QStringLiteral("%1 %2").arg(label, formatKhz(sampleRate));
        case LabelFamily::dsd:
            // A missing multiple counts as 64, giving "DSD64".
            return label + QString::number(dsdMultiple.value_or(64));
        case LabelFamily::bitrate:
            break;
    }
    if (bitrateKbps)
        return QStringLiteral("%1 %2").arg(label, QString::number(*bitrateKbps));
    return label;
}

// Each arg call fills the lowest-numbered markers still left, so the calls must keep the order of
// the fields in the text.
QString toString(const AudioFormat& f) {
    return QStringLiteral(
               "AudioFormat(codec: %1, sampleRate: %2, bitDepth: %3, bitrateKbps: %4, "
               "channels: %5, dsdMultiple: %6)")
        .arg(codecName(f.codec))
        .arg(f.sampleRate)
        .arg(optionalInt(f.bitDepth), optionalInt(f.bitrateKbps))
        .arg(f.channels)
        .arg(optionalInt(f.dsdMultiple));
}

}  // namespace lumora
