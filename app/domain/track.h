#pragma once

#include "domain/audio_format.h"
#include "domain/instant.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace lumora {

enum class ReplayGainSource { tag, measured };

QString replayGainSourceName(ReplayGainSource source);  // "tag" / "measured"
std::optional<ReplayGainSource> replayGainSourceFromName(const QString& name);

// ReplayGain values of one track; a track carries one only when a gain is known.
struct ReplayGainInfo {
    std::optional<double> trackGain;  // dB
    std::optional<double> trackPeak;  // linear, 1.0 = full scale
    std::optional<double> albumGain;
    std::optional<double> albumPeak;
    ReplayGainSource source = ReplayGainSource::tag;

    friend bool operator==(const ReplayGainInfo&, const ReplayGainInfo&) = default;
};

enum class TrackSourceKind { local, remote };

// One audio file of the library.
struct Track {
    QString id;
    QString title;
    QStringList artistIds;  // credited order, may be empty
    QString albumId;
    int discNumber = 0;
    int trackNumber = 0;
    std::chrono::milliseconds duration{0};
    AudioFormat format;
    Instant addedAt;
    TrackSourceKind source = TrackSourceKind::local;
    QString location;  // full path as the scanner found it
    std::optional<ReplayGainInfo> replayGain;

    friend bool operator==(const Track&, const Track&) = default;
};

QString toString(const ReplayGainInfo& info);
QString toString(const Track& track);

}  // namespace lumora
