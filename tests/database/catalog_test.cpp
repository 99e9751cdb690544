/*
 * Tests the reading side of the local catalogue: search, folders, the lists of an album or artist,
 * and watched queries. Search and folder reads answer from data kept between calls, so many tests
 * make a write and then check that the next read shows it, against expected ids or against plain
 * SQL. The search index is reached through the connection, counts how it refreshed its tracks, and
 * publishes complete snapshots on a board that can be read without a database job. Synchronous
 * reads run inside onDb; the repository's own calls answer through receiver_, so those tests wait
 * with waitUntil.
 */
#include "database_fixture.h"
#include "library_builder.h"

#include "core/platform/file_names.h"
#include "data/local/catalog_search_index.h"
#include "data/local/local_catalog_repository.h"
#include "domain/track_duration.h"
#include "wait.h"

#include <QSet>

#include <limits>

namespace lumora::test {
namespace {

using db::Connection;
using Reads = LocalCatalogRepository::Reads;

class CatalogTest : public ::testing::Test {
protected:
    // Hands the job to runOk, which expects it to succeed, and unwraps the result. A job meant to
    // throw has to go to the database directly.
    template <class F>
    auto onDb(F job) {
        return runOk(*database_, std::move(job)).value();
    }

    TempDir dir_;
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
    // Built from database_, so the order of these members matters: directory, database,
    // repository.
    LocalCatalogRepository repository_{LocalQueries(*database_)};
    // Declared last and so destroyed first: by the time the repository and database go, there is
    // no receiver left to call.
    QObject receiver_;
};

TEST_F(CatalogTest, SearchMatchesFoldedTermsLiterally) {
    onDb([](Connection& c) {
        // search_text holds names as the name index folds them.
        addTrack(c, {.id = QStringLiteral("tr_quote"), .searchText = QStringLiteral("it's over")});
        // The texts come in pairs that only a literal search tells apart. Read as SQL wildcards,
        // 0% would also find \"1000 pure\" and e_c would also find \"snakexcase\".
        addTrack(c, {.id = QStringLiteral("tr_pct"), .searchText = QStringLiteral("100% pure")});
        addTrack(c, {.id = QStringLiteral("tr_100"), .searchText = QStringLiteral("1000 pure")});
        addTrack(c, {.id = QStringLiteral("tr_us"), .searchText = QStringLiteral("snake_case")});
        addTrack(c, {.id = QStringLiteral("tr_sc"), .searchText = QStringLiteral("snakexcase")});
        addTrack(c, {.id = QStringLiteral("tr_viet"), .searchText = QStringLiteral("da lat mua")});
        addTrack(c, {.id = QStringLiteral("tr_cafe"), .searchText = QStringLiteral("cafe noir")});
        addTrack(c,
                 {.id = QStringLiteral("tr_both"), .searchText = QStringLiteral("noir cafe pure")});
        return 0;
    });
    struct Case {
        QString query;
        QStringList tracks;
    };
    // A query is folded like the stored text and split at blanks, and a track must contain each
    // term in any order. \"Mùa  đà\" becomes mua and da, both found in \"da lat mua\"; \"noir
    // café\" finds \"cafe noir\" as well as \"noir cafe pure\". The expected ids stand in the
    // order the tracks were added.
    const Case cases[] = {
        {QStringLiteral("IT'S"), {QStringLiteral("tr_quote")}},
        {QStringLiteral("'; DROP TABLE tracks; --"), {}},
        {QStringLiteral("%"), {QStringLiteral("tr_pct")}},
        {QStringLiteral("0%"), {QStringLiteral("tr_pct")}},
        {QStringLiteral("_"), {QStringLiteral("tr_us")}},
        {QStringLiteral("e_c"), {QStringLiteral("tr_us")}},
        {QStringLiteral("ĐÀ LẠT"), {QStringLiteral("tr_viet")}},
        {QStringLiteral("Mùa  đà"), {QStringLiteral("tr_viet")}},
        {QStringLiteral("Café"), {QStringLiteral("tr_cafe"), QStringLiteral("tr_both")}},
        {QStringLiteral("noir café"), {QStringLiteral("tr_cafe"), QStringLiteral("tr_both")}},
        {QStringLiteral("cafe pure"), {QStringLiteral("tr_both")}},
        {QStringLiteral("pure"),
         {QStringLiteral("tr_pct"), QStringLiteral("tr_100"), QStringLiteral("tr_both")}},
    };
    for (const Case& tc : cases) {
        const SearchResults results =
            onDb([q = tc.query](Connection& c) { return Reads::search(c, q); });
        EXPECT_EQ(idsOf(results.tracks), tc.tracks) << tc.query.toStdString();
    }
    // The quoted query above did no harm.
    EXPECT_EQ(onDb([](Connection& c) { return LocalQueries::allTracks(c).size(); }), 8);
}

TEST_F(CatalogTest, SearchSeesEveryWriteSinceTheLastSearch) {
    // Each call is a job of its own, so the index has to carry its state from one job to the next
    // and notice the writes made in between.
    auto search = [&](const char* q) {
        return idsOf(
            onDb([q](Connection& c) { return Reads::search(c, QString::fromUtf8(q)); }).tracks);
    };
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1"), .searchText = QStringLiteral("first song")});
        return 0;
    });
    EXPECT_EQ(search("song"), QStringList{QStringLiteral("tr_1")});
    // A write on this connection, even one rolled back afterwards.
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_2"), .searchText = QStringLiteral("second song")});
        return 0;
    });
    EXPECT_EQ(search("song"), (QStringList{QStringLiteral("tr_1"), QStringLiteral("tr_2")}));
    (void)database_->runAndWait([](Connection& c) {
        c.transaction([&] {
            c.execute("UPDATE tracks SET search_text = 'gone' WHERE id = 'tr_1'");
            // Leaving the transaction by an exception rolls it back, and the job as a whole fails,
            // which is why it does not go through onDb. The index may have been told of the
            // written row, yet the next search must find tr_1 under its old text and not under
            // 'gone'.
            throw db::DatabaseError("abandoned");
        });
        return 0;
    });
    EXPECT_EQ(search("song"), (QStringList{QStringLiteral("tr_1"), QStringLiteral("tr_2")}));
    // A write to a table the search does not read leaves the texts as they are; a
    // whole-table delete, which SQLite does not report per row, does not.
    onDb([](Connection& c) {
        addPlays(c, QStringLiteral("tr_1"), 1);
        return 0;
    });
    EXPECT_EQ(search("song"), (QStringList{QStringLiteral("tr_1"), QStringLiteral("tr_2")}));
    onDb([](Connection& c) {
        // The new track is written in the same job as the whole-table delete of another table. The
        // delete must not make the index lose sight of it, which the search for \"third\" checks.
        addTrack(c, {.id = QStringLiteral("tr_3"), .searchText = QStringLiteral("third song")});
        return db::deleteRows<db::PlaysTable>(c);
    });
    EXPECT_EQ(search("third"), QStringList{QStringLiteral("tr_3")});
    onDb([](Connection& c) { return c.execute("DELETE FROM tracks"); });
    EXPECT_TRUE(search("song").isEmpty());
    onDb([](Connection& c) {
        // The same ids return after the table was emptied; nothing remembered from the deleted
        // rows may stand in for them.
        addTrack(c, {.id = QStringLiteral("tr_1"), .searchText = QStringLiteral("first song")});
        addTrack(c, {.id = QStringLiteral("tr_2"), .searchText = QStringLiteral("second song")});
        return 0;
    });
    // A commit by another connection to the same file.
    {
        // SQLite's change callbacks belong to one connection, so the index's own connection is not
        // told row by row about this write and has to notice the commit in another way. The scope
        // closes the second connection before the search.
        SQLite::Database other = rawDatabase(database_->filePath());
        other.exec("UPDATE tracks SET search_text = 'renamed tune' WHERE id = 'tr_2'");
    }
    EXPECT_EQ(search("song"), QStringList{QStringLiteral("tr_1")});
    EXPECT_EQ(search("tune"), QStringList{QStringLiteral("tr_2")});
}

