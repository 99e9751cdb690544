/*
 * Checks that FolderGroups, built once from a list of tracks, answers folder questions exactly as
 * the functions that scan every location do. The first test compares children, members and counts
 * folder by folder. The second compares the full list of folders holding tracks with one assembled
 * by walking down from the roots. In both, the slower functions run over the same locations and
 * serve as the reference, and a few literal expectations pin down order and counts.
 */
#include "domain/folder_groups.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora {
namespace {

// The reads by folder give the per-location reads' answers over a library with tracks of
// a folder apart from each other, folders told apart only by case, a backslash in a name,
// a bare name, a path ending in a separator and a root inside another.
TEST(FolderGroups, AnswerAsThePerLocationReads) {
    const QStringList locations{
        "/music/Rock/02.flac",  "/music/a.flac",          "/music/Rock/10.flac",
        "/music/rock/01.flac",  "/music/jazz/live/c.flac", "/music/Disc 10/01.flac",
        "/music/Disc 2/b/1.flac", "/music/Disc 2/03.flac", "/music/jazz/b.flac",
        "/music/Odd \\ Thư mục/x.flac", "/music/Rock/1.flac", "/music2/h.flac",
        "bare.flac",            "/music/ends/",           "/music/jazz/live/a.flac",
        "/music/10.flac",       "/music/2.flac",
    };
    QList<Track> tracks;
    QList<LocatedTrack> located;
    for (const QString& location : locations) {
        Track track;
        // The id is taken before the append, so it equals the track's index: the first is t0 and
        // the last t16.
        track.id = QStringLiteral("t%1").arg(tracks.size());
        track.setLocation(location);
        // Tracks of a folder share its text, as the catalogue's do.
        for (const Track& earlier : tracks)
            track.shareLocationFolder(earlier.locationFolder());
        tracks.push_back(track);
        located.push_back({track.id, location});
    }
    const FolderGroups groups = FolderGroups::of(tracks);
    // membersIn gives positions in the list passed to FolderGroups::of, so tracks must keep its
    // order for these lookups to hold.
    const auto ids = [&](const std::vector<qsizetype>& members) {
        QStringList out;
        for (const qsizetype m : members)
            out << tracks[m].id;
        return out;
    };

    // Takes the list by value to sort a copy. The path comparison is case-sensitive, which puts
    // Rock and rock in a fixed order.
    const auto byPath = [](QList<FolderNode> nodes) {
        std::sort(nodes.begin(), nodes.end(),
                  [](const FolderNode& a, const FolderNode& b) { return a.path < b.path; });
        return nodes;
    };
    // Here the order itself is checked: digits compare as numbers, so "Disc 2" precedes "Disc 10",
    // and case is ignored between different names. The backslash stays part of one folder name.
    QStringList names;
    for (const FolderNode& node : groups.childrenOf("/music"))
        names << node.name;
    EXPECT_EQ(names, (QStringList{"Disc 2", "Disc 10", "ends", "jazz", "Odd \\ Thư mục", "Rock",
                                  "rock"}));

    // Besides real folders this asks for a trailing separator, the file system root, a missing
    // folder and "/mus", which is only a text prefix of "/music".
    const QStringList folders{"/music",         "/music/",      "/music/Rock",
                              "/music/jazz",    "/music/Disc 2", "/music/Odd \\ Thư mục",
                              "/music/ends",    "/",            "/none",
                              "/mus"};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        // Children equal but for case are in no set order among themselves per location.
        EXPECT_EQ(byPath(groups.childrenOf(folder)),
                  byPath(folderChildrenOf(folder, located)));
        // The ids are compared unsorted, so the order of members must agree as well as the set.
        EXPECT_EQ(ids(groups.membersIn(folder, false)),
                  trackIdsInFolder(folder, located, false));
        EXPECT_EQ(ids(groups.membersIn(folder, true)),
                  trackIdsInFolder(folder, located, true));
        EXPECT_EQ(groups.countsUnder({folder}).front(), trackCountUnder(folder, located));
    }

}

TEST(FoldersHoldingTracks, EqualsTheWalkLevelByLevel) {
    const QStringList locations{
        "/music/a.flac",           "/music/jazz/b.flac",     "/music/jazz/live/c.flac",
        "/music/Blues/d.flac",     "/music/rock/e/f/g.flac", "/music2/h.flac",
        "/other/i.flac",           "D:\\Music\\x\\j.flac",   "D:\\Music\\k.flac",
        "/music/jazz/live/l.flac",
    };
    // Covers a root nested in another and written with a trailing separator, one without tracks, a
    // drive path with backslashes, and "/music2", which shares its leading text with "/music".
    const QStringList roots{"/music", "/music/jazz/", "/empty", "D:\\Music", "/music2", "/"};
    QList<LocatedTrack> located;
    QList<Track> tracks;
    for (const QString& location : locations) {
        located.push_back({location, location});
        tracks.push_back(Track{});
        tracks.back().setLocation(location);
    }
    const FolderGroups groups = FolderGroups::of(tracks);
    QList<FolderNode> walked;
    QList<FolderNode> work;
    // Counts come back in the order of the roots, so every location has to be added before they
    // are read by index below.
    FolderCounter counter(roots);
    for (const QString& location : locations)
        counter.add(location);
    for (qsizetype i = 0; i < roots.size(); ++i)
        work.push_back({roots[i], roots[i], counter.counts()[static_cast<std::size_t>(i)]});
    // The list grows while it is walked, so the loop uses an index and copies the node: append may
    // reallocate and would invalidate iterators and references.
    for (qsizetype at = 0; at < work.size(); ++at) {
        const FolderNode node = work[at];
        if (node.trackCount <= 0)
            continue;
        walked.push_back(node);
        work.append(folderChildrenOf(node.path, located));
    }
    // The sort key ignores case; stability keeps folders with equal keys in the order the walk
    // found them, since the lists are compared element by element.
    std::stable_sort(walked.begin(), walked.end(), [](const FolderNode& a, const FolderNode& b) {
        return a.path.toLower() < b.path.toLower();
    });
    const QList<FolderNode> counted = groups.foldersHoldingTracks(roots);
    EXPECT_EQ(counted, walked);
    // The library folder first, by its path; a nested root also below its parent.
    ASSERT_FALSE(counted.isEmpty());
    // Six locations lie below "/music" at any depth; "/music2/h.flac" is not among them. "/" would
    // sort ahead, so this also shows that root adds no entry.
    EXPECT_EQ(counted.front(), (FolderNode{"/music", "/music", 6}));
    EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                            [](const FolderNode& n) { return n.name == "live"; }),
              2);
    EXPECT_TRUE(groups.foldersHoldingTracks({}).isEmpty());
    EXPECT_TRUE(FolderGroups().foldersHoldingTracks(roots).isEmpty());
}

}  // namespace
}  // namespace lumora
