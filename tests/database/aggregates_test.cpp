/*
 * Checks the columns that are derived from other rows: an album's year, disc count and cover from
 * its tracks, and an artist's cover from the albums it is linked to. Each test fills a database in
 * a temporary directory through the builder helpers, often with outdated values in the derived
 * columns, runs a recompute and reads the rows back. Album recomputes are called directly on the
 * connection, while the artist covers go through LibraryAggregates and its callback first. A
 * StatementLog counts UPDATE statements where the amount of writing matters as well as the
 * outcome.
 */
#include "database_fixture.h"
#include "library_builder.h"

#include "data/local/db/aggregates.h"
#include "data/local/library_aggregates.h"
#include "wait.h"

namespace lumora::test {
namespace {

using db::Connection;

class AggregatesTest : public ::testing::Test {
protected:
    // Hands the job to runOk and unwraps its result, so a test gets what the job returned as a
    // plain value.
    template <class F>
    auto onDb(F job) {
        return runOk(*database_, std::move(job)).value();
    }

    db::AlbumRow album(const QString& id) {
        // at(0) needs the row to exist, so ask only for ids the test has added.
        return onDb([id](Connection& c) {
            return db::selectRows<db::AlbumsTable>(c, "WHERE id = ?", {id}).at(0);
        });
    }

    std::optional<QString> artistArt(const QString& id) {
        return onDb([id](Connection& c) {
            return db::selectRows<db::ArtistsTable>(c, "WHERE id = ?", {id}).at(0).artworkPath;
        });
    }

