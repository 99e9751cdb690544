#pragma once

// Reads over every track of a library by the folders the tracks lie in: a library has far
// fewer folders than tracks, and the tracks of a folder share its text, so each folder's
// path is looked at once instead of once per track. The same answers as the per-location
// reads of folders.h, in the platform's own path style.

#include "domain/folders.h"
#include "domain/track.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace lumora {

// Locations grouped by the folder each lies directly in. Holds views of the file names it
// is given: their strings must outlive it.
class FolderGroups {
public:
    struct Group {
        QString folder;                  // up to and with its last separator; may be empty
        std::vector<qsizetype> members;  // in the order they were added
    };

    // Every track by its folder; tracks must outlive the groups. Member i is tracks[i].
    static FolderGroups of(const QList<Track>& tracks);

    // Adds the next location as its folder (up to and with the last separator, or empty)
    // and its file name: a track's own two parts.
    void add(const QString& folder, QStringView fileName);

    const std::vector<Group>& groups() const noexcept { return groups_; }
    QStringView fileName(qsizetype member) const { return names_[static_cast<std::size_t>(member)]; }

    // As folderChildrenOf.
    QList<FolderNode> childrenOf(const QString& folder) const;
    // As trackCountUnder, for each folder in the folders' order.
    std::vector<int> countsUnder(const QStringList& folders) const;
    // As trackIdsInFolder: the members in folder (and below when recursive) in path order.
    std::vector<qsizetype> membersIn(const QString& folder, bool recursive) const;
    // Each root that holds tracks (named by its path) and every folder below it that
    // holds tracks (named by its last segment), with the tracks at any depth below: the
    // same nodes as taking folderChildrenOf each root and then of each node it gives,
    // level by level. In lower-cased path order; a root inside another root is listed
    // both as a root and below the other.
    QList<FolderNode> foldersHoldingTracks(const QStringList& roots) const;

private:
    std::vector<Group> groups_;
    std::vector<QStringView> names_;
    QHash<QString, std::size_t> byFolder_;
    // The tracks of a folder share its text: a folder's string is hashed once, its
    // other tracks are found by the text's address.
    QHash<const QChar*, std::size_t> byText_;
};

}  // namespace lumora
