#include "database_fixture.h"
#include "library_builder.h"

#include "data/local/local_catalog_repository.h"
#include "wait.h"

namespace lumora::test {
namespace {

using db::Connection;
using Reads = LocalCatalogRepository::Reads;

class CatalogTest : public ::testing::Test {
protected:
    template <class F>
    auto onDb(F job) {
        return runOk(*database_, std::move(job)).value();
    }

    TempDir dir_;
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
    LocalCatalogRepository repository_{LocalQueries(*database_)};
    QObject receiver_;
};

QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    for (const Track& t : tracks)
        ids << t.id;
    return ids;
}

TEST_F(CatalogTest, SearchMatchesFoldedTermsLiterally) {
    onDb([](Connection& c) {
        // search_text holds names as the name index folds them.
        addTrack(c, {.id = QStringLiteral("tr_quote"), .searchText = QStringLiteral("it's over")});
        addTrack(c, {.id = QStringLiteral("tr_pct"), .searchText = QStringLiteral("100% pure")});
        addTrack(c, {.id = QStringLiteral("tr_100"), .searchText = QStringLiteral("1000 pure")});
        addTrack(c, {.id = QStringLiteral("tr_us"), .searchText = QStringLiteral("snake_case")});
        addTrack(c, {.id = QStringLiteral("tr_sc"), .searchText = QStringLiteral("snakexcase")});
        addTrack(c, {.id = QStringLiteral("tr_viet"), .searchText = QStringLiteral("da lat mua")});
        addTrack(c, {.id = QStringLiteral("tr_cafe"), .searchText = QStringLiteral("cafe noir")});
        addTrack(c, {.id = QStringLiteral("tr_both"),
                     .searchText = QStringLiteral("noir cafe pure")});
        return 0;
    });
    struct Case {
        QString query;
        QStringList tracks;
    };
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
    auto search = [&](const char* q) {
        return idsOf(onDb([q](Connection& c) {
                         return Reads::search(c, QString::fromUtf8(q));
                     }).tracks);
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
        addTrack(c, {.id = QStringLiteral("tr_3"), .searchText = QStringLiteral("third song")});
        return db::deleteRows<db::PlaysTable>(c);
    });
    EXPECT_EQ(search("third"), QStringList{QStringLiteral("tr_3")});
    onDb([](Connection& c) { return c.execute("DELETE FROM tracks"); });
    EXPECT_TRUE(search("song").isEmpty());
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1"), .searchText = QStringLiteral("first song")});
        addTrack(c, {.id = QStringLiteral("tr_2"), .searchText = QStringLiteral("second song")});
        return 0;
    });
    // A commit by another connection to the same file.
    {
        SQLite::Database other = rawDatabase(database_->filePath());
        other.exec("UPDATE tracks SET search_text = 'renamed tune' WHERE id = 'tr_2'");
    }
    EXPECT_EQ(search("song"), QStringList{QStringLiteral("tr_1")});
    EXPECT_EQ(search("tune"), QStringList{QStringLiteral("tr_2")});
}

TEST_F(CatalogTest, BlankQueriesAnswerEmptyWithoutReading) {
    for (const QString& query : {QString(), QStringLiteral("   "), QStringLiteral("\u0301")}) {
        const auto [results, statements] = onDb([query](Connection& c) {
            StatementLog log(c);
            auto r = Reads::search(c, query);
            return std::make_pair(r, log.size());
        });
        EXPECT_TRUE(results.isEmpty());
        EXPECT_EQ(statements, 0u);
    }
    std::optional<Result<SearchResults>> answer;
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
        addArtist(c, QStringLiteral("ar_1"), QStringLiteral("the blues"));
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
        addTrack(c, {.id = QStringLiteral("tr_d1t10"), .disc = 1, .number = 10});
        addTrack(c, {.id = QStringLiteral("tr_d1t2"), .disc = 1, .number = 2});
        addTrack(c, {.id = QStringLiteral("tr_d1t1"), .disc = 1, .number = 1});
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
        addPlays(c, QStringLiteral("tr_x"), 9);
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
    const auto [roots, children, direct, below] = onDb([](Connection& c) {
        db::insertRow<db::LibraryFoldersTable>(
            c, db::LibraryFoldersCompanion::insert(QStringLiteral("/music"), 1));
        db::insertRow<db::LibraryFoldersTable>(
            c, db::LibraryFoldersCompanion::insert(QStringLiteral("/empty"), 1));
        addTrack(c, {.id = QStringLiteral("tr_top"), .location = QStringLiteral("/music/top.flac")});
        addTrack(c, {.id = QStringLiteral("tr_b"), .location = QStringLiteral("/music/B/x.flac")});
        addTrack(c, {.id = QStringLiteral("tr_a"), .location = QStringLiteral("/music/a/y/z.flac")});
        return std::make_tuple(Reads::folderChildren(c, std::nullopt),
                               Reads::folderChildren(c, QStringLiteral("/music/")),
                               Reads::tracksInFolder(c, QStringLiteral("/music"), false),
                               Reads::tracksInFolder(c, QStringLiteral("/music"), true));
    });
    EXPECT_EQ(roots, (QList<FolderNode>{{QStringLiteral("/music"), QStringLiteral("/music"), 3},
                                        {QStringLiteral("/empty"), QStringLiteral("/empty"), 0}}));
    EXPECT_EQ(children,
              (QList<FolderNode>{{QStringLiteral("/music/a"), QStringLiteral("a"), 1},
                                 {QStringLiteral("/music/B"), QStringLiteral("B"), 1}}));
    EXPECT_EQ(idsOf(direct), QStringList{QStringLiteral("tr_top")});
    EXPECT_EQ(idsOf(below), (QStringList{QStringLiteral("tr_top"), QStringLiteral("tr_a"),
                                         QStringLiteral("tr_b")}));
}

TEST_F(CatalogTest, AsyncCallsAnswerOnTheUiThread) {
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        addArtist(c, QStringLiteral("ar_1"));
        return 0;
    });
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
    EXPECT_EQ(track->value()->location, QStringLiteral("/music/tr_1.flac"));
    ASSERT_TRUE(artist->ok() && artist->value().has_value());
    EXPECT_EQ(artist->value()->name, QStringLiteral("Artist ar_1"));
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
    ASSERT_TRUE(waitUntil([&] { return values.size() == 1; }));
    EXPECT_TRUE(values[0].has_value());
    onDb([](Connection& c) {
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
    std::vector<QList<Track>> sorted;
    auto sortedSubscription = repository_.watchTracksSorted(
        TrackSort::title, false, &receiver_,
        [&](Result<QList<Track>> r) { sorted.push_back(r.value()); });
    ASSERT_TRUE(waitUntil([&] { return values.size() == 1 && sorted.size() == 1; }));
    onDb([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        addTrack(c, {.id = QStringLiteral("tr_2")});
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return sorted.size() == 2; }));
    flush(*database_);
    processEventsFor(50);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(idsOf(sorted[1]), (QStringList{QStringLiteral("tr_2"), QStringLiteral("tr_1")}));
}

}  // namespace
}  // namespace lumora::test
