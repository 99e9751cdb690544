#pragma once

#include <QString>

#include <optional>

namespace lumora {

// Codec families; the enumerator names are also the stored form.
enum class AudioCodec { flac, alac, wav, aiff, mp3, aac, opus, vorbis, ape, dsd, other };

// The name shown for a codec wherever one is named on screen.
QString codecLabel(AudioCodec codec);
// The stored form ("flac", "mp3", ...).
QString codecName(AudioCodec codec);
// The codec of a stored name; nothing for an unknown name.
std::optional<AudioCodec> codecFromName(const QString& name);

// How a file is coded.
struct AudioFormat {
    AudioCodec codec = AudioCodec::other;
    int sampleRate = 0;  // Hz, the one-bit rate for DSD; 0 when unknown
    std::optional<int> bitDepth;
    std::optional<int> bitrateKbps;
    int channels = 0;
    std::optional<int> dsdMultiple;  // DSD only: rate / 44100

    // The badge text, e.g. "FLAC 24/96", "DSD128", "MP3 320"; "FLAC" without a rate.
    QString shortLabel() const;

    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// Hz as the kHz text of badges and signal-path lines: whole numbers without a
// decimal point, others with exactly one decimal (44100 -> "44.1", 48000 -> "48").
QString formatKhz(int hz);

QString toString(const AudioFormat& format);

}  // namespace lumora
