// The wide album table's orders and the disc groups with their play indexes.

#include "features/album/album_order.h"

#include <gtest/gtest.h>

namespace lumora::album {
namespace {

// Fields not set here keep their defaults, the track number among them, so tests can tell tracks
// apart by id alone.
Track track(const char* id, const char* title, int disc, int ms) {
    Track t;
    t.id = QString::fromUtf8(id);
    t.title = QString::fromUtf8(title);
    t.discNumber = disc;
    t.duration = std::chrono::milliseconds(ms);
    return t;
}

QStringList ids(const QList<Track>& tracks) {
    QStringList out;
    for (const Track& t : tracks)
        out << t.id;
    return out;
}

TEST(AlbumOrder, SortsAndKeepsDeliveredOrderOnTies) {
    // Built for ties: a, c and e have the same title apart from case, a and c both last 3000 ms,
    // and b and e both last 1000 ms.
    const QList<Track> delivered = {
        track("a", "abc", 1, 3000), track("b", "ABD", 1, 1000), track("c", "Abc", 2, 3000),
        track("d", "ábc", 2, 2000), track("e", "abc", 2, 1000),
    };
    struct Case {
        AlbumSort sort;
        QStringList order;
    };
    // By duration the keys run 1000 (b, e), 2000 (d), 3000 (a, c), with each pair in its delivered
    // order.
    const QList<Case> cases = {
        {AlbumSort::trackNumber, {"a", "b", "c", "d", "e"}},
        // "abc" ties keep a, c, e; accented letters after plain ones.
        {AlbumSort::title, {"a", "c", "e", "b", "d"}},
        {AlbumSort::duration, {"b", "e", "d", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.sort).toStdString());
        EXPECT_EQ(ids(sortAlbumTracks(delivered, c.sort)), c.order);
    }
    // The reverse delivery reverses the ties: order among equals is the delivered one.
    QList<Track> reversed(delivered.rbegin(), delivered.rend());
    // Delivered as e, d, c, b, a, the equal titles now come out as e, c, a. By duration the pairs
    // turn round too: e before b, and c before a.
    EXPECT_EQ(ids(sortAlbumTracks(reversed, AlbumSort::title)),
              (QStringList{"e", "c", "a", "b", "d"}));
    EXPECT_EQ(ids(sortAlbumTracks(reversed, AlbumSort::duration)),
              (QStringList{"e", "b", "d", "c", "a"}));
}

TEST(AlbumOrder, DiscGroupsStartWhereEarlierGroupsEnd) {
    const QList<Track> tracks = {track("a", "", 1, 0), track("b", "", 1, 0), track("c", "", 1, 0),
                                 track("d", "", 2, 0), track("e", "", 2, 0), track("f", "", 3, 0)};
    const QList<DiscGroup> groups = discGroupsOf(tracks);
    // The checks below index the groups, so a wrong count has to stop the test here.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].disc, 1);
    EXPECT_EQ(groups[0].start, 0);
    EXPECT_EQ(groups[1].disc, 2);
    // A group's start is the sum of the sizes before it: three tracks on disc 1 give 3, and two
    // more on disc 2 give 5 for disc 3.
    EXPECT_EQ(groups[1].start, 3);
    EXPECT_EQ(ids(groups[1].tracks), (QStringList{"d", "e"}));
    EXPECT_EQ(groups[2].start, 5);
    // Joined again, the groups must give the play list itself. Otherwise start plus the place
    // within the group would point at another track.
    EXPECT_EQ(ids(inGroupOrder(groups)), ids(tracks));
    EXPECT_EQ(toString(AlbumSort::trackNumber), QStringLiteral("_AlbumSort.trackNumber"));
    EXPECT_TRUE(discGroupsOf({}).isEmpty());
}

}  // namespace
}  // namespace lumora::album