// The search as one plain SQL pass per table: instr of every bound term, rowid order.
SearchResults sqlSearch(Connection& c, const QStringList& terms) {
    // The constant condition lets each term be appended with AND. Two terms give WHERE 1 AND
    // instr(search_text, ?) > 0 AND instr(search_text, ?) > 0, and no terms at all would match
    // each row. instr takes % and _ literally, as the index must.
    std::string where = "WHERE 1";
    for (qsizetype i = 0; i < terms.size(); ++i)
        where += " AND instr(search_text, ?) > 0";
    // One parameter for each placeholder, in the same order, and shared by the four selects below.
    const std::vector<db::SqlValue> params(terms.begin(), terms.end());
    SearchResults results;
    results.tracks = LocalQueries::tracksFromRows(
        c, db::selectRows<db::TracksTable>(c, where + " ORDER BY tracks.rowid", params));
    for (const auto& row :
         db::selectRows<db::AlbumsTable>(c, where + " ORDER BY albums.rowid", params))
        results.albums.push_back(LocalQueries::mapAlbum(row));
    for (const auto& row :
         db::selectRows<db::ArtistsTable>(c, where + " ORDER BY artists.rowid", params))
        results.artists.push_back(LocalQueries::mapArtist(row));
    // For playlists the condition only picks the ids. The records, with their track ids, and their
    // order come from LocalQueries::playlists.
    QSet<QString> playlistIds;
    for (const auto& row : db::selectRows<db::PlaylistsTable>(c, where, params))
        playlistIds.insert(row.id);
    for (const Playlist& playlist : LocalQueries::playlists(c)) {
        if (playlistIds.contains(playlist.id))
            results.playlists.push_back(playlist);
    }
    return results;
}

