#pragma once

#include "core/platform/path_style.h"

#include "domain/audio_format.h"
#include "domain/instant.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace lumora {

// Stored by index: the order is part of the database format.
enum class LosslessVerdict { genuine, lossyUpconvert, upsampledHires, paddedBits, inconclusive };
enum class LosslessConfidence { low, medium, high };
enum class LossySource { none, mp3_128OrLess, mp3_192, mp3_256_320OrAac, unknownLossy };

// An index read back from storage or the native result, clamped into range.
LosslessVerdict losslessVerdictFromIndex(qint64 index) noexcept;
LosslessConfidence losslessConfidenceFromIndex(qint64 index) noexcept;
LossySource lossySourceFromIndex(qint64 index) noexcept;

bool isSuspicious(LosslessVerdict verdict) noexcept;
const QList<LosslessVerdict>& suspiciousVerdicts();

enum class QualitySupport { analysable, unsupported, outOfScope, lossy };
QualitySupport supportOf(AudioCodec codec) noexcept;

enum class QualityScopeKind { album, folder, playlist };

// A grey-level picture, one byte a cell, row after row. Shared, never copied.
struct LosslessSpectrogram {
    QByteArray bytes;
    int width = 0;
    int height = 0;
};

// The result of one analysis.
struct LosslessAnalysis {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int effectiveBits = 0;
    double durationSeconds = 0;
    double analysedSeconds = 0;
    double cutoffHz = 0;
    double steepnessDb = 0;
    double cutoffStabilityHz = 0;
    double holeRatio = 0;
    double hfEnergyDb = 0;
    double noiseFloorDb = 0;
    double ultrasonicDb = 0;
    int estimatedSourceRate = 0;  // <= 0: no estimate
    LosslessVerdict verdict = LosslessVerdict::inconclusive;
    LosslessConfidence confidence = LosslessConfidence::low;
    LossySource estimatedSource = LossySource::none;
    int flags = 0;
    int algoVersion = 0;
    int activeFrames = 0;
    int totalFrames = 0;
    QList<double> ltas;
    // Compared by identity: two results are equal only when they share the picture.
    std::shared_ptr<const LosslessSpectrogram> spectrogram;

    friend bool operator==(const LosslessAnalysis&, const LosslessAnalysis&) = default;
};

// The stored form of a result for one track.
struct StoredQualityCheck {
    QString trackId;
    qint64 fileSize = 0;
    qint64 fileMtime = 0;
    int algoVersion = 0;
    LosslessVerdict verdict = LosslessVerdict::inconclusive;
    LosslessConfidence confidence = LosslessConfidence::low;
    LossySource estimatedSource = LossySource::none;
    double cutoffHz = 0;
    double steepnessDb = 0;
    int effectiveBits = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    double holeRatio = 0;
    double ultrasonicDb = 0;
    int estimatedSourceRate = 0;
    int flags = 0;
    Instant analyzedAt;
    std::optional<QList<double>> ltas;  // only when read for one track

    friend bool operator==(const StoredQualityCheck&, const StoredQualityCheck&) = default;
};

struct QualitySummary {
    int total = 0;
    QMap<LosslessVerdict, int> counts;  // only verdicts that occur
    int unsupported = 0;
    int lossy = 0;
    int unchecked = 0;  // never tried, or changed since
    int failed = 0;     // tried on the file as it is, and could not be analysed

    int count(LosslessVerdict verdict) const { return counts.value(verdict, 0); }
    int suspicious() const;

    friend bool operator==(const QualitySummary&, const QualitySummary&) = default;
};

struct QualityScopeStats {
    int total = 0;  // analysable tracks in the scope
    int checked = 0;
    int suspicious = 0;
    std::optional<Instant> lastCheckedAt;
    // Without a current result, because their analysis failed on the file as it is: not
    // new, and not offered again until their file changes or the scope is checked again.
    int failed = 0;

    friend bool operator==(const QualityScopeStats&, const QualityScopeStats&) = default;
};

struct LibraryScope {
    friend bool operator==(const LibraryScope&, const LibraryScope&) = default;
};
struct AlbumScope {
    QString albumId;
    friend bool operator==(const AlbumScope&, const AlbumScope&) = default;
};
struct FolderScope {
    QString path;
    friend bool operator==(const FolderScope&, const FolderScope&) = default;
};
struct PlaylistScope {
    QString playlistId;
    friend bool operator==(const PlaylistScope&, const PlaylistScope&) = default;
};

using QualityScope = std::variant<LibraryScope, AlbumScope, FolderScope, PlaylistScope>;
size_t qHash(const QualityScope& scope, size_t seed = 0) noexcept;

// What the aggregations know of one track.
struct QualityTrackFacts {
    QString id;
    AudioCodec codec = AudioCodec::other;
    QString albumId;
    qint64 fileSize = 0;
    qint64 fileMtime = 0;
    std::optional<QString> location;
};

// Whether check still applies to a track with this file size and time. Without a
// current algorithm version (analysis library not loadable) only the file decides.
bool isCurrentCheck(const StoredQualityCheck* check, qint64 fileSize, qint64 fileMtime,
                    std::optional<int> algoVersion) noexcept;

// A track whose analysis failed: its file as the library knew it then, and the version of
// the analysis that failed (none when not known).
struct FailedQualityCheck {
    qint64 fileSize = 0;
    qint64 fileMtime = 0;
    std::optional<int> algoVersion;

    friend bool operator==(const FailedQualityCheck&, const FailedQualityCheck&) = default;
};
using FailuresByTrackId = QHash<QString, FailedQualityCheck>;

// Whether the failure still applies to a track with this file size and time: the same
// file, and no other analysis version than the one that failed.
bool isCurrentFailure(const FailedQualityCheck* failure, qint64 fileSize, qint64 fileMtime,
                      std::optional<int> algoVersion) noexcept;

// Folder paths with "/" separators and no trailing slash (a lone "/" stays). Backslashes
// become slashes only in Windows paths; elsewhere they belong to names.
QString normalizeScopePath(const QString& path,
                           platform::PathStyle style = platform::kNativePathStyle);
bool scopeContains(const QualityScope& scope, const QualityTrackFacts& facts,
                   const QSet<QString>* playlistTrackIds,
                   platform::PathStyle style = platform::kNativePathStyle);

using ChecksByTrackId = QHash<QString, StoredQualityCheck>;

// A track with a current check counts by its verdict; without one, as failed when a
// current failure is known, else as unchecked.
QualitySummary buildSummary(const QList<QualityTrackFacts>& facts,
                            const ChecksByTrackId& checksByTrackId, std::optional<int> algoVersion,
                            const FailuresByTrackId& failures = {});

// One entry per distinct scope, in the order first requested.
using ScopeStatsList = QList<std::pair<QualityScope, QualityScopeStats>>;
ScopeStatsList buildScopeStats(const QList<QualityScope>& scopes,
                               const QList<QualityTrackFacts>& facts,
                               const ChecksByTrackId& checksByTrackId,
                               std::optional<int> algoVersion,
                               const QHash<QString, QSet<QString>>& playlistTrackIds,
                               const FailuresByTrackId& failures = {});

QString toString(const LosslessAnalysis& analysis);
QString toString(const StoredQualityCheck& check);
QString toString(const QualitySummary& summary);
QString toString(const QualityScope& scope);

}  // namespace lumora
