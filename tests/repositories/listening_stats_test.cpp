/*
 * Runs the listening statistics over a small library and hand-written plays, and checks totals,
 * day and hour buckets, top lists and the first timed play. Some tests go through the repository's
 * asynchronous methods and wait for the answer, others call the Reads functions directly on a
 * connection. The last test changes plays with plain SQL and compares the figures from the kept
 * play facts with those from a fresh read.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_listening_stats_repository.h"
#include "data/local/repositories/play_facts.h"

namespace lumora::test {
namespace {

using db::Connection;
using Reads = LocalListeningStatsRepository::Reads;
using std::chrono::milliseconds;

class ListeningStatsTest : public RepositoryTest {
protected:
    // The three tracks differ in what the statistics depend on: tr_short lasts 50 seconds and has
    // both artists, tr_long lasts ten minutes and has one, and tr_bare is given neither a duration
    // nor an artist. The last two share al_2.
    ListeningStatsTest() : repository_(queries_) {
        write([](Connection& c) {
            addArtist(c, QStringLiteral("ar_1"));
            addArtist(c, QStringLiteral("ar_2"));
            addAlbum(c, QStringLiteral("al_1"));
            addAlbum(c, QStringLiteral("al_2"));
            addTrack(c, {.id = QStringLiteral("tr_short"),
                         .artists = {QStringLiteral("ar_1"), QStringLiteral("ar_2")}});
            addTrack(c, {.id = QStringLiteral("tr_long"),
                         .albumId = QStringLiteral("al_2"),
                         .artists = {QStringLiteral("ar_2")}});
            addTrack(c, {.id = QStringLiteral("tr_bare"), .albumId = QStringLiteral("al_2")});
            setDuration(c, QStringLiteral("tr_short"), 50'000);
            setDuration(c, QStringLiteral("tr_long"), 600'000);
        });
    }

    // Runs the function on a database connection and unwraps its result, for calling the Reads
    // functions without the repository's asynchronous methods.
    template <class F>
    auto read(F f) {
        return runOk(*database_, [f](Connection& c) { return f(c); }).value();
    }

    // The start belongs to the range and the end does not, so a play at 2000 is outside
    // range(1000, 2000).
    StatsRange range(std::int64_t start, std::int64_t end) const {
        return {Instant::fromUtcMsecs(start), Instant::fromUtcMsecs(end)};
    }

    LocalListeningStatsRepository repository_;
};

TEST_F(ListeningStatsTest, CountedPlaysFollowThirtySecondsHalfTheTrackOrNoTime) {
    struct Case {
        const char* track;
        std::optional<std::int64_t> listened;
        int counted;
    };
    // Half of tr_short is 25'000 ms, so one millisecond less does not count. Half of tr_long would
    // be 300'000 ms, so there the limit of 30'000 ms is reached first. A play without a listened
    // time counts as a play.
    const Case cases[] = {
        {"tr_short", 25'000, 1}, {"tr_short", 24'999, 0},      {"tr_long", 30'000, 1},
        {"tr_long", 29'999, 0},  {"tr_long", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // Removes the play of the case before, so that the totals describe one play at a time.
        write([](Connection& conn) { conn.execute("DELETE FROM plays"); });
        write([&](Connection& conn) {
            addPlay(conn, QString::fromLatin1(c.track), 1000, c.listened);
        });
        const auto totals = awaitOk<ListeningTotals>(
            [&](QObject* r, auto done) { repository_.totals(range(0, 2000), r, done); });
        EXPECT_EQ(totals.plays, c.counted);
        // Time adds up even when the play does not count: 24'999 ms of tr_short gives that time
        // and zero plays. A missing time adds nothing and sets the untimed flag instead.
        EXPECT_EQ(totals.listened, milliseconds(c.listened.value_or(0)));
        EXPECT_EQ(totals.untimed, !c.listened.has_value());
        EXPECT_EQ(totals.tracks, c.counted);
    }
}

TEST_F(ListeningStatsTest, TotalsCountWhatStillExistsAndExcludeTheRangeEnd) {
    write([](Connection& c) {
        addPlay(c, QStringLiteral("tr_short"), 1000, 40'000);  // at the start: inside
        addPlay(c, QStringLiteral("tr_long"), 1500, 10'000);   // uncounted, but timed
        addPlay(c, QStringLiteral("tr_bare"), 1600, 31'000);   // no artists
        addPlay(c, QStringLiteral("tr_gone"), 1700, 60'000);   // left the library
        addPlay(c, QStringLiteral("tr_long"), 2000, 90'000);   // at the end: outside
    });
    const ListeningTotals totals =
        read([this](Connection& c) { return Reads::totals(c, range(1000, 2000)); });
    // The time is 40'000 + 10'000 + 31'000 + 60'000 = 141'000. Three plays count, all but the
    // short one of tr_long. The play of tr_gone adds its time and its play but no track, which
    // leaves tr_short and tr_bare with an album each, and both artists come from tr_short.
    EXPECT_EQ(totals, (ListeningTotals{milliseconds(141'000), 3, 2, 2, 2, false}));

    // Only uncounted plays: their time, and nothing else.
    const ListeningTotals quiet =
        read([this](Connection& c) { return Reads::totals(c, range(1500, 1600)); });
    EXPECT_EQ(quiet, (ListeningTotals{milliseconds(10'000), 0, 0, 0, 0, false}));
    // An album needs at least one counted play to be listed, so the 10'000 ms of tr_long do not
    // bring al_2 in.
    EXPECT_TRUE(read([this](Connection& c) {
                    return Reads::topAlbums(c, range(1500, 1600), 5);
                }).isEmpty());
}

TEST_F(ListeningStatsTest, NoonToNoonWeekHasEightDayBuckets) {
    // Seven days from noon to noon touch eight calendar days, with half a day at either end.
    const std::int64_t start = local(2026, 6, 1, 12);
    const std::int64_t end = local(2026, 6, 8, 12);
    write([&](Connection& c) {
        addPlay(c, QStringLiteral("tr_long"), local(2026, 6, 1, 11), 40'000);  // before
        addPlay(c, QStringLiteral("tr_long"), start, 41'000);
        addPlay(c, QStringLiteral("tr_long"), local(2026, 6, 4, 20), 1'000);
        addPlay(c, QStringLiteral("tr_long"), end - 1, 42'000);
        addPlay(c, QStringLiteral("tr_long"), end, 43'000);  // after
    });
    const auto buckets = awaitOk<QList<TimelineBucket>>([&](QObject* r, auto done) {
        repository_.timeline(range(start, end), StatsBucket::day, r, done);
    });
    ASSERT_EQ(buckets.size(), 8);
    // A bucket starts at local midnight even where the range starts later, so the first one begins
    // twelve hours before the range. The play at eleven that morning still stays out of it.
    EXPECT_EQ(buckets[0].start.msecs(), local(2026, 6, 1));
    EXPECT_EQ(buckets[0].listened, milliseconds(41'000));
    // The fourth of June is three days after the first, hence index 3. One second of listening
    // shows up as time but is too short to count as a play.
    EXPECT_EQ(buckets[3].listened, milliseconds(1'000));
    EXPECT_EQ(buckets[3].plays, 0);
    EXPECT_EQ(buckets[7].start.msecs(), local(2026, 6, 8));
    EXPECT_EQ(buckets[7].listened, milliseconds(42'000));
    EXPECT_EQ(buckets[7].plays, 1);
    int plays = 0;
    for (const auto& b : buckets)
        plays += b.plays;
    // Only the plays of 41'000 and 42'000 ms count. The one at the very end of the range would
    // have made it three.
    EXPECT_EQ(plays, 2);
}

TEST_F(ListeningStatsTest, HourOfDayUsesEachPlaysOwnOffsetAcrossDaylightSaving) {
    // Winter and summer plays at half past ten local time, and one at 23:30.
    write([&](Connection& c) {
        addPlay(c, QStringLiteral("tr_long"), local(2026, 3, 20, 10, 30), 1'000);
        addPlay(c, QStringLiteral("tr_long"), local(2026, 4, 10, 10, 30), 2'000);
        addPlay(c, QStringLiteral("tr_long"), local(2026, 7, 1, 23, 30), 4'000);
        addPlay(c, QStringLiteral("tr_long"), local(2026, 11, 2, 0, 10), std::nullopt);
    });
    const auto hours = awaitOk<QList<milliseconds>>([&](QObject* r, auto done) {
        repository_.hourOfDay(range(local(2026, 1, 1), local(2027, 1, 1)), r, done);
    });
    ASSERT_EQ(hours.size(), 24);
    // The plays of March and April add up to 1'000 + 2'000 in the same hour. With one offset used
    // for the whole year, a change of the clocks between them would push one into hour 9 or 11,
    // which is why those two are checked as well.
    EXPECT_EQ(hours[10], milliseconds(3'000));
    EXPECT_EQ(hours[23], milliseconds(4'000));
    // The only play in this hour has no listened time, so it adds nothing.
    EXPECT_EQ(hours[0], milliseconds(0));
    EXPECT_EQ(hours[9] + hours[11], milliseconds(0));
    // An empty range still has its 24 hours.
    EXPECT_EQ(read([this](Connection& c) { return Reads::hourOfDay(c, range(5, 5)); }).size(), 24);
}

TEST_F(ListeningStatsTest, TopListsRankByTimeThenPlaysThenRecency) {
    write([](Connection& c) {
        addPlay(c, QStringLiteral("tr_short"), 100, 40'000);
        addPlay(c, QStringLiteral("tr_long"), 200, 30'000);
        addPlay(c, QStringLiteral("tr_long"), 300, 10'000);  // uncounted but its time adds
        addPlay(c, QStringLiteral("tr_bare"), 50, 40'000);   // ties al_1 on time and plays
        addPlay(c, QStringLiteral("tr_gone"), 60, 90'000);
    });
    const StatsRange all = range(0, 1000);
    const auto tracks = awaitOk<QList<TopEntry<Track>>>(
        [&](QObject* r, auto done) { repository_.topTracks(all, 5, r, done); });
    // The play of tr_gone has the most time of all but no track to show, so it takes no place in
    // the list.
    ASSERT_EQ(tracks.size(), 3);
    // All three tracks have 40'000 ms and one counted play, tr_long as 30'000 + 10'000, so only
    // recency separates them: tr_long was played after 100, tr_short at 100 and tr_bare at 50.
    EXPECT_EQ(tracks[0].item.id, QStringLiteral("tr_long"));
    EXPECT_EQ(tracks[0].listened, milliseconds(40'000));
    EXPECT_EQ(tracks[0].plays, 1);
    // Equal time and plays: the more recent last play first.
    EXPECT_EQ(tracks[1].item.id, QStringLiteral("tr_short"));
    EXPECT_EQ(tracks[2].item.id, QStringLiteral("tr_bare"));

    const auto artists = awaitOk<QList<TopEntry<Artist>>>(
        [&](QObject* r, auto done) { repository_.topArtists(all, 5, r, done); });
    ASSERT_EQ(artists.size(), 2);
    EXPECT_EQ(artists[0].item.id, QStringLiteral("ar_2"));  // both tracks' time
    // A track's time goes in full to each of its artists: ar_2 gets 40'000 from tr_short and
    // 40'000 from tr_long, and ar_1 gets the 40'000 of tr_short again.
    EXPECT_EQ(artists[0].listened, milliseconds(80'000));
    EXPECT_EQ(artists[0].plays, 2);
    EXPECT_EQ(artists[1].item.id, QStringLiteral("ar_1"));
    EXPECT_EQ(artists[1].listened, milliseconds(40'000));

    const auto albums = awaitOk<QList<TopEntry<Album>>>(
        [&](QObject* r, auto done) { repository_.topAlbums(all, 1, r, done); });
    ASSERT_EQ(albums.size(), 1);
    EXPECT_EQ(albums[0].item.id, QStringLiteral("al_2"));
    // The limit of one leaves only al_2, whose tr_long and tr_bare give 40'000 each against the
    // 40'000 of al_1.
    EXPECT_EQ(albums[0].listened, milliseconds(80'000));
}

TEST_F(ListeningStatsTest, EqualAlbumsOrderByLastPlayThenIdentifier) {
    write([](Connection& c) {
        addPlay(c, QStringLiteral("tr_short"), 100, 40'000);
        addPlay(c, QStringLiteral("tr_bare"), 100, 40'000);
    });
    // Reads the list anew on each call, so the second check sees the changed play.
    auto ids = [&] {
        QStringList out;
        for (const auto& e :
             read([this](Connection& c) { return Reads::topAlbums(c, range(0, 1000), 5); }))
            out << e.item.id;
        return out;
    };
    // Time, plays and last play are all equal here, so the identifier decides. Moving one play a
    // single millisecond later is then enough to turn the order round.
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("al_1"), QStringLiteral("al_2")}));
    write([](Connection& c) {
        c.execute("UPDATE plays SET played_at = 101 WHERE track_id = 'tr_bare'");
    });
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("al_2"), QStringLiteral("al_1")}));
}

TEST_F(ListeningStatsTest, FirstTimedPlayIgnoresUntimedPlays) {
    auto first = [&] {
        return awaitOk<std::optional<Instant>>(
            [&](QObject* r, auto done) { repository_.firstTimedPlayAt(r, done); });
    };
    EXPECT_EQ(first(), std::nullopt);
    write([](Connection& c) { addPlay(c, QStringLiteral("tr_long"), 10, std::nullopt); });
    EXPECT_EQ(first(), std::nullopt);
    write([](Connection& c) {
        // A listened time of zero is still a time, so this play at 500 is the first timed one, and
        // the earlier play at 10 without a time is passed over.
        addPlay(c, QStringLiteral("tr_long"), 500, 0);
        addPlay(c, QStringLiteral("tr_long"), 900, 10);
    });
    const auto found = first();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->msecs(), 500);
    // The instant is expected back as a local time, not as UTC.
    EXPECT_FALSE(found->isUtc());
}

// Every figure the kept plays give, in one text, for comparing two reads.
QString statsDigest(Connection& c) {
    // The second range leaves out plays before 120 and from 600 on, so a play that moves in time
    // can leave one range and stay in the other, as the move to 950 does.
    const StatsRange ranges[] = {{Instant::fromUtcMsecs(0), Instant::fromUtcMsecs(1000)},
                                 {Instant::fromUtcMsecs(120), Instant::fromUtcMsecs(600)}};
    QString out;
    for (const StatsRange& r : ranges) {
        const ListeningTotals t = Reads::totals(c, r);
        out += QStringLiteral("%1 %2 %3 %4 %5 %6;")
                   .arg(t.listened.count())
                   .arg(t.plays)
                   .arg(t.tracks)
                   .arg(t.artists)
                   .arg(t.albums)
                   .arg(t.untimed);
        for (const auto& e : Reads::topTracks(c, r, 5))
            out += QStringLiteral("%1 %2 %3,").arg(e.item.id).arg(e.listened.count()).arg(e.plays);
        for (const auto& e : Reads::topAlbums(c, r, 5))
            out += QStringLiteral("%1 %2,").arg(e.item.id).arg(e.listened.count());
    }
    return out;
}

TEST_F(ListeningStatsTest, PlayWritesUpdateTheKeptPlaysAsAWholeReadWould) {
    write([](Connection& c) {
        addPlay(c, QStringLiteral("tr_short"), 100, 40'000);
        addPlay(c, QStringLiteral("tr_long"), 200, 30'000);
        addPlay(c, QStringLiteral("tr_bare"), 300, 10'000);
        addPlay(c, QStringLiteral("tr_long"), 400, 5'000);
        addPlay(c, QStringLiteral("tr_short"), 500, std::nullopt);
    });
    struct Case {
        const char* sql;
        bool wholeRead;
    };
    // The cases build on one another, so their order matters. The ids are those of the five plays
    // above in the order they were added. Changes to single plays must be taken up without reading
    // the tracks again, while a changed track or the deletion of all plays must lead to a whole
    // read.
    const Case cases[] = {
        {"UPDATE plays SET listened_ms = 45000 WHERE id = 5", false},
        {"INSERT INTO plays (track_id, played_at, listened_ms) VALUES ('tr_long', 150, 20000)",
         false},
        {"INSERT INTO plays (track_id, played_at, listened_ms) VALUES ('tr_gone', 200, 90000)",
         false},
        {"UPDATE plays SET played_at = 950 WHERE id = 2", false},
        {"UPDATE plays SET listened_ms = NULL WHERE id = 4", false},
        {"DELETE FROM plays WHERE id = 3", false},
        {"UPDATE tracks SET duration_ms = 1000 WHERE id = 'tr_long'", true},
        {"DELETE FROM plays", true},
    };
    // Fills the kept plays before the first case. Without it the first digest would have to read
    // everything and the first case would report a whole read.
    read([](Connection& c) { return statsDigest(c); });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.sql);
        write([&](Connection& c) { c.execute(test.sql); });
        const auto [kept, wholeRead, whole] = read([](Connection& c) {
            bool tracksRead = false;
            // A whole read is recognised by the beginning of its query for the tracks. If the text
            // of that query changes, this must change with it, or the cases that expect a whole
            // read fail.
            c.setTrace([&tracksRead](const std::string& sql) {
                tracksRead = tracksRead ||
                             sql.starts_with("SELECT id, album_id, duration_ms FROM tracks");
            });
            const QString digest = statsDigest(c);
            // The trace has to go before the second digest, whose own whole read would otherwise
            // set the flag. It also refers to a local variable that ends with this function.
            c.setTrace({});
            // Empty facts force the next digest to start from the database, which gives the
            // figures to compare with. The facts built that way are what the next case then
            // updates.
            c.derived<PlayFacts>() = PlayFacts{};
            return std::tuple(digest, tracksRead, statsDigest(c));
        });
        EXPECT_EQ(kept, whole);
        EXPECT_EQ(wholeRead, test.wholeRead);
    }
}

}  // namespace
}  // namespace lumora::test
