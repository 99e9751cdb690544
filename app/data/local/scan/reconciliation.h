#pragma once

#include "data/local/scan/folder_walk.h"
#include "data/local/scan/scan_types.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::scan {

// A track as the library stores it, with what a scan compares.
struct StoredTrack {
    QString id;
    QString location;
    std::int64_t size = 0;
    std::int64_t mtimeMs = 0;
    QString albumId;
    std::optional<QString> artworkPath;
    int tagVersion = 0;
    friend bool operator==(const StoredTrack&, const StoredTrack&) = default;
};

// The files one job found over its walks: each path once, in the order first found,
// with the folders that could not be listed as issues of the summary.
class FoundFiles {
public:
    void add(WalkResult walk);

    const std::vector<FoundFile>& files() const noexcept { return files_; }
    bool contains(const QString& path) const { return paths_.contains(path); }
    const std::vector<ScanIssue>& issues() const noexcept { return issues_; }

private:
    std::vector<FoundFile> files_;
    QSet<QString> paths_;
    std::vector<ScanIssue> issues_;
};

// The locations a job answers for: the targets (folders, or single files) and what lies
// within them, less what lies within an excluded folder. A stored track outside the scope
// is never taken for gone.
struct ScanScope {
    QSet<QString> targets = {};
    QSet<QString> excluded = {};

    bool contains(const QString& location) const;
};

// What a scan does, decided from the stored tracks and the files found alone.
struct ScanPlan {
    // A file whose tags are read: new, changed, or unchanged but read by an older reader
    // (tagsOnly: its stored artwork stays).
    struct Read {
        FoundFile file;
        bool tagsOnly = false;
        std::optional<QString> storedArtwork;
        friend bool operator==(const Read&, const Read&) = default;
    };

    std::vector<Read> reads = {};       // by path, numbers by value
    QStringList goneIds = {};           // stored tracks in scope whose file was not found
    QSet<QString> affectedAlbums = {};  // albums of changed, upgraded and gone tracks
    int added = 0;
    int updated = 0;
    int upgraded = 0;
    int skipped = 0;

    bool changesNothing() const noexcept { return reads.empty() && goneIds.isEmpty(); }
    friend bool operator==(const ScanPlan&, const ScanPlan&) = default;
};

// Compares the found files with the stored tracks by location: a file without a track is
// added, one whose size or modification time differs is updated, one stored by the first
// tag reader (tag version 1 or none) is upgraded, the others are skipped; a stored track in scope
// whose file was not found is gone.
ScanPlan planScan(const std::vector<StoredTrack>& stored, const FoundFiles& found,
                  const ScanScope& scope);

}  // namespace lumora::scan
