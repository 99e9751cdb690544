/*
 * Checks recording and resuming plays, likes and the two lists of recent items against a real
 * database. Helpers wrap each asynchronous repository call and wait for it, so the steps of a test
 * run strictly one after another. Several tests then look at the plays and likes tables directly,
 * and the fixture's now_ acts as the clock that play times and the resume window are measured by.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_listening_repository.h"

namespace lumora::test {
namespace {

using db::Connection;
using std::chrono::milliseconds;

class ListeningTest : public RepositoryTest {
protected:
    // Both tracks belong to al_1, which the tests of recently added albums rely on.
    ListeningTest() : repository_(queries_) {
        write([](Connection& c) {
            addAlbum(c, QStringLiteral("al_1"));
            addTrack(c, {.id = QStringLiteral("tr_1")});
            addTrack(c, {.id = QStringLiteral("tr_2")});
        });
    }

    // Gives the id of the new play, or nothing when the track is not in the library.
    std::optional<qint64> record(const QString& id) {
        return awaitOk<std::optional<qint64>>(
            [&](QObject* r, auto done) { repository_.recordPlay(id, r, done); });
    }
    std::optional<ResumablePlay> resumable(const QString& id, milliseconds maxAge) {
        return awaitOk<std::optional<ResumablePlay>>(
            [&](QObject* r, auto done) { repository_.resumablePlay(id, maxAge, r, done); });
    }
    // Waits until the change is made, so that toggles in a row get their sequence numbers in the
    // order of the calls.
    void toggle(const QString& id) {
        awaitOk<void>([&](QObject* r, auto done) { repository_.toggleLike(id, r, done); });
    }
    QStringList recentlyAddedAlbumIds(int limit) {
        const auto albums = awaitOk<QList<Album>>(
            [&](QObject* r, auto done) { repository_.recentlyAddedAlbums(limit, r, done); });
        QStringList ids;
        for (const Album& a : albums)
            ids << a.id;
        return ids;
    }

    LocalListeningRepository repository_;
};

TEST_F(ListeningTest, RecordsPlaysOfKnownTracksOnlyStartingAtZero) {
    EXPECT_EQ(record(QStringLiteral("tr_missing")), std::nullopt);
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM plays"), 0);

    const auto id = record(QStringLiteral("tr_1"));
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(scalar<std::int64_t>("SELECT listened_ms FROM plays"), 0);
    // SQLite gives 0 when a null is read as a number, so the check before this one could not tell
    // a play that starts at zero from one without a time.
    EXPECT_EQ(scalar<int>("SELECT listened_ms IS NULL FROM plays"), 0);
    EXPECT_EQ(scalar<std::int64_t>("SELECT played_at FROM plays"), now_);

    awaitOk<void>([&](QObject* r, auto done) {
        repository_.setListened(
            *id, std::chrono::duration_cast<milliseconds>(std::chrono::microseconds(1999)), r,
            done);
    });
    // The cast cuts 1999 microseconds down to 1 millisecond and does not round up to 2.
    EXPECT_EQ(scalar<std::int64_t>("SELECT listened_ms FROM plays"), 1);
    // An unknown play changes nothing and is no error.
    awaitOk<void>([&](QObject* r, auto done) {
        repository_.setListened(*id + 100, milliseconds(5), r, done);
    });
    // The sum would be 5 or 6 if the call for the unknown id had changed or added a row.
    EXPECT_EQ(scalar<std::int64_t>("SELECT SUM(listened_ms) FROM plays"), 1);
}

TEST_F(ListeningTest, ResumeWindowEndsAfterTwelveHoursAndOnlyForTheLastPlay) {
    // Twelve hours of 3'600'000 ms each.
    constexpr milliseconds twelveHours(43'200'000);
    const auto id = record(QStringLiteral("tr_1"));
    ASSERT_TRUE(id.has_value());
    const std::int64_t playedAt = now_;

    struct Case {
        std::int64_t age;
        bool resumable;
    };
    // The limit itself still allows resuming, and one millisecond more does not.
    for (const Case& c : {Case{0, true}, Case{43'200'000, true}, Case{43'200'001, false}}) {
        now_ = playedAt + c.age;
        const auto found = resumable(QStringLiteral("tr_1"), twelveHours);
        EXPECT_EQ(found.has_value(), c.resumable) << c.age;
        if (found) {
            // The play was recorded but never given a listened time, so it resumes from zero.
            EXPECT_EQ(*found, (ResumablePlay{*id, milliseconds(0)}));
        }
    }
    // Sets the clock back into the window, so that the empty results below come from the plays
    // themselves and not from their age.
    now_ = playedAt;
    EXPECT_EQ(resumable(QStringLiteral("tr_2"), twelveHours), std::nullopt);

    // A play of another track ends the chance to resume the first.
    ASSERT_TRUE(record(QStringLiteral("tr_2")).has_value());
    // The play of tr_1 is still fresh, but only the very last play of any track can be resumed.
    EXPECT_EQ(resumable(QStringLiteral("tr_1"), twelveHours), std::nullopt);

    // Plays from before listened time was kept cannot be resumed.
    write([&](Connection& c) { addPlay(c, QStringLiteral("tr_1"), now_, std::nullopt); });
    // This play is the latest one and of the right track, so the missing listened time alone rules
    // it out.
    EXPECT_EQ(resumable(QStringLiteral("tr_1"), twelveHours), std::nullopt);
}

TEST_F(ListeningTest, LikesKeepTheirOrderAndReuseTheHighestSequence) {
    std::vector<QSet<QString>> seen;
    std::vector<QStringList> seenInOrder;
    QObject receiver;
    // The subscription is declared after the vectors and the receiver that its callback uses, so
    // it is destroyed before them.
    Subscription watch = repository_.watchLikedTrackIds(&receiver, [&](Result<QStringList> r) {
        ASSERT_TRUE(r.ok());
        seenInOrder.push_back(r.value());
        seen.push_back(QSet<QString>(r.value().begin(), r.value().end()));
    });
    // The first list arrives without any change. Waiting for it here makes sure that the empty
    // state is seen before the first like.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(seen.back().isEmpty());

    toggle(QStringLiteral("tr_2"));
    EXPECT_EQ(scalar<int>("SELECT seq FROM likes WHERE track_id = 'tr_2'"), 1);
    toggle(QStringLiteral("tr_missing"));  // likes are not checked against the library
    toggle(QStringLiteral("tr_1"));
    // The unknown track took sequence 2, so tr_1 gets 3.
    EXPECT_EQ(scalar<int>("SELECT seq FROM likes WHERE track_id = 'tr_1'"), 3);
    toggle(QStringLiteral("tr_1"));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM likes WHERE track_id = 'tr_1'"), 0);
    toggle(QStringLiteral("tr_1"));
    // Removing the like took the row with sequence 3 away and left 2 as the highest, so the next
    // like gets 3 again.
    EXPECT_EQ(scalar<int>("SELECT seq FROM likes WHERE track_id = 'tr_1'"), 3);

    // Waits for a list of three and not for a number of deliveries, so the test does not depend on
    // how many lists the five toggles produce.
    ASSERT_TRUE(waitUntil([&] { return seen.back().size() == 3; }));
    EXPECT_EQ(seen.back(), (QSet<QString>{QStringLiteral("tr_2"), QStringLiteral("tr_missing"),
                                          QStringLiteral("tr_1")}));
    // Reads the order directly from the database, to be compared with what the watch delivered.
    auto order = runOk(*database_, [](Connection& c) {
        return LocalListeningRepository::likedTrackIdsInOrder(c);
    });
    EXPECT_EQ(order.value(), (QStringList{QStringLiteral("tr_2"), QStringLiteral("tr_missing"),
                                          QStringLiteral("tr_1")}));
    // The watch delivers that order: the re-liked tr_1 keeps its reused sequence, last.
    EXPECT_EQ(seenInOrder.back(), order.value());
}

TEST_F(ListeningTest, RecentListsPutTheLatestFirstOncePerItem) {
    write([](Connection& c) {
        addAlbum(c, QStringLiteral("al_2"));
        addAlbum(c, QStringLiteral("al_3"));
        addTrack(c, {.id = QStringLiteral("tr_3"), .albumId = QStringLiteral("al_2")});
        addTrack(c, {.id = QStringLiteral("tr_4"), .albumId = QStringLiteral("al_3")});
        addTrack(c, {.id = QStringLiteral("tr_5"), .albumId = QStringLiteral("al_gone")});
        // al_1 and al_2 share the newest time; al_1's first row is older.
        c.execute("UPDATE tracks SET added_at = 9000 WHERE id IN ('tr_2', 'tr_3')");
        c.execute("UPDATE tracks SET added_at = 100 WHERE id = 'tr_4'");
        // The newest track of all belongs to an album that has no row, so that album must not
        // appear in the list.
        c.execute("UPDATE tracks SET added_at = 20000 WHERE id = 'tr_5'");
    });
    EXPECT_EQ(
        recentlyAddedAlbumIds(20),
        (QStringList{QStringLiteral("al_1"), QStringLiteral("al_2"), QStringLiteral("al_3")}));

    // The test does not move now_ between these plays, so the order in which they are written has
    // to decide which is the latest.
    for (const char* id : {"tr_1", "tr_2", "tr_1", "tr_3"})
        ASSERT_TRUE(record(QString::fromLatin1(id)).has_value());
    write([](Connection& c) { addPlay(c, QStringLiteral("tr_gone"), 1, 0); });
    const auto tracks = awaitOk<QList<Track>>(
        [&](QObject* r, auto done) { repository_.recentlyPlayedTracks(2, r, done); });
    // The limit counts tracks and not plays. tr_1 was played twice but appears once, at the place
    // of its later play, and tr_2 falls off the end.
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].id, QStringLiteral("tr_3"));
    EXPECT_EQ(tracks[1].id, QStringLiteral("tr_1"));
}

// The newest albums are cut at the limit; albums whose newest tracks were added at the same
// time come in the order of their first tracks, whichever of their tracks is read first.
TEST_F(ListeningTest, RecentlyAddedAlbumsAreCutAtTheLimitWithTiesByTheirFirstTrack) {
    write([](Connection& c) {
        for (const char* album : {"al_2", "al_3", "al_4"})
            addAlbum(c, QString::fromLatin1(album));
        addTrack(c, {.id = QStringLiteral("tr_3"), .albumId = QStringLiteral("al_2")});
        addTrack(c, {.id = QStringLiteral("tr_4"), .albumId = QStringLiteral("al_3")});
        addTrack(c, {.id = QStringLiteral("tr_5"), .albumId = QStringLiteral("al_4")});
        addTrack(c, {.id = QStringLiteral("tr_6"), .albumId = QStringLiteral("al_3")});
        c.execute("UPDATE tracks SET added_at = 1 WHERE id IN ('tr_1', 'tr_4')");
        c.execute("UPDATE tracks SET added_at = 300 WHERE id IN ('tr_2', 'tr_3', 'tr_6')");
        c.execute("UPDATE tracks SET added_at = 500 WHERE id = 'tr_5'");
    });
    // al_4 leads with 500. The other three share 300 as their newest time, so their first tracks
    // tr_1, tr_3 and tr_4 set the order, although tr_1 and tr_4 themselves were added at 1.
    const QStringList newestFirst{QStringLiteral("al_4"), QStringLiteral("al_1"),
                                  QStringLiteral("al_2"), QStringLiteral("al_3")};
    // Covers a limit of zero, which gives an empty list, cuts in the middle of the tie, and a
    // limit above the number of albums, which gives them all.
    for (const int limit : {0, 1, 2, 3, 4, 20}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(recentlyAddedAlbumIds(limit), newestFirst.mid(0, limit));
    }
}

}  // namespace
}  // namespace lumora::test