// Every write that can change a search result, made between two searches, shows in the
// second one exactly as the plain SQL pass sees it, whether many or few tracks match. An
// answer still held from before the write (the page shows it until the next query) keeps
// listing what it listed.
TEST_F(CatalogTest, SearchEqualsTheSqlPassAfterEveryKindOfWrite) {
    const QStringList words{QStringLiteral("tra"), QStringLiteral("trang"), QStringLiteral("mua"),
                            QStringLiteral("dem"), QStringLiteral("xa"),    QStringLiteral("100%")};
    onDb([&](Connection& c) {
        c.transaction([&] {
            for (int i = 0; i < 1500; ++i) {
                const QString id = QStringLiteral("tr_%1").arg(i);
                // The two words run through all 36 pairs: track 0 gets \"tra tra\", track 1
                // \"trang tra\", track 6 \"tra trang\", and from track 36 on the pairs repeat.
                // Since trang contains tra, 20 of the 36 pairs match \"tra\", while \"trang mua\"
                // matches only 2. That gives both long and short result lists.
                const QString text = words[i % words.size()] + QLatin1Char(' ') +
                                     words[(i / words.size()) % words.size()];
                // Each track has two credits, at positions 0 and 1, with different artists. The
                // credit writes below count on both being there.
                addTrack(c, {.id = id,
                             .albumId = QStringLiteral("al_%1").arg(i % 7),
                             .number = i,
                             .artists = {QStringLiteral("ar_%1").arg(i % 5),
                                         QStringLiteral("ar_%1").arg((i + 1) % 5)},
                             .searchText = text});
            }
            for (int i = 0; i < 7; ++i) {
                // Seven albums over six words: al_0 and al_6 both read \"tra album\", so a query
                // can match more than one album.
                addAlbum(c, QStringLiteral("al_%1").arg(i), QStringLiteral("ar_%1").arg(i % 5),
                         2000 + i, std::nullopt,
                         words[i % words.size()] + QStringLiteral(" album"));
            }
            for (int i = 0; i < 5; ++i)
                addArtist(c, QStringLiteral("ar_%1").arg(i), words[(i + 2) % words.size()]);
            addPlaylist(c, QStringLiteral("pl_1"), {QStringLiteral("tr_1")},
                        QStringLiteral("tra list"));
            addPlaylist(c, QStringLiteral("pl_2"), {}, QStringLiteral("mua"));
        });
        return 0;
    });
    // These cover one and two terms, folding, and texts of one kind only. \"nowhere\" finds
    // nothing until a later write gives that text to al_1, and \"album\" finds albums only until
    // ar_3 takes it as its text.
    const QStringList queries{QStringLiteral("tra"),    QStringLiteral("TRANG mùa"),
                              QStringLiteral("đêm"),    QStringLiteral("xa tra"),
                              QStringLiteral("100%"),   QStringLiteral("album"),
                              QStringLiteral("nowhere")};
    // Compares the index with the SQL pass for each query, in the form of full records and in the
    // form the search page uses. The argument names the last write, so a failure shows which one
    // the index got wrong.
    auto expectSameAsSql = [&](const char* after) {
        for (const QString& query : queries) {
            // Both reads share one job, so no other job can write between them and make the two
            // answers differ.
            const auto [indexed, plain] = onDb([query](Connection& c) {
                return std::make_pair(Reads::search(c, query),
                                      sqlSearch(c, LocalCatalogRepository::searchTerms(query)));
            });
            // The ids are compared first because a mismatch then prints them. The comparison of
            // whole results that follows also catches outdated fields, such as a title, behind
            // correct ids.
            EXPECT_EQ(idsOf(indexed.tracks), idsOf(plain.tracks))
                << after << ": " << query.toStdString();
            EXPECT_TRUE(indexed == plain) << after << ": " << query.toStdString();
            // The search page's form, its track ids kept apart from the records.
            const SearchMatches matched = onDb([query](Connection& c) {
                return CatalogSearchIndex::of(c).matches(
                    c, LocalCatalogRepository::searchTerms(query));
            });
            EXPECT_EQ(matched.trackIds, idsOf(plain.tracks)) << after << ": " << query.toStdString();
            EXPECT_EQ(matched.albums, plain.albums) << after << ": " << query.toStdString();
            EXPECT_EQ(matched.artists, plain.artists) << after << ": " << query.toStdString();
        }
        // Many matches are really compared, not two empty lists.
        EXPECT_GT(onDb([](Connection& c) {
                      return Reads::search(c, QStringLiteral("tra")).tracks.size();
                  }),
                  0)
            << after;
    };
    expectSameAsSql("first search");

    // How the tracks are brought up to date: the rows written on this connection are read
    // again alone, however many; what SQLite does not report row by row makes all of them.
    enum class Refresh { none, partial, whole };
    // The statements of one entry run in a single job with no search in between. refresh is what
    // the next search should cost: one partial refresh, one whole refresh or none.
    struct Write {
        const char* name;
        std::vector<std::string> sql;
        Refresh refresh;
    };
    // The column list is left open so that an entry can close it or first add a column, as \"track
    // added between others\" does with rowid.
    const std::string insertTrack =
        "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, codec, "
        "added_at, search_text";
    // The entries run in this order on one database and build on each other. The credit added for
    // tr_new needs the track inserted earlier. Deleting tr_3 frees the rowid after tr_2, which
    // tr_mid then takes, so it must be listed between its neighbours and not at the end. 'dem tra
    // x' has the nine characters of the text it replaces, \"trang mua\", so a length check would
    // miss it. INSERT OR REPLACE is a whole refresh because SQLite does not report the rows it
    // removes. \"all credits\" comes last, since the earlier credit entries need the table filled.
    const Write writes[] = {
        {"track column",
         {"UPDATE tracks SET title = 'Renamed', year = 1999 WHERE id = 'tr_6'"},
         Refresh::partial},
        {"track text",
         {"UPDATE tracks SET search_text = 'dem only' WHERE id = 'tr_12'"},
         Refresh::partial},
        {"track text of the same length",
         {"UPDATE tracks SET search_text = 'dem tra x' WHERE id = 'tr_13'"},
         Refresh::partial},
        {"track added",
         {insertTrack + ") VALUES ('tr_new', '/n.flac', 1, 2, 'New', 'al_1', 'mp3', 3, 'tra new')"},
         Refresh::partial},
        {"track deleted", {"DELETE FROM tracks WHERE id = 'tr_0'"}, Refresh::partial},
        {"track id changed", {"UPDATE tracks SET id = 'tr_17b' WHERE id = 'tr_17'"},
         Refresh::partial},
        {"track added between others",
         {"DELETE FROM tracks WHERE id = 'tr_3'",
          insertTrack + ", rowid) SELECT 'tr_mid', '/m.flac', 1, 2, 'Mid', 'al_2', 'flac', 3, "
                        "'tra mid', rowid + 1 FROM tracks WHERE id = 'tr_2'"},
         Refresh::partial},
        {"credit reordered",
         {"UPDATE track_artists SET position = 5 WHERE track_id = 'tr_6' AND position = 0"},
         Refresh::partial},
        {"credit added",
         {"INSERT INTO track_artists (track_id, artist_id, position) VALUES "
          "('tr_new', 'ar_3', 0)"},
         Refresh::partial},
        {"credit deleted", {"DELETE FROM track_artists WHERE track_id = 'tr_7'"}, Refresh::partial},
        {"credit moved to another track",
         {"UPDATE track_artists SET track_id = 'tr_20', position = 7 WHERE track_id = 'tr_21' "
          "AND position = 0"},
         Refresh::partial},
        {"credits replaced",
         {"DELETE FROM track_artists WHERE track_id = 'tr_10'",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_10', 'ar_4', 0)",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_10', 'ar_1', 1)"},
         Refresh::partial},
        {"credit of no track",
         {"UPDATE track_artists SET track_id = 'tr_none' WHERE "
          "track_id = 'tr_11' AND position = 1"},
         Refresh::partial},
        {"many rows at once",
         {"UPDATE tracks SET search_text = 'mua tra' WHERE rowid % 5 = 0",
          "DELETE FROM tracks WHERE rowid % 50 = 1"},
         Refresh::partial},
        {"every track", {"UPDATE tracks SET search_text = search_text || ' xa'"}, Refresh::partial},
        {"track replaced",
         {"INSERT OR REPLACE INTO tracks (id, location, file_size, file_mtime, title, album_id, "
          "codec, added_at, search_text) VALUES ('tr_14', '/r.flac', 1, 2, 'R', 'al_1', "
          "'mp3', 3, 'dem replaced')"},
         Refresh::whole},
        {"credit replaced",
         {"INSERT OR REPLACE INTO track_artists (track_id, artist_id, position) VALUES "
          "('tr_15', 'ar_0', 1)"},
         Refresh::whole},
        {"rowid changed", {"UPDATE tracks SET rowid = 100000 WHERE id = 'tr_16'"}, Refresh::whole},
        {"album",
         {"UPDATE albums SET title = 'Other', year = NULL, disc_count = 2, "
          "artwork_path = '/c.jpg' WHERE id = 'al_0'"},
         Refresh::none},
        {"album text",
         {"UPDATE albums SET search_text = 'nowhere' WHERE id = 'al_1'"},
         Refresh::none},
        {"artist",
         {"UPDATE artists SET name = 'Someone', artwork_path = '/a.jpg' WHERE id = 'ar_2'"},
         Refresh::none},
        {"artist text",
         {"UPDATE artists SET search_text = 'album' WHERE id = 'ar_3'"},
         Refresh::none},
        {"playlist entry",
         {"INSERT INTO playlist_tracks (playlist_id, position, track_id) VALUES "
          "('pl_1', 1, 'tr_2')"},
         Refresh::none},
        {"playlist",
         {"UPDATE playlists SET name = 'Renamed', search_text = 'xa' WHERE id = 'pl_2'"},
         Refresh::none},
        {"all credits", {"DELETE FROM track_artists"}, Refresh::whole},
    };
    // Reads the counters only. The checks below rely on this not refreshing anything, since it is
    // called between a write and the search that should pick the write up.
    auto refreshes = [&] {
        return onDb([](Connection& c) { return CatalogSearchIndex::of(c).trackRefreshes(); });
    };
    for (const Write& write : writes) {
        // Nearly all texts contain an \"a\", so this answer spans many tracks and albums, and the
        // coming writes hit rows it lists.
        const auto held = onDb([](Connection& c) {
            return CatalogSearchIndex::of(c).matches(c, {QStringLiteral("a")});
        });
        // The copies are plain lists of their own. Comparing held with itself would prove nothing
        // if its contents had moved along with the index.
        const QStringList heldIds = held.trackIds.toList();
        const QList<Album> heldAlbums = held.albums.toList();
        const QList<Artist> heldArtists = held.artists.toList();
        onDb([&](Connection& c) {
            // An entry with several statements must still lead to one refresh, not one for each
            // statement.
            for (const std::string& sql : write.sql)
                c.execute(sql);
            return 0;
        });
        // Taken after the write and before the first search, so the difference counts only what
        // the searches caused.
        const CatalogSearchIndex::Refreshes before = refreshes();
        expectSameAsSql(write.name);
        EXPECT_EQ(held.trackIds, heldIds) << write.name;
        EXPECT_EQ(held.albums, heldAlbums) << write.name;
        EXPECT_EQ(held.artists, heldArtists) << write.name;
        const CatalogSearchIndex::Refreshes after = refreshes();
        // expectSameAsSql reads the index 15 times, twice for each of seven queries and once more
        // for \"tra\". Only the first read may refresh; the others must find the index current, so
        // the counter grows by one at most.
        EXPECT_EQ(after.partial - before.partial, write.refresh == Refresh::partial ? 1 : 0)
            << write.name;
        EXPECT_EQ(after.whole - before.whole, write.refresh == Refresh::whole ? 1 : 0)
            << write.name;
    }
    // Many single-row writes in a row, some undone by a rollback.
    onDb([](Connection& c) {
        for (int i = 100; i < 300; ++i) {
            c.execute("UPDATE tracks SET search_text = ? WHERE id = ?",
                      {QStringLiteral("dem %1").arg(i), QStringLiteral("tr_%1").arg(i)});
        }
        // The exception is caught inside the job, so the job itself succeeds and its 200 earlier
        // updates stay. Kept and undone writes then reach the index together, and the undone ones
        // must leave no trace.
        try {
            c.transaction([&] {
                c.execute("DELETE FROM tracks WHERE id = 'tr_400'");
                c.execute("UPDATE tracks SET search_text = 'gone' WHERE id = 'tr_401'");
                throw db::DatabaseError("abandoned");
            });
        } catch (const db::DatabaseError&) {
        }
        return 0;
    });
    const CatalogSearchIndex::Refreshes before = refreshes();
    expectSameAsSql("many single-row writes");
    // However many statements the job ran, they are picked up by a single partial refresh, and the
    // rollback does not force a whole one.
    EXPECT_EQ(refreshes().partial - before.partial, 1);
    EXPECT_EQ(refreshes().whole, before.whole);
    // Commits by another connection to the same file.
    for (const char* sql :
         {"UPDATE tracks SET duration_ms = 1234, rg_track_gain = -3.5 WHERE id = 'tr_8'",
          "UPDATE albums SET title = 'Elsewhere' WHERE id = 'al_2'",
          "INSERT INTO track_artists (track_id, artist_id, position) VALUES ('tr_9', 'ar_4', 0)",
          "UPDATE playlists SET name = 'Outside' WHERE id = 'pl_1'"}) {
        {
            // Opened and closed around each statement, so the commit is complete before the search
            // starts. Only the results are compared here, not the way the index refreshed.
            SQLite::Database other = rawDatabase(database_->filePath());
            other.exec(sql);
        }
        expectSameAsSql(sql);
    }
}