    TempDir dir_;
    // Initialised after dir_, whose path it needs, and destroyed before it.
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
};

TEST_F(AggregatesTest, AlbumColumnsComeFromTheirTracks) {
    onDb([](Connection& c) {
        // Most common year wins; ties go to the smaller year.
        addAlbum(c, QStringLiteral("al_major"), std::nullopt, 1980);
        // 2001 occurs twice and 1999 once, so the stored 1980 has to give way to 2001.
        for (auto [id, year] : {std::pair{"a1", 2001}, std::pair{"a2", 2001}, std::pair{"a3", 1999}})
            addTrack(c, {.id = QString::fromLatin1(id), .albumId = QStringLiteral("al_major"),
                         .year = year});
        // A track without a year has no vote: the count stays two against one.
        addTrack(c, {.id = QStringLiteral("a4"), .albumId = QStringLiteral("al_major")});
        addAlbum(c, QStringLiteral("al_tie"));
        addTrack(c, {.id = QStringLiteral("b1"), .albumId = QStringLiteral("al_tie"), .year = 2001});
        addTrack(c, {.id = QStringLiteral("b2"), .albumId = QStringLiteral("al_tie"), .year = 1999});
        // No track has a year: a stored year goes.
        addAlbum(c, QStringLiteral("al_noyear"), std::nullopt, 1975);
        addTrack(c, {.id = QStringLiteral("c1"), .albumId = QStringLiteral("al_noyear")});
        // No track at all.
        addAlbum(c, QStringLiteral("al_empty"), std::nullopt, 1990, QStringLiteral("/old.jpg"));
        // Discs 1 and 3; cover from disc 1 track 2.
        addAlbum(c, QStringLiteral("al_discs"));
        // The tracks are added out of order, so the cover cannot simply come from the first row.
        // Disc 1 track 1 has no artwork, which passes the choice to disc 1 track 2, ahead of the
        // cover on disc 2.
        addTrack(c, {.id = QStringLiteral("d3"), .albumId = QStringLiteral("al_discs"), .disc = 2,
                     .number = 1, .artwork = QStringLiteral("/d2t1.jpg")});
        addTrack(c, {.id = QStringLiteral("d2"), .albumId = QStringLiteral("al_discs"), .disc = 1,
                     .number = 2, .artwork = QStringLiteral("/d1t2.jpg")});
        addTrack(c, {.id = QStringLiteral("d1"), .albumId = QStringLiteral("al_discs"), .disc = 1,
                     .number = 1});
        addTrack(c, {.id = QStringLiteral("d4"), .albumId = QStringLiteral("al_discs"), .disc = 3,
                     .number = 1});
        db::recomputeAlbumAggregates(c);
        return 0;
    });
    EXPECT_EQ(album(QStringLiteral("al_major")).year, 2001);
    EXPECT_EQ(album(QStringLiteral("al_tie")).year, 1999);
    EXPECT_FALSE(album(QStringLiteral("al_noyear")).year.has_value());
    const db::AlbumRow empty = album(QStringLiteral("al_empty"));
    // Without tracks the disc count falls back to 1, while the stored year 1990 and cover are
    // cleared.
    EXPECT_EQ(empty.discCount, 1);
    EXPECT_FALSE(empty.year || empty.artworkPath);
    const db::AlbumRow discs = album(QStringLiteral("al_discs"));
    EXPECT_EQ(discs.discCount, 3);
    EXPECT_EQ(discs.artworkPath, QStringLiteral("/d1t2.jpg"));
}

TEST_F(AggregatesTest, SetsOfIdsRunInChunksOf400) {
    const auto [emptyStatements, chunkStatements, changed] = onDb([](Connection& c) {
        QStringList ids;
        // 401 ids are one more than a chunk holds, giving chunks of 400 and 1 and so two
        // statements.
        for (int i = 0; i < 401; ++i) {
            ids << QStringLiteral("al_%1").arg(i);
            addAlbum(c, ids.back(), std::nullopt, 1900);
        }
        StatementLog log(c);
        db::recomputeAlbumAggregates(c, QStringList{});
        const int none = log.count("UPDATE albums");
        db::recomputeAlbumAggregates(c, ids.mid(0, 401));
        // The log keeps counting across both calls, so the count after the empty one is taken off.
        const int chunks = log.count("UPDATE albums") - none;
        // The albums start with the year 1900 and have no tracks, so a recompute clears it. Any
        // row still found here was left out, such as the 401st if the second chunk were lost.
        const auto rows = db::selectRows<db::AlbumsTable>(c, "WHERE year IS NOT NULL");
        return std::make_tuple(none, chunks, rows.size());
    });
    EXPECT_EQ(emptyStatements, 0);
    EXPECT_EQ(chunkStatements, 2);
    EXPECT_EQ(changed, 0u);
}

TEST_F(AggregatesTest, ArtistsGetTheCoverOfTheirNewestAlbum) {
    onDb([](Connection& c) {
        // ar_1: credited on a 2010 album, album artist of a 2015 one.
        addArtist(c, QStringLiteral("ar_1"));
        addAlbum(c, QStringLiteral("al_2010"), QStringLiteral("ar_x"), 2010, QStringLiteral("/2010.jpg"));
        // The album belongs to ar_x; only this track's credit links ar_1 to it.
        addTrack(c, {.id = QStringLiteral("t1"), .albumId = QStringLiteral("al_2010"),
                     .artists = {QStringLiteral("ar_1")}});
        addAlbum(c, QStringLiteral("al_2015"), QStringLiteral("ar_1"), 2015, QStringLiteral("/2015.jpg"));
        // ar_2: two covers of one year; the album stored later wins.
        addArtist(c, QStringLiteral("ar_2"));
        addAlbum(c, QStringLiteral("al_first"), QStringLiteral("ar_2"), 2000, QStringLiteral("/first.jpg"));
        addAlbum(c, QStringLiteral("al_later"), QStringLiteral("ar_2"), 2000, QStringLiteral("/later.jpg"));
        // ar_3: an album without a year loses against one with a year.
        addArtist(c, QStringLiteral("ar_3"));
        addAlbum(c, QStringLiteral("al_dated"), QStringLiteral("ar_3"), 1960, QStringLiteral("/dated.jpg"));
        addAlbum(c, QStringLiteral("al_undated"), QStringLiteral("ar_3"), std::nullopt,
                 QStringLiteral("/undated.jpg"));
        // ar_4: albums without covers; a stale stored cover is cleared.
        addArtist(c, QStringLiteral("ar_4"));
        db::ArtistsCompanion stale;
        stale.artworkPath = std::optional<QString>(QStringLiteral("/stale.jpg"));
        db::updateRows<db::ArtistsTable>(c, stale, "id = ?", {QStringLiteral("ar_4")});
        // The newest album of ar_4 has no cover to offer, so the stale path must go and not stay.
        addAlbum(c, QStringLiteral("al_bare"), QStringLiteral("ar_4"), 2020);
        return 0;
    });
    std::optional<Result<void>> done;
    QObject receiver;
    LibraryAggregates aggregates(*database_);
    aggregates.recomputeArtistArtwork(&receiver, [&](Result<void> r) { done.emplace(r); });
    ASSERT_TRUE(waitUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(done->ok());
    EXPECT_EQ(artistArt(QStringLiteral("ar_1")), QStringLiteral("/2015.jpg"));
    EXPECT_EQ(artistArt(QStringLiteral("ar_2")), QStringLiteral("/later.jpg"));
    EXPECT_EQ(artistArt(QStringLiteral("ar_3")), QStringLiteral("/dated.jpg"));
    EXPECT_FALSE(artistArt(QStringLiteral("ar_4")).has_value());

    // Unchanged covers are not written again.
    const int writes = onDb([](Connection& c) {
        // The log is opened after the first recompute has stored the covers. The zero below means
        // something only while the counted text matches the statement as it is issued, quotes
        // included.
        StatementLog log(c);
        db::recomputeArtistArtwork(c);
        return log.count("UPDATE \"artists\"");
    });
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace lumora::test
