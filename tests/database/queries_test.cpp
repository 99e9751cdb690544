/*
 * Checks the read queries and the mapping from rows to model objects against a real database in a
 * temporary folder. Each fixture test sends one job that fills the tables and runs the query on
 * the same connection, then checks the returned values outside the job. The chunk tests also
 * record the statements a query issues, since the way it splits its reads does not show in its
 * result. The mapping test needs no database and builds its rows by hand.
 */
#include "database_fixture.h"
#include "library_builder.h"

#include "data/local/local_queries.h"

namespace lumora::test {
namespace {

using db::Connection;

class QueriesTest : public ::testing::Test {
protected:
    // Runs the job through runOk and unwraps the value, so tests can bind the job's result
    // directly. What a job returns has to stand on its own, without the connection.
    template <class F>
    auto onDb(F job) {
        return runOk(*database_, std::move(job)).value();
    }

    TempDir dir_;
    // Must be declared after dir_: its initializer uses dir_.path(), and it is destroyed first.
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
};

// A number of requested ids and how often each of four kinds of statement must then run: tracks by
// id list, all tracks, credits by id list, all credits.
struct ChunkCase {
    int ids;
    int trackChunkQueries;
    int wholeTrackReads;
    int creditChunkQueries;
    int wholeCreditReads;
};

// QueriesTest already derives from ::testing::Test, so the parameter comes from the interface
// class; TestWithParam would bring in a second Test base.
class TracksOrderedChunks : public QueriesTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(TracksOrderedChunks, ReadInChunksUpTo1000IdsAndWholeAbove) {
    const ChunkCase tc = GetParam();
    const auto [result, log] = onDb([tc](Connection& c) {
        c.transaction([&] {
            // The table has 1001 tracks in each case, so only the length of the id list decides
            // how they are read. One transaction saves a commit per insert.
            for (int i = 0; i < 1001; ++i) {
                addTrack(c, {.id = QStringLiteral("tr_%1").arg(i, 4, 10, QLatin1Char('0')),
                             .artists = {QStringLiteral("ar_%1").arg(i % 7)}});
            }
        });
        QStringList ids;
        // Reverse order, so the answer's order can only come from the input.
        for (int i = tc.ids - 1; i >= 0; --i)
            ids << QStringLiteral("tr_%1").arg(i, 4, 10, QLatin1Char('0'));
        // Created after the inserts, so that only the statements of the call below are counted.
        StatementLog statements(c);
        const QList<Track> tracks = LocalQueries::tracksOrdered(c, ids);
        // The text "FROM track_artists" also occurs in the chunked statement, so whole reads are
        // the total minus those with a WHERE: two chunks give 2 - 2 = 0.
        const std::array<int, 4> counts{
            statements.count("FROM \"tracks\" WHERE id IN"),
            statements.count("FROM \"tracks\" ORDER BY tracks.rowid"),
            statements.count("FROM track_artists WHERE track_id IN"),
            statements.count("FROM track_artists") -
                statements.count("FROM track_artists WHERE")};
        return std::make_pair(std::make_pair(ids, tracks), counts);
    });
    EXPECT_EQ(idsOf(result.second), result.first);
    for (const Track& track : result.second)
        EXPECT_EQ(track.artistIds.size(), 1);
    EXPECT_EQ(log[0], tc.trackChunkQueries);
    EXPECT_EQ(log[1], tc.wholeTrackReads);
    EXPECT_EQ(log[2], tc.creditChunkQueries);
    EXPECT_EQ(log[3], tc.wholeCreditReads);
}

// Chunks hold up to 500 ids: 500 take one statement, 501 and 1000 take two, and 1001 switches to
// one read of the whole table. An empty list issues no statement.
INSTANTIATE_TEST_SUITE_P(Boundaries, TracksOrderedChunks,
                         ::testing::Values(ChunkCase{0, 0, 0, 0, 0}, ChunkCase{500, 1, 0, 1, 0},
                                           ChunkCase{501, 2, 0, 2, 0},
                                           ChunkCase{1000, 2, 0, 2, 0},
                                           ChunkCase{1001, 0, 1, 0, 1}));

TEST_F(QueriesTest, UnknownIdsAreSkippedAndRepeatedOnesRepeated) {
    const auto tracks = onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_a")});
        addTrack(c, {.id = QStringLiteral("tr_b")});
        return LocalQueries::tracksOrdered(
            c, {QStringLiteral("tr_b"), QStringLiteral("tr_x"), QStringLiteral("tr_a"),
                QStringLiteral("tr_b")});
    });
    EXPECT_EQ(idsOf(tracks), (QStringList{QStringLiteral("tr_b"), QStringLiteral("tr_a"),
                                          QStringLiteral("tr_b")}));
}

