#pragma once

#include "core/platform/path_style.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumora {

// One folder derived from the locations of library tracks.
struct FolderNode {
    QString path;  // without a trailing separator
    QString name;
    int trackCount = 0;  // tracks at any depth below

    friend bool operator==(const FolderNode&, const FolderNode&) = default;
};

QString toString(const FolderNode& node);  // "FolderNode(path, count)"

// A track identifier with its file path, as the catalogue reads them.
struct LocatedTrack {
    QString id;
    QString location;

    friend bool operator==(const LocatedTrack&, const LocatedTrack&) = default;
};

// Paths are split at the separators of a path style, the platform's unless told: on
// Linux a backslash is part of a name.
using platform::PathStyle;

// Direct subfolders of folder that hold tracks at any depth, in natural order.
QList<FolderNode> folderChildrenOf(const QString& folder, const QList<LocatedTrack>& located,
                                   PathStyle style = platform::kNativePathStyle);
int trackCountUnder(const QString& folder, const QList<LocatedTrack>& located,
                    PathStyle style = platform::kNativePathStyle);
// Whether location lies inside folder at any depth; folder's trailing separators are
// ignored. Allocates nothing: counts over a whole library call it per track.
bool liesUnder(QStringView folder, QStringView location,
               PathStyle style = platform::kNativePathStyle) noexcept;

// How many locations lie under each of several folders, counted in one pass: the same
// answers as liesUnder for every folder and location, with each folder's trailing
// separators trimmed once instead of per location.
class FolderCounter {
public:
    explicit FolderCounter(const QStringList& folders,
                           PathStyle style = platform::kNativePathStyle);

    void add(QStringView location) noexcept { add(location, {}); }
    // The location head + tail, counted without joining them: a track keeps its location
    // as its folder and its file name.
    void add(QStringView head, QStringView tail) noexcept { count(head, tail, 1); }
    // Takes back what add of the same location counted.
    void remove(QStringView head, QStringView tail) noexcept { count(head, tail, -1); }
    // In the folders' order.
    const std::vector<int>& counts() const noexcept { return counts_; }

private:
    void count(QStringView head, QStringView tail, int by) noexcept;

    QStringList folders_;
    std::vector<int> counts_;
    PathStyle style_;
};

// Tracks in folder (and below when recursive) in path order: at every level the files
// of a folder come before the contents of its subfolders.
QStringList trackIdsInFolder(const QString& folder, const QList<LocatedTrack>& located,
                             bool recursive, PathStyle style = platform::kNativePathStyle);

// Case-insensitive order in which digit runs compare by value ("2" < "10", "a01" = "a1").
int naturalCompare(const QString& x, const QString& y);
// naturalCompare of two texts already in lower case, without copying them: for sorting
// many texts, each lowered once.
int naturalCompareLowered(QStringView x, QStringView y);
// Orders lower-case path segment lists.
int compareSegments(const QStringList& a, const QStringList& b);
// The name shown for a folder path.
QString lastSegment(const QString& path, PathStyle style = platform::kNativePathStyle);

}  // namespace lumora
