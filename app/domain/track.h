#pragma once

#include "domain/audio_format.h"
#include "domain/instant.h"
#include "domain/list_edit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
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
    // As wide as the scanner writes them: a tag's leading digits, a header's rate.
    int discNumber = 0;
    int trackNumber = 0;
    std::chrono::milliseconds duration{0};
    AudioFormat format;
    TrackSourceKind source = TrackSourceKind::local;  // where addedAt would leave padding
    Instant addedAt;
    std::optional<ReplayGainInfo> replayGain;

    // The full path as the scanner found it, kept as its folder (up to and with the last
    // separator) and its file name: the folder's text is one string that the tracks of a
    // folder can share (shareLocationFolder), as a large library has many tracks a folder.
    QString location() const {
        return locationFolder_.isEmpty() ? fileName_ : locationFolder_ + fileName_;
    }
    void setLocation(const QString& path);
    const QString& locationFolder() const noexcept { return locationFolder_; }
    const QString& locationFileName() const noexcept { return fileName_; }
    // Takes folder, equal to locationFolder(), as this track's copy of it.
    void shareLocationFolder(const QString& folder) {
        if (folder == locationFolder_)
            locationFolder_ = folder;
    }

    // Field by field (a new field joins here). A text both records hold, as a copy of a
    // record holds its original's, is the same without reading it: the unchanged records
    // of a new list of every track compare at the cost of their references.
    friend bool operator==(const Track& a, const Track& b) noexcept;

private:
    QString locationFolder_;
    QString fileName_;
};

// The watched list of every track, in library order, with its generation: lists of one
// generation hold equal records; a new one is made when the records change, though it may
// come back to records an earlier generation held. The edit, when there is one, leads to
// this generation from an earlier one (see CatalogSearchIndex::trackList).
struct TrackList {
    QList<Track> records;
    std::uint64_t generation = 0;  // 0: unknown, compared by the records
    std::shared_ptr<const ListEdit> edit;

    friend bool operator==(const TrackList& a, const TrackList& b) {
        if (a.generation != 0 && b.generation != 0)
            return a.generation == b.generation;
        return a.records == b.records;
    }
};

QString toString(const ReplayGainInfo& info);
QString toString(const Track& track);

}  // namespace lumora