// What a query on another thread reads: each state the index reaches once every kind has
// been read, published with a greater generation, and never changed afterwards, whatever
// the writes that follow do to the index's own texts and lists (a text rewritten in
// place, a track added or deleted, another kind read again).
TEST_F(CatalogTest, APublishedStateStaysAsItWasWhileTheIndexMovesOn) {
    onDb([](Connection& c) {
        // A record of each kind contains \"amber\", so a search for it shows the whole state at
        // once, and a write to one kind changes a known part of the answer.
        addAlbum(c, QStringLiteral("al_1"), {}, {}, {}, QStringLiteral("amber album"));
        addArtist(c, QStringLiteral("ar_1"), QStringLiteral("amber band"));
        addPlaylist(c, QStringLiteral("pl_1"), {}, QStringLiteral("amber mix"));
        for (int i = 1; i <= 3; ++i)
            addTrack(c, {.id = QStringLiteral("tr_%1").arg(i),
                         .searchText = QStringLiteral("amber road %1").arg(i)});
        return 0;
    });
    // Lists what a snapshot finds as one row of ids, always tracks, albums, artists, then
    // playlists. One comparison then covers the four kinds, and the expected lists below must keep
    // that order.
    const auto found = [](const CatalogSearchSnapshot& state) {
        const SearchMatches m = state.matches({QStringLiteral("amber")});
        QStringList out = m.trackIds.toList();
        for (const Album& a : m.albums)
            out << a.id;
        for (const Artist& a : m.artists)
            out << a.id;
        for (const Playlist& p : m.playlists)
            out << p.id;
        return out;
    };
    const std::shared_ptr<CatalogSearchBoard> board = onDb([](Connection& c) {
        // The tracks alone are not a complete state.
        CatalogSearchIndex::of(c).tracks(c);
        // The board is shared, so the test can go on asking it from its own thread while the index
        // changes inside database jobs.
        return CatalogSearchIndex::of(c).board();
    });
    EXPECT_EQ(board->latest(), nullptr);
    EXPECT_EQ(board->generation(), 0U);
    // Reads what is still missing beside the tracks, which makes the state complete and publishes
    // it for the first time.
    onDb([](Connection& c) { return CatalogSearchIndex::of(c).current(c) != nullptr; });
    ASSERT_NE(board->latest(), nullptr);
    EXPECT_EQ(found(*board->latest()), (QStringList{"tr_1", "tr_2", "tr_3", "al_1", "ar_1", "pl_1"}));

    // after is the full answer to \"amber\" once this write and the ones before it are in.
    struct Write {
        const char* name;
        std::function<void(Connection&)> write;
        QStringList after;
        bool tracksOnly;  // brought up to date as the watched track list does
    };
    const auto sql = [](const char* statement) {
        return [statement](Connection& c) { c.execute(statement); };
    };
    // The writes add up: tr_2 drops out with the first, returns with the second, and tr_1 is
    // missing from the fourth on. 'ember road 2' is as long as 'amber road 2', which allows the
    // text to be overwritten where it stands; 'amber' is shorter, so the texts behind it may have
    // to move. Neither may show in a snapshot taken earlier.
    const Write writes[] = {
        {"a text rewritten at its length",
         sql("UPDATE tracks SET search_text = 'ember road 2' WHERE id = 'tr_2'"),
         {"tr_1", "tr_3", "al_1", "ar_1", "pl_1"}, true},
        {"a text of another length", sql("UPDATE tracks SET search_text = 'amber' WHERE id = 'tr_2'"),
         {"tr_1", "tr_2", "tr_3", "al_1", "ar_1", "pl_1"}, true},
        {"a track added",
         [](Connection& c) {
             addTrack(c, {.id = QStringLiteral("tr_4"), .searchText = QStringLiteral("amber 4")});
         },
         {"tr_1", "tr_2", "tr_3", "tr_4", "al_1", "ar_1", "pl_1"}, true},
        {"a track deleted", sql("DELETE FROM tracks WHERE id = 'tr_1'"),
         {"tr_2", "tr_3", "tr_4", "al_1", "ar_1", "pl_1"}, true},
        {"an album", sql("UPDATE albums SET search_text = 'ash album' WHERE id = 'al_1'"),
         {"tr_2", "tr_3", "tr_4", "ar_1", "pl_1"}, false},
        {"a playlist", sql("UPDATE playlists SET search_text = 'ash mix' WHERE id = 'pl_1'"),
         {"tr_2", "tr_3", "tr_4", "ar_1"}, false},
    };
    for (const Write& write : writes) {
        // Keeps the older snapshot alive while a newer one takes its place on the board.
        const std::shared_ptr<const CatalogSearchSnapshot> held = board->latest();
        const QStringList before = found(*held);
        onDb([&](Connection& c) {
            write.write(c);
            CatalogSearchIndex& index = CatalogSearchIndex::of(c);
            // After a write to tracks alone, refreshing the tracks is enough to publish, as the
            // other kinds are still current. An album or playlist write needs current(), which
            // brings each kind up to date.
            if (write.tracksOnly)
                index.tracks(c);
            else
                index.current(c);
            return 0;
        });
        // The held snapshot is searched again after the write and must answer exactly as before,
        // even though the index has changed its own texts.
        EXPECT_EQ(found(*held), before) << write.name;
        const std::shared_ptr<const CatalogSearchSnapshot> now = board->latest();
        EXPECT_GT(now->generation, held->generation) << write.name;
        // The board gives its generation without handing out the snapshot; the two must agree, or
        // a reader could not tell whether the one it holds is outdated.
        EXPECT_EQ(board->generation(), now->generation) << write.name;
        EXPECT_EQ(found(*now), write.after) << write.name;
    }
    // Tracks brought up to date beside an album that a write has changed since are no
    // state of the catalogue: nothing is published until every kind has been read again.
    const std::uint64_t beforeBatch = board->generation();
    // One job takes \"amber\" from tr_2 and gives it back to al_1, but then refreshes the tracks
    // only. Publishing at that point would pair the new tracks with the old album.
    onDb([](Connection& c) {
        c.execute("UPDATE tracks SET search_text = 'ash road 2' WHERE id = 'tr_2'");
        c.execute("UPDATE albums SET search_text = 'amber album' WHERE id = 'al_1'");
        CatalogSearchIndex::of(c).tracks(c);
        return 0;
    });
    EXPECT_EQ(board->generation(), beforeBatch);
    onDb([](Connection& c) { return CatalogSearchIndex::of(c).current(c) != nullptr; });
    EXPECT_GT(board->generation(), beforeBatch);
    // Both halves of the batch show together: tr_2 is gone and al_1 is back. pl_1 stays away
    // because of the earlier playlist write.
    EXPECT_EQ(found(*board->latest()), (QStringList{"tr_3", "tr_4", "al_1", "ar_1"}));

    // A write the index does not read publishes nothing new.
    const std::uint64_t settled = board->generation();
    onDb([](Connection& c) {
        addPlays(c, QStringLiteral("tr_2"), 1);
        return CatalogSearchIndex::of(c).current(c) != nullptr;
    });
    EXPECT_EQ(board->generation(), settled);
}

