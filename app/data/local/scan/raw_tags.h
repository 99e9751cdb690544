#pragma once

#include "domain/audio_format.h"
#include "domain/track.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace lumora::scan {

// What one audio file says about itself: tag texts, stream properties, the embedded
// picture and the ReplayGain found in its tags.
struct RawTags {
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> albumArtist;
    std::optional<QString> album;
    std::optional<int> year;
    std::optional<int> trackNo;
    std::optional<int> discNo;
    std::int64_t durationMs = 0;
    int sampleRate = 0;
    std::optional<int> bitsPerSample;
    std::optional<int> bitrate;  // kbit/s
    int channels = 2;
    AudioCodec codec = AudioCodec::other;
    std::optional<QByteArray> artwork;
    std::optional<QString> artworkMime;
    QStringList artists;
    QStringList albumArtists;
    std::optional<ReplayGainInfo> replayGain;

    friend bool operator==(const RawTags&, const RawTags&) = default;
};

// Stream properties from a header parsed by our own code.
struct HeaderProps {
    int sampleRate = 0;
    int channels = 2;
    std::optional<int> bitsPerSample;
    std::int64_t durationMs = 0;
};

// Rounds a / b half away from zero; 0 when b is 0. For non-negative operands.
std::int64_t divRound(std::int64_t a, std::int64_t b) noexcept;
// Bit rate in kbit/s from a length in bytes and a duration; none unless at least 1.
std::optional<int> bitrateKbps(std::int64_t lengthBytes, std::int64_t durationMs) noexcept;

}  // namespace lumora::scan