TEST_F(QueriesTest, ArtistsFollowTheirPositions) {
    const auto tracks = onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_a")});
        addTrack(c, {.id = QStringLiteral("tr_b")});
        // Inserted as 2, 0, 1, so neither insertion order nor its reverse gives the expected list.
        for (auto [artist, position] :
             {std::pair{"ar_2", 2}, std::pair{"ar_0", 0}, std::pair{"ar_1", 1}})
            db::insertRow<db::TrackArtistsTable>(
                c, db::TrackArtistsCompanion::insert(QStringLiteral("tr_a"),
                                                     QString::fromLatin1(artist), position));
        return LocalQueries::allTracks(c);
    });
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].artistIds, (QStringList{QStringLiteral("ar_0"), QStringLiteral("ar_1"),
                                                QStringLiteral("ar_2")}));
    EXPECT_TRUE(tracks[1].artistIds.isEmpty());
    EXPECT_TRUE(tracks[0].addedAt.isUtc());
    EXPECT_EQ(tracks[0].addedAt.msecs(), 5000);
}

TEST(TrackMapping, FormatAndReplayGainFollowTheRow) {
    struct Case {
        const char* codec;
        std::int64_t rate;
        std::optional<int> dsdMultiple;
        AudioCodec expected;
    };
    // The multiple is the rate over 44100, here 2822400 / 44100 = 64, and is set for dsd alone. A
    // dsd row with rate 0 has none, and an unknown codec name maps to other.
    for (const Case& tc : {Case{"dsd", 2822400, 64, AudioCodec::dsd},
                           Case{"dsd", 0, std::nullopt, AudioCodec::dsd},
                           Case{"flac", 2822400, std::nullopt, AudioCodec::flac},
                           Case{"tape", 44100, std::nullopt, AudioCodec::other}}) {
        db::TrackRow row;
        row.codec = QString::fromLatin1(tc.codec);
        row.sampleRate = tc.rate;
        const Track track = LocalQueries::mapTrack(row, {});
        EXPECT_EQ(track.format.codec, tc.expected) << tc.codec;
        EXPECT_EQ(track.format.dsdMultiple, tc.dsdMultiple) << tc.codec << " " << tc.rate;
    }

    // A peak without a gain yields no replay gain at all, while an album gain alone is enough for
    // one.
    db::TrackRow peakOnly;
    peakOnly.rgTrackPeak = 0.9;
    EXPECT_FALSE(LocalQueries::mapTrack(peakOnly, {}).replayGain.has_value());

    db::TrackRow albumOnly;
    albumOnly.rgAlbumGain = -3.5;
    // The source is matched with its exact case: "Measured" falls back to tag, and only the
    // lower-case form below counts as measured.
    albumOnly.rgSource = QStringLiteral("Measured");
    const auto gain = LocalQueries::mapTrack(albumOnly, {}).replayGain;
    ASSERT_TRUE(gain.has_value());
    EXPECT_FALSE(gain->trackGain.has_value());
    EXPECT_EQ(gain->albumGain, -3.5);
    EXPECT_EQ(gain->source, ReplayGainSource::tag);

    albumOnly.rgSource = QStringLiteral("measured");
    EXPECT_EQ(LocalQueries::mapTrack(albumOnly, {}).replayGain->source,
              ReplayGainSource::measured);
}

TEST_F(QueriesTest, AlbumsPlaylistsAndMissingOnes) {
    const auto [album, missing, one, none] = onDb([](Connection& c) {
        addAlbum(c, QStringLiteral("al_1"));
        addPlaylist(c, QStringLiteral("pl_1"),
                    {QStringLiteral("tr_b"), QStringLiteral("tr_a"), QStringLiteral("tr_b")});
        // A second, empty playlist shows that the query by id returns just the one asked for. An
        // unknown id gives an empty list for playlists and an empty optional for an album.
        addPlaylist(c, QStringLiteral("pl_2"), {});
        return std::make_tuple(LocalQueries::albumById(c, QStringLiteral("al_1")),
                               LocalQueries::albumById(c, QStringLiteral("al_x")),
                               LocalQueries::playlists(c, QStringLiteral("pl_1")),
                               LocalQueries::playlists(c, QStringLiteral("pl_x")));
    });
    ASSERT_TRUE(album.has_value());
    EXPECT_TRUE(album->albumArtistIds.isEmpty());
    EXPECT_EQ(album->artwork, (ArtworkRef{QStringLiteral("al_1"), std::nullopt}));
    EXPECT_FALSE(missing.has_value());
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].trackIds, (QStringList{QStringLiteral("tr_b"), QStringLiteral("tr_a"),
                                            QStringLiteral("tr_b")}));
    EXPECT_TRUE(one[0].linkedRecursive);
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
}  // namespace lumora::test