// A write of more rows than the connection usually keeps (a rescan of a large library in
// one job) still reads only what changed, and the tracks it lists and finds are those a
// fresh read gives; they share one copy of each album id and credit list.
TEST_F(CatalogTest, AWriteOfManyTracksIsReadAgainAloneAndSharesItsStrings) {
    constexpr int kTracks = 24000;
    onDb([](Connection& c) {
        c.transaction([&] {
            for (int i = 0; i < kTracks; ++i) {
                // The remainders fix how many different values there are: 9 albums, 4 artists and
                // 7 folders across 24000 tracks. The sharing checks at the end count on these
                // numbers.
                addTrack(c, {.id = QStringLiteral("tr_%1").arg(i),
                             .albumId = QStringLiteral("al_%1").arg(i % 9),
                             .number = i,
                             .artists = {QStringLiteral("ar_%1").arg(i % 4)},
                             .searchText = QStringLiteral("song %1").arg(i % 3 ? "mua" : "xa"),
                             .location = QStringLiteral("/music/f%1/%2.flac").arg(i % 7).arg(i)});
            }
        });
        return 0;
    });
    const auto refreshes = [&] {
        return onDb([](Connection& c) { return CatalogSearchIndex::of(c).trackRefreshes(); });
    };
    // Compares the index's track list with a fresh read and a two-term search with the SQL pass,
    // then returns the index's list so that the caller can look at how its strings are stored. On
    // the first call no text contains \"dem\" yet, so both searches are empty; the call after the
    // write is the one that compares real matches.
    const auto listsAsRead = [&](const char* step) {
        const auto [indexed, fresh] = onDb([](Connection& c) {
            return std::make_pair(CatalogSearchIndex::of(c).tracks(c), LocalQueries::allTracks(c));
        });
        EXPECT_TRUE(indexed == fresh) << step;
        const auto [found, plain] = onDb([](Connection& c) {
            return std::make_pair(Reads::search(c, QStringLiteral("dem mua")),
                                  sqlSearch(c, {QStringLiteral("dem"), QStringLiteral("mua")}));
        });
        EXPECT_EQ(idsOf(found.tracks), idsOf(plain.tracks)) << step;
        return indexed;
    };
    listsAsRead("first read");
    const CatalogSearchIndex::Refreshes before = refreshes();
    onDb([](Connection& c) {
        // One transaction changes the text of about 18000 tracks, deletes some 250 and moves a
        // fifth of the credits to ar_9, an artist not credited before. The index has to remember
        // all these rows to avoid reading the library again.
        c.transaction([&] {
            c.execute(
                "UPDATE tracks SET search_text = 'dem ' || search_text, title = 'T' || rowid "
                "WHERE rowid % 4 != 0");
            c.execute("DELETE FROM tracks WHERE rowid % 97 = 0");
            c.execute("UPDATE track_artists SET artist_id = 'ar_9' WHERE rowid % 5 = 0");
        });
        return 0;
    });
    const QList<Track> tracks = listsAsRead("after the write");
    // One partial refresh and no whole one: the size of the write alone must not make the index
    // fall back to a full read.
    EXPECT_EQ(refreshes().partial - before.partial, 1);
    EXPECT_EQ(refreshes().whole, before.whole);
    ASSERT_GT(tracks.size(), kTracks / 2);
    // Equal album ids, credit lists and location folders are one string, one list.
    QSet<const QChar*> albumIds;
    QSet<const QString*> credits;
    QSet<const QChar*> folders;
    // Qt's strings and lists share their data when copied, so equal addresses mean one stored
    // copy. The elements are const here; constData does not detach, and the addresses are those
    // the index handed out.
    for (const Track& t : tracks) {
        albumIds.insert(t.albumId.constData());
        credits.insert(t.artistIds.constData());
        folders.insert(t.locationFolder().constData());
    }
    EXPECT_EQ(albumIds.size(), 9);
    // The four original artists and ar_9 give five different credit lists, so rows read again must
    // share with rows that were left alone.
    EXPECT_EQ(credits.size(), 5);
    EXPECT_EQ(folders.size(), 7);
}

// The catalogue keeps a location as its folder and file name: every stored path reads
// back exactly, after the whole read and after a write that moves some of them.
TEST_F(CatalogTest, StoredLocationsReadBackExactly) {
    // Repeating the 22 characters 40 times gives a folder of 887 characters with its start, and
    // the file name added below has 205. This rules out any short limit on either part.
    const QString deep =
        QStringLiteral("/music/") + QStringLiteral("very long folder name/").repeated(40);
    // Chosen to strain the split into folder and name: no folder at all, only the root, an empty
    // name after a final slash, doubled slashes, backslashes, the same name in two folders, and
    // bytes that are not valid UTF-8. Later lines pick entries by index (1, 3, 10 and 11), so add
    // new paths at the end.
    const QStringList paths = {
        QStringLiteral("/music/Artist/Album (2019)/01 Song.flac"),
        QStringLiteral("/top.flac"),
        QStringLiteral("bare.flac"),
        QStringLiteral("/music/A/01.flac"),
        QStringLiteral("/music/B/01.flac"),
        QStringLiteral("/music//doubled/x.flac"),
        QStringLiteral("/music/trailing/"),
        QStringLiteral("/music/AC\\DC/Back\\in black.mp3"),
        QStringLiteral("C:\\Music\\win.flac"),
        QStringLiteral("/music/Mùa thu/Đà Lạt 🎵.flac"),
        platform::decodeFileName("/music/caf\xe9/\xff\xfe name.flac"),
        platform::decodeFileName("/music/\xe9t\xe9"),
        deep + QStringLiteral("x").repeated(200) + QStringLiteral(".flac"),
    };
    // Makes sure that the decoded path really carries undecodable bytes; otherwise the case would
    // test nothing beyond ordinary text.
    ASSERT_TRUE(platform::holdsUndecodedBytes(paths[10]));
    onDb([&](Connection& c) {
        // Ids follow the list index and rows are read back in the order they were added, so the
        // lists can be compared directly with paths.
        for (qsizetype i = 0; i < paths.size(); ++i)
            addTrack(c, {.id = QStringLiteral("tr_%1").arg(i), .location = paths[i]});
        return 0;
    });
    // Reads the locations from the index and straight from the tables, which shows whether a
    // difference comes from the index or from the mapping they share.
    const auto locations = [&] {
        return onDb([](Connection& c) {
            QStringList indexed;
            for (const Track& t : CatalogSearchIndex::of(c).tracks(c))
                indexed << t.location();
            QStringList plain;
            for (const Track& t : LocalQueries::allTracks(c))
                plain << t.location();
            return std::make_pair(indexed, plain);
        });
    };
    const auto [indexed, plain] = locations();
    EXPECT_EQ(indexed, paths);
    EXPECT_EQ(plain, paths);
    // Compares the encoded names as well, since those are the form that has to match a file on
    // disk. value(i) gives an empty string if the index returned too few paths, so the loop
    // reports a mismatch and does not read past the end.
    for (qsizetype i = 0; i < paths.size(); ++i)
        EXPECT_EQ(platform::encodeFileName(indexed.value(i)), platform::encodeFileName(paths[i]))
            << i;

    // Moved files: the index reads the written rows again, with their new folders.
    QStringList moved = paths;
    // The moves go from the root into a folder already in use, from a folder to the root, and into
    // a folder whose own name holds undecodable bytes.
    moved[1] = QStringLiteral("/music/A/top.flac");
    moved[3] = QStringLiteral("/01.flac");
    moved[11] = platform::decodeFileName("/music/\xe9t\xe9/now a file.flac");
    onDb([&](Connection& c) {
        for (const int i : {1, 3, 11})
            c.execute("UPDATE tracks SET location = ? WHERE id = ?",
                      {moved[i], QStringLiteral("tr_%1").arg(i)});
        return 0;
    });
    const auto [indexedAfter, plainAfter] = locations();
    EXPECT_EQ(indexedAfter, moved);
    EXPECT_EQ(plainAfter, moved);
}

