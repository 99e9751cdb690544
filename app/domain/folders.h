#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

// Direct subfolders of folder that hold tracks at any depth, in natural order.
QList<FolderNode> folderChildrenOf(const QString& folder, const QList<LocatedTrack>& located);
int trackCountUnder(const QString& folder, const QList<LocatedTrack>& located);
// Whether location lies inside folder at any depth; folder's trailing separators are
// ignored. Allocates nothing: counts over a whole library call it per track.
bool liesUnder(QStringView folder, QStringView location) noexcept;

// Locations grouped by the directory that holds them, so that each of several folders is
// tested once per directory instead of once per location: a library's tracks share a few
// thousand directories. Holds views: the counted strings must outlive the tally.
class LocationTally {
public:
    explicit LocationTally(qsizetype expected = 0);

    void add(QStringView location);
    // The same answer as counting liesUnder(folder, location) over every location added.
    int countUnder(QStringView folder) const noexcept;

private:
    struct Group {
        QStringView sample;  // one location of the group: liesUnder reads only its directory
        int count = 0;
    };
    QHash<QStringView, Group> groups_;
    // Locations with no file name after their last separator, tested one by one.
    QList<QStringView> loose_;
};
// Tracks in folder (and below when recursive) in path order: at every level the files
// of a folder come before the contents of its subfolders.
QStringList trackIdsInFolder(const QString& folder, const QList<LocatedTrack>& located,
                             bool recursive);

// Case-insensitive order in which digit runs compare by value ("2" < "10", "a01" = "a1").
int naturalCompare(const QString& x, const QString& y);
// Orders lower-case path segment lists.
int compareSegments(const QStringList& a, const QStringList& b);
// The name shown for a folder path.
QString lastSegment(const QString& path);

}  // namespace lumora