// Numbers read back whole at the top of the range the scanner writes them in.
TEST_F(CatalogTest, NumbersAtTheTopOfTheirRangeReadBackWhole) {
    // Held as a 64-bit number because the columns are bound that way, while its value is the
    // largest int. A narrower step anywhere on the way would show as a changed or negative number.
    constexpr std::int64_t kTop = std::numeric_limits<int>::max();
    const Track track = onDb([&](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1"),
                     .disc = kTop,
                     .number = kTop,
                     .codec = QStringLiteral("dsd"),
                     .sampleRate = kTop});
        // There is a single track, so the update needs no WHERE clause.
        c.execute(
            "UPDATE tracks SET bit_depth = ?, bitrate_kbps = ?, channels = ?, "
            "duration_ms = ?, added_at = ?",
            {kTop, kTop, kTop, std::int64_t{kLongestTrackDuration.count()},
             std::int64_t{253402300799999}});
        return CatalogSearchIndex::of(c).tracks(c).value(0);
    });
    EXPECT_EQ(track.discNumber, kTop);
    EXPECT_EQ(track.trackNumber, kTop);
    EXPECT_EQ(track.format.codec, AudioCodec::dsd);
    EXPECT_EQ(track.format.sampleRate, kTop);
    EXPECT_EQ(track.format.bitDepth, kTop);
    EXPECT_EQ(track.format.bitrateKbps, kTop);
    EXPECT_EQ(track.format.channels, kTop);
    // The multiple is derived from the sample rate by whole division: 2147483647 / 44100 gives
    // 48695, with the remainder dropped. The codec is set to dsd above for this check.
    EXPECT_EQ(track.format.dsdMultiple, kTop / 44100);
    EXPECT_EQ(track.duration, kLongestTrackDuration);
    EXPECT_EQ(track.addedAt.msecs(), 253402300799999);

    // A duration past the longest a track keeps (a damaged header, stored by an older
    // version) reads as unknown rather than as a time no column holds.
    const Track past = onDb([&](Connection& c) {
        c.execute("UPDATE tracks SET duration_ms = ?",
                  {std::numeric_limits<std::int64_t>::max()});
        return CatalogSearchIndex::of(c).tracks(c).value(0);
    });
    // An unknown length is kept as zero. Passing the stored value through would put a number far
    // above kLongestTrackDuration into sums and columns.
    EXPECT_EQ(past.duration.count(), 0);
}

// Terms found wherever they stand in a text: at its start and end, across the blocks a
// search reads at once, in the last text, and never across the end of one text into the
// next.
TEST_F(CatalogTest, SearchFindsTermsAtEveryPlaceOfTheTexts) {
    QStringList texts;
    // The padding moves each term along one character at a time, over 40 starting points, so some
    // of them fall across the edge of whatever block the search reads at once.
    for (int pad = 0; pad < 40; ++pad) {
        const QString fill(pad, QLatin1Char('x'));
        // Each round adds the term at the end, at the start and inside a longer text. The pair
        // ending in \"t\" and starting with \"ra\" contains no \"tra\" itself, but would if the
        // two texts were read as one.
        texts << fill + QStringLiteral("tra") << QStringLiteral("tra") + fill
              << fill + QStringLiteral("t") << QStringLiteral("ra") + fill
              << fill + QStringLiteral(" dem trang ") + fill;
    }
    // An empty text must not shift the tracks that follow it. \"tr\" and \"a tra\" repeat the trap
    // at the end of the list, where the last match also ends with the very last character.
    texts << QString() << QStringLiteral("tr") << QStringLiteral("a tra");
    onDb([&](Connection& c) {
        c.transaction([&] {
            for (qsizetype i = 0; i < texts.size(); ++i)
                addTrack(c, {.id = QStringLiteral("tr_%1").arg(i), .searchText = texts[i]});
        });
        return 0;
    });
    // Long terms reach over more characters than the short ones, and single letters match nearly
    // everywhere. \"a tra\" and \"m tr\" are split into two terms, so their parts need not stand
    // side by side.
    const QStringList queries{
        QStringLiteral("tra"),      QStringLiteral("tr"),
        QStringLiteral("t"),        QStringLiteral("ra"),
        QStringLiteral("xt"),       QStringLiteral("xxxxxxxxxxxxxxxxxxtra"),
        QStringLiteral("traxxxxxxxxxxxxxxxxxxxxx"), QStringLiteral("Đêm TRẮNG"),
        QStringLiteral("m tr"),     QStringLiteral("xra"),
        QStringLiteral("a"),        QStringLiteral("a tra")};
    for (const QString& query : queries) {
        const auto [matched, plain] = onDb([query](Connection& c) {
            const QStringList terms = LocalCatalogRepository::searchTerms(query);
            return std::make_pair(CatalogSearchIndex::of(c).matches(c, terms),
                                  sqlSearch(c, terms));
        });
        EXPECT_EQ(matched.trackIds, idsOf(plain.tracks)) << query.toStdString();
    }
    // An exact count, so that the index and the SQL pass cannot agree on a wrong answer: three
    // matching texts in each of the 40 rounds make 120, and \"a tra\" is the 121st.
    EXPECT_EQ(onDb([](Connection& c) {
                  return CatalogSearchIndex::of(c)
                      .matches(c, {QStringLiteral("tra")})
                      .trackIds.size();
              }),
              121);
}

TEST_F(CatalogTest, BlankQueriesAnswerEmptyWithoutReading) {
    // The last query is a combining accent with no letter under it. Folding removes it, so it
    // leaves no term, just like the blank ones. With no terms the SQL condition would match
    // everything, so the answer has to be empty by rule.
    for (const QString& query : {QString(), QStringLiteral("   "), QStringLiteral("\u0301")}) {
        const auto [results, statements] = onDb([query](Connection& c) {
            // The log is opened before the search, so even a check whether the index is current
            // would be counted.
            StatementLog log(c);
            auto r = Reads::search(c, query);
            return std::make_pair(r, log.size());
        });
        EXPECT_TRUE(results.isEmpty());
        EXPECT_EQ(statements, 0u);
    }
    std::optional<Result<SearchResults>> answer;
    // The asynchronous call must still deliver an answer for a blank query; a caller waiting for
    // its callback would otherwise wait forever.
    repository_.search(QStringLiteral("  "), &receiver_,
                       [&](Result<SearchResults> r) { answer.emplace(std::move(r)); });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok() && answer->value().isEmpty());
}

TEST_F(CatalogTest, SearchFindsEveryKindAndWholePlaylists) {
    const SearchResults results = onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1"), .searchText = QStringLiteral("blue")});
        addAlbum(c, QStringLiteral("al_1"), std::nullopt, std::nullopt, std::nullopt,
                 QStringLiteral("blue album"));
        // Matches inside a longer word: \"blue\" is found in \"the blues\".
        addArtist(c, QStringLiteral("ar_1"), QStringLiteral("the blues"));
        // Neither listed track is stored, and the playlist still comes back with both ids in their
        // own order. A match on the name returns the playlist as it is, not reduced to tracks that
        // exist or match.
        addPlaylist(c, QStringLiteral("pl_1"), {QStringLiteral("tr_9"), QStringLiteral("tr_8")},
                    QStringLiteral("blue mood"));
        addPlaylist(c, QStringLiteral("pl_2"), {}, QStringLiteral("red"));
        return Reads::search(c, QStringLiteral("BLUE"));
    });
    EXPECT_EQ(results.tracks.size(), 1);
    EXPECT_EQ(results.albums.size(), 1);
    EXPECT_EQ(results.artists.size(), 1);
    ASSERT_EQ(results.playlists.size(), 1);
    EXPECT_EQ(results.playlists[0].trackIds,
              (QStringList{QStringLiteral("tr_9"), QStringLiteral("tr_8")}));
}

TEST_F(CatalogTest, AlbumsOfArtistNewestFirstThenRowOrder) {
    const QList<Album> albums = onDb([](Connection& c) {
        const auto artist = QStringLiteral("ar_1");
        // Added first but expected last, since an album without a year ranks behind dated ones.
        // The two albums of 2001 keep the order in which they were added.
        addAlbum(c, QStringLiteral("al_none"), artist);
        addAlbum(c, QStringLiteral("al_1999"), artist, 1999);
        addAlbum(c, QStringLiteral("al_2001a"), artist, 2001);
        addAlbum(c, QStringLiteral("al_2001b"), artist, 2001);
        addAlbum(c, QStringLiteral("al_other"), QStringLiteral("ar_2"), 2020);
        return Reads::albumsOfArtist(c, artist);
    });
    QStringList ids;
    for (const Album& a : albums)
        ids << a.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("al_2001a"), QStringLiteral("al_2001b"),
                                QStringLiteral("al_1999"), QStringLiteral("al_none")}));
}

TEST_F(CatalogTest, TracksOfAlbumInDiscAndTrackOrder) {
    const QList<Track> tracks = onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_d2t1"), .disc = 2, .number = 1});
        // Track 10 is added before track 2 and must come after it, which holds only if the numbers
        // are compared as numbers and not as text.
        addTrack(c, {.id = QStringLiteral("tr_d1t10"), .disc = 1, .number = 10});
        addTrack(c, {.id = QStringLiteral("tr_d1t2"), .disc = 1, .number = 2});
        addTrack(c, {.id = QStringLiteral("tr_d1t1"), .disc = 1, .number = 1});
        // The other tracks name no album and are found under al_1, the builder's default.
        addTrack(c, {.id = QStringLiteral("tr_elsewhere"), .albumId = QStringLiteral("al_2")});
        return Reads::tracksOfAlbum(c, QStringLiteral("al_1"));
    });
    EXPECT_EQ(idsOf(tracks), (QStringList{QStringLiteral("tr_d1t1"), QStringLiteral("tr_d1t2"),
                                          QStringLiteral("tr_d1t10"), QStringLiteral("tr_d2t1")}));
}

TEST_F(CatalogTest, TopTracksByPlaysThenRowOrder) {
    const auto [top, all, none] = onDb([](Connection& c) {
        const QStringList artist{QStringLiteral("ar_1")};
        for (const char* id : {"tr_a", "tr_b", "tr_c", "tr_d"})
            addTrack(c, {.id = QString::fromLatin1(id), .artists = artist});
        addTrack(c, {.id = QStringLiteral("tr_x"), .artists = {QStringLiteral("ar_2")}});
        addPlays(c, QStringLiteral("tr_d"), 3);
        addPlays(c, QStringLiteral("tr_b"), 2);
        // The most played track of all belongs to another artist and must not appear in the list
        // of ar_1.
        addPlays(c, QStringLiteral("tr_x"), 9);
        // The last argument limits the list. With 3, tr_d (three plays) and tr_b (two) come first,
        // and tr_a and tr_c tie at none, so the earlier row takes the last place. With 10 all four
        // are returned, so tracks without plays count too.
        return std::make_tuple(Reads::topTracksOfArtist(c, QStringLiteral("ar_1"), 3),
                               Reads::topTracksOfArtist(c, QStringLiteral("ar_1"), 10),
                               Reads::topTracksOfArtist(c, QStringLiteral("ar_9"), 5));
    });
    EXPECT_EQ(idsOf(top), (QStringList{QStringLiteral("tr_d"), QStringLiteral("tr_b"),
                                       QStringLiteral("tr_a")}));
    EXPECT_EQ(all.size(), 4);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(CatalogTest, FoldersFromLibraryRootsAndLocations) {
    const auto [roots, children, direct, below, contents, ids] = onDb([](Connection& c) {
        // The folder rows are the roots; what lies below them is worked out from the track
        // locations alone. /empty shows that a root without tracks is still listed, with a count
        // of 0.
        db::insertRow<db::LibraryFoldersTable>(
            c, db::LibraryFoldersCompanion::insert(QStringLiteral("/music"), 1));
        db::insertRow<db::LibraryFoldersTable>(
            c, db::LibraryFoldersCompanion::insert(QStringLiteral("/empty"), 1));
        addTrack(c,
                 {.id = QStringLiteral("tr_top"), .location = QStringLiteral("/music/top.flac")});
        addTrack(c, {.id = QStringLiteral("tr_b"), .location = QStringLiteral("/music/B/x.flac")});
        addTrack(c,
                 {.id = QStringLiteral("tr_a"), .location = QStringLiteral("/music/a/y/z.flac")});
        // The path is passed with and without its final slash, and both forms have to mean the
        // same folder.
        return std::make_tuple(Reads::folderChildren(c, std::nullopt),
                               Reads::folderChildren(c, QStringLiteral("/music/")),
                               Reads::tracksInFolder(c, QStringLiteral("/music"), false),
                               Reads::tracksInFolder(c, QStringLiteral("/music"), true),
                               Reads::folderContents(c, QStringLiteral("/music/")),
                               Reads::trackIdsBelowFolder(c, QStringLiteral("/music")));
    });
    EXPECT_EQ(roots, (QList<FolderNode>{{QStringLiteral("/music"), QStringLiteral("/music"), 3},
                                        {QStringLiteral("/empty"), QStringLiteral("/empty"), 0}}));
    // \"a\" comes before \"B\", so case is ignored when sorting; plain character order would put
    // the capital first. The count of a includes the track one level further down, in /music/a/y.
    EXPECT_EQ(children, (QList<FolderNode>{{QStringLiteral("/music/a"), QStringLiteral("a"), 1},
                                           {QStringLiteral("/music/B"), QStringLiteral("B"), 1}}));
    EXPECT_EQ(idsOf(direct), QStringList{QStringLiteral("tr_top")});
    // The folder's own track comes first, then the subfolders in the order in which they are
    // listed as children.
    EXPECT_EQ(idsOf(below), (QStringList{QStringLiteral("tr_top"), QStringLiteral("tr_a"),
                                         QStringLiteral("tr_b")}));
    // The folder page's reads give the same.
    EXPECT_EQ(contents.children, children);
    EXPECT_EQ(contents.tracks, direct);
    EXPECT_EQ(ids.ids, idsOf(below));
    // The expected length is added up from the tracks themselves, so the test does not depend on
    // the duration the builder gives them.
    std::chrono::milliseconds length{0};
    for (const Track& track : below)
        length += track.duration;
    EXPECT_EQ(ids.duration, length);
}

// The folder reads share their grouping of the library between reads: every write since
// the last read shows in the next one, as it does in a search.
TEST_F(CatalogTest, FolderReadsSeeEveryWriteSinceTheLastRead) {
    // Puts the folder page into one list: a name=count entry for each child, the ids of the tracks
    // directly in /music, and last the number of tracks anywhere below. The first state reads a=1,
    // tr_2, 2.
    const auto read = [&] {
        return onDb([](Connection& c) {
            const FolderContents contents = Reads::folderContents(c, QStringLiteral("/music"));
            QStringList shown;
            for (const FolderNode& child : contents.children)
                shown << child.name + QLatin1Char('=') + QString::number(child.trackCount);
            for (const Track& track : contents.tracks)
                shown << track.id;
            shown << QString::number(
                Reads::trackIdsBelowFolder(c, QStringLiteral("/music")).ids.size());
            return shown;
        });
    };
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1"), .location = QStringLiteral("/music/a/1.flac")});
        addTrack(c, {.id = QStringLiteral("tr_2"), .location = QStringLiteral("/music/2.flac")});
        return 0;
    });
    EXPECT_EQ(read(), (QStringList{"a=1", "tr_2", "2"}));
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_3"), .location = QStringLiteral("/music/b/3.flac")});
        return 0;
    });
    EXPECT_EQ(read(), (QStringList{"a=1", "b=1", "tr_2", "3"}));
    onDb([](Connection& c) {
        return c.execute("UPDATE tracks SET location = '/music/a/2.flac' WHERE id = 'tr_2'");
    });
    // Moving tr_2 into a raises that count to 2 and leaves /music without tracks of its own, while
    // the total stays 3.
    EXPECT_EQ(read(), (QStringList{"a=2", "b=1", "3"}));
    onDb([](Connection& c) { return c.execute("DELETE FROM tracks WHERE id = 'tr_1'"); });
    EXPECT_EQ(read(), (QStringList{"a=1", "b=1", "2"}));
    // A commit by another connection to the same file.
    {
        SQLite::Database other = rawDatabase(database_->filePath());
        other.exec("UPDATE tracks SET location = '/music/3.flac' WHERE id = 'tr_3'");
    }
    // The move takes the last track out of b, and the folder disappears with it, because it
    // existed only through its tracks.
    EXPECT_EQ(read(), (QStringList{"a=1", "tr_3", "2"}));
}

TEST_F(CatalogTest, AsyncCallsAnswerOnTheUiThread) {
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        addArtist(c, QStringLiteral("ar_1"));
        return 0;
    });
    // There are three levels to tell apart: the outer optional says whether the callback has come,
    // the Result whether the read succeeded, and the inner optional whether the record exists.
    std::optional<Result<std::optional<Track>>> track;
    std::optional<Result<std::optional<Artist>>> artist;
    std::optional<Result<std::optional<Track>>> missing;
    repository_.track(QStringLiteral("tr_1"), &receiver_,
                      [&](Result<std::optional<Track>> r) { track.emplace(std::move(r)); });
    repository_.artist(QStringLiteral("ar_1"), &receiver_,
                       [&](Result<std::optional<Artist>> r) { artist.emplace(std::move(r)); });
    repository_.track(QStringLiteral("tr_x"), &receiver_,
                      [&](Result<std::optional<Track>> r) { missing.emplace(std::move(r)); });
    ASSERT_TRUE(waitUntil([&] { return track && artist && missing; }));
    ASSERT_TRUE(track->ok() && track->value().has_value());
    EXPECT_EQ(track->value()->location(), QStringLiteral("/music/tr_1.flac"));
    ASSERT_TRUE(artist->ok() && artist->value().has_value());
    EXPECT_EQ(artist->value()->name, QStringLiteral("Artist ar_1"));
    // An unknown id is a successful read with nothing in it, not an error.
    EXPECT_TRUE(missing->ok() && !missing->value().has_value());
}

TEST_F(CatalogTest, WatchedPlaylistBecomesAbsentWhenDeleted) {
    onDb([](Connection& c) {
        addPlaylist(c, QStringLiteral("pl_1"), {QStringLiteral("tr_1")});
        return 0;
    });
    std::vector<std::optional<Playlist>> values;
    auto subscription = repository_.watchPlaylist(
        QStringLiteral("pl_1"), &receiver_,
        [&](Result<std::optional<Playlist>> r) { values.push_back(r.value()); });
    // The first value comes without any write. Waiting for it before the delete keeps the two
    // states apart; otherwise the watch might report only the final one.
    ASSERT_TRUE(waitUntil([&] { return values.size() == 1; }));
    EXPECT_TRUE(values[0].has_value());
    onDb([](Connection& c) {
        // Entries and playlist are deleted in one job, and the watch must end in an empty
        // optional, not in a playlist without tracks or an error.
        db::deleteRows<db::PlaylistTracksTable>(c, "playlist_id = ?", {QStringLiteral("pl_1")});
        return db::deleteRows<db::PlaylistsTable>(c, "id = ?", {QStringLiteral("pl_1")});
    });
    ASSERT_TRUE(waitUntil([&] { return values.size() == 2; }));
    EXPECT_FALSE(values[1].has_value());
}

TEST_F(CatalogTest, WatchedAlbumsIgnoreTrackWrites) {
    std::vector<QList<Album>> values;
    auto subscription = repository_.watchAlbums(
        &receiver_, [&](Result<QList<Album>> r) { values.push_back(r.value()); });
    // This second watch does depend on the tracks. Its new value is the sign that the write below
    // has been noticed, which the silent album watch cannot give.
    std::vector<QList<Track>> sorted;
    auto sortedSubscription =
        repository_.watchTracksSorted(TrackSort::title, false, &receiver_,
                                      [&](Result<QList<Track>> r) { sorted.push_back(r.value()); });
    ASSERT_TRUE(waitUntil([&] { return values.size() == 1 && sorted.size() == 1; }));
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        addTrack(c, {.id = QStringLiteral("tr_2")});
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return sorted.size() == 2; }));
    // Lets queued database work and callbacks run out, so that an album value sent needlessly
    // would have arrived before the count is checked.
    flush(*database_);
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(values.size(), 1u);
    // With false as the second argument the order is descending, so tr_2 comes before tr_1
    // although it was added later.
    EXPECT_EQ(idsOf(sorted[1]), (QStringList{QStringLiteral("tr_2"), QStringLiteral("tr_1")}));
}

}  // namespace
}  // namespace lumora::test
