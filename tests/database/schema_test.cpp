/*
 * Exercises opening a library file in the states it can be found in: absent, current, older,
 * newer, corrupt, or with an upgrade that fails halfway. Most tests prepare the file through a raw
 * SQLite handle, let the application open it by running a first job, close it, and then inspect
 * the file through a separate read-only handle. That order matters, because the checks are about
 * what is on disk. Old files are mostly built from the application's own table descriptions for a
 * given version, except version 1, whose statements are fixed text. The last tests cover closing
 * and the jobs still queued at that point.
 */
#include "database_fixture.h"

#include "data/local/db/schema.h"

#include <QFile>
#include <QFileInfo>

namespace lumora::test {
namespace {

using db::Connection;

// The first schema, as the earliest build wrote it.
const char* const kVersion1Schema[] = {
    R"(CREATE TABLE IF NOT EXISTS "library_folders" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "path" TEXT NOT NULL UNIQUE, "added_at" INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS "artists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "name_key" TEXT NOT NULL UNIQUE, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))",
    R"(CREATE TABLE IF NOT EXISTS "albums" ("id" TEXT NOT NULL, "title" TEXT NOT NULL, "album_artist_id" TEXT NULL, "year" INTEGER NULL, "disc_count" INTEGER NOT NULL DEFAULT 1, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))",
    R"(CREATE TABLE IF NOT EXISTS "tracks" ("id" TEXT NOT NULL, "location" TEXT NOT NULL UNIQUE, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "title" TEXT NOT NULL, "album_id" TEXT NOT NULL, "disc_no" INTEGER NOT NULL DEFAULT 1, "track_no" INTEGER NOT NULL DEFAULT 0, "duration_ms" INTEGER NOT NULL DEFAULT 0, "codec" TEXT NOT NULL, "sample_rate" INTEGER NOT NULL DEFAULT 0, "bit_depth" INTEGER NULL, "bitrate_kbps" INTEGER NULL, "channels" INTEGER NOT NULL DEFAULT 2, "added_at" INTEGER NOT NULL, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))",
    R"(CREATE TABLE IF NOT EXISTS "track_artists" ("track_id" TEXT NOT NULL, "artist_id" TEXT NOT NULL, "position" INTEGER NOT NULL, PRIMARY KEY ("track_id", "position")))",
    R"(CREATE TABLE IF NOT EXISTS "playlists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, "created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))",
    R"(CREATE TABLE IF NOT EXISTS "playlist_tracks" ("playlist_id" TEXT NOT NULL, "position" INTEGER NOT NULL, "track_id" TEXT NOT NULL, PRIMARY KEY ("playlist_id", "position")))",
    R"(CREATE TABLE IF NOT EXISTS "likes" ("track_id" TEXT NOT NULL, "liked_at" INTEGER NOT NULL, "seq" INTEGER NOT NULL, PRIMARY KEY ("track_id")))",
    R"(CREATE TABLE IF NOT EXISTS "plays" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "track_id" TEXT NOT NULL, "played_at" INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS "name_overrides" ("entity_type" TEXT NOT NULL, "entity_key" TEXT NOT NULL, "alt_name" TEXT NULL, "han_viet" TEXT NULL, "han_viet_edited" INTEGER NOT NULL DEFAULT 0 CHECK ("han_viet_edited" IN (0, 1)), "alt_updated_at" INTEGER NULL, "han_viet_updated_at" INTEGER NULL, PRIMARY KEY ("entity_type", "entity_key")))",
};

// Every index except idx_plays_played, which needs a column of version 3.
void createEarlyIndices(SQLite::Database& database) {
    // Goes by the index name within the statement, so the remaining indices stay the same as the
    // application's own list.
    for (std::string_view statement : db::indexStatements()) {
        if (statement.find("idx_plays_played") == std::string_view::npos)
            database.exec(std::string(statement));
    }
}

// Writes version 1 from the fixed text above, independent of the current table descriptions. The
// path should be a new file: IF NOT EXISTS would silently keep a table that is already there.
void writeVersion1(const QString& path) {
    SQLite::Database database = rawDatabase(path);
    for (const char* statement : kVersion1Schema)
        database.exec(statement);
    // Has to follow the tables, which the indices refer to.
    createEarlyIndices(database);
    database.exec("PRAGMA user_version = 1");
}

// A file as build `version` (2 to 9) left it.
void writeVersion(const QString& path, int version) {
    // Version 1 is accepted too and takes the fixed text, so callers can pass the whole range.
    if (version == 1) {
        writeVersion1(path);
        return;
    }
    SQLite::Database database = rawDatabase(path);
    // The callback receives one value per table description and uses only its type, to reach the
    // static functions.
    db::forEachTable([&](auto table) {
        using T = decltype(table);
        // Leaves out tables introduced later. The version passed to createTableSql selects the
        // columns that existed then, so the playlists table of a version 3 file has no
        // linked_folder.
        if (T::createdIn() <= version)
            database.exec(db::createTableSql<T>(version));
    });
    // In a version 2 file plays has no listened_ms yet, and creating idx_plays_played on it would
    // fail.
    if (version < 3)
        createEarlyIndices(database);
    else
        for (std::string_view statement : db::indexStatements())
            database.exec(std::string(statement));
    // Written last, once the tables and indices that the number promises are in place.
    database.exec("PRAGMA user_version = " + std::to_string(version));
}

// An unreadable file gives an empty array, which differs from the non-empty content it is compared
// with, so the test fails.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first job on an AppDatabase opens the file and creates or upgrades the schema, so this call
// is what triggers the behaviour under test. An opening error comes back as the job's own result.
Result<int> openAndReadVersion(AppDatabase& database) {
    return database.runAndWait([](Connection& c) { return c.userVersion(); });
}

TEST(AppDatabaseOpen, NewFileGetsVersion9FifteenTablesNineIndicesAndTheExtraOne) {
    TempDir dir;
    // Neither of the two folders exists, so opening has to create the whole path.
    const QString folder = dir.filePath(QStringLiteral("missing/app"));
    auto database = AppDatabase::inDirectory(folder);
    ASSERT_EQ(openAndReadVersion(*database).valueOr(-1), 9);
    const QString path = folder + QStringLiteral("/library.sqlite");
    EXPECT_EQ(database->filePath(), path);
    // Closes the file before the raw handle reads it.
    database.reset();

    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // Ordering sqlite_master by rowid gives the order of creation, so this checks the sequence of
    // the tables as well as their names.
    const auto tables = queryStrings(
        raw, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
             "ORDER BY rowid");
    const auto expected = db::allSchemaEntities();
    EXPECT_EQ(tables, std::vector<std::string>(expected.begin(), expected.end()));
    // The extra index is expected last, after the nine of the schema.
    EXPECT_EQ(queryStrings(raw, "SELECT name FROM sqlite_master WHERE type = 'index' AND name "
                                "NOT LIKE 'sqlite_%' ORDER BY rowid"),
              (std::vector<std::string>{"idx_tracks_album", "idx_tracks_added",
                                        "idx_track_artists_artist", "idx_track_artists_track",
                                        "idx_albums_artist", "idx_playlist_tracks_track",
                                        "idx_plays_track", "idx_plays_played", "idx_likes_seq",
                                        "idx_tracks_album_added"}));
    EXPECT_EQ(queryStrings(raw, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', "
                                "'view')"),
              std::vector<std::string>{"0"});
    // WAL mode is stored in the file itself, which is why a new connection still reports it after
    // the application has closed.
    EXPECT_EQ(queryStrings(raw, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(userVersionOf(path), 9);
}

// A file of the current version from a build before the extra index gets it when next
// opened, and stays at its version with its rows: a build that knows the version reads it
// as before.
TEST(AppDatabaseOpen, CurrentFileWithoutTheExtraIndexGetsItAndKeepsItsVersion) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    // Creates the schema's own indices only, so the extra one is missing here, just as in a file
    // of such a build.
    writeVersion(path, 9);
    {
        SQLite::Database raw = rawDatabase(path);
        raw.exec("INSERT INTO albums (id, title) VALUES ('al_1', 'Kept')");
    }
    auto database = AppDatabase::inDirectory(dir.path());
    ASSERT_EQ(openAndReadVersion(*database).valueOr(-1), 9);
    database.reset();
    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // SQLite stores the statement without any IF NOT EXISTS, so the plain form is expected
    // whichever way it was created.
    EXPECT_EQ(queryStrings(raw, "SELECT sql FROM sqlite_master WHERE name = "
                                "'idx_tracks_album_added'"),
              std::vector<std::string>{
                  "CREATE INDEX idx_tracks_album_added ON tracks (album_id, added_at)"});
    EXPECT_EQ(queryStrings(raw, "SELECT title FROM albums"), std::vector<std::string>{"Kept"});
    EXPECT_EQ(userVersionOf(path), 9);
}

TEST(AppDatabaseOpen, CreationTextFollowsTheColumnConventions) {
    // Called without a version, the function gives the current table. The playlists text covers
    // the default of a text column, the CHECK that limits a flag to 0 and 1, and a separate
    // PRIMARY KEY clause; plays covers the AUTOINCREMENT key written within its column.
    EXPECT_EQ(db::createTableSql<db::PlaylistsTable>(),
              R"(CREATE TABLE IF NOT EXISTS "playlists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, "created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, "search_text" TEXT NOT NULL DEFAULT '', "linked_folder" TEXT NULL, "linked_recursive" INTEGER NOT NULL DEFAULT 1 CHECK ("linked_recursive" IN (0, 1)), PRIMARY KEY ("id")))");
    EXPECT_EQ(db::createTableSql<db::PlaysTable>(),
              R"(CREATE TABLE IF NOT EXISTS "plays" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "track_id" TEXT NOT NULL, "played_at" INTEGER NOT NULL, "listened_ms" INTEGER NULL))");
    // The added column carries a default because SQLite refuses to add a NOT NULL column without
    // one; existing rows then read as 0.
    EXPECT_EQ(db::addColumnSql<db::TracksTable>("tag_version"),
              R"(ALTER TABLE "tracks" ADD COLUMN "tag_version" INTEGER NOT NULL DEFAULT 0)");
}

// The parameter is the version to start from. Since writeVersion derives these files from the
// table descriptions, this checks that the upgrade steps agree with the descriptions.
class UpgradeFromVersion : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeFromVersion, EndsWithTheSchemaOfANewFile) {
    TempDir dir;
    const QString oldPath = dir.filePath(QStringLiteral("old/library.sqlite"));
    // The raw handle does not create folders, so this one has to exist before the file is written.
    dir.mkdir(QStringLiteral("old"));
    writeVersion(oldPath, GetParam());
    // Makes sure the file really starts at the old version; otherwise the test could pass without
    // any upgrade.
    ASSERT_EQ(userVersionOf(oldPath), GetParam());

    auto upgraded = AppDatabase::inDirectory(dir.filePath(QStringLiteral("old")));
    ASSERT_EQ(openAndReadVersion(*upgraded).valueOr(-1), 9);
    upgraded.reset();
    // A second folder, since the file name inside a folder is fixed.
    auto fresh = AppDatabase::inDirectory(dir.filePath(QStringLiteral("new")));
    ASSERT_EQ(openAndReadVersion(*fresh).valueOr(-1), 9);
    fresh.reset();

    EXPECT_EQ(schemaShapeOf(oldPath), schemaShapeOf(dir.filePath(QStringLiteral("new/library.sqlite"))));
    EXPECT_EQ(userVersionOf(oldPath), 9);
}

// The end is excluded, so versions 1 to 8 run.
INSTANTIATE_TEST_SUITE_P(EveryEarlierVersion, UpgradeFromVersion, ::testing::Range(1, 9));

TEST(AppDatabaseUpgrade, Version1KeepsRowsAndRecomputesDerivedColumns) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    writeVersion1(path);
    {
        SQLite::Database raw = rawDatabase(path);
        raw.exec("INSERT INTO artists (id, name, name_key) VALUES ('ar_1', 'A', 'a')");
        // The disc count 7 is wrong for the tracks below, so a recomputed value can be told from a
        // kept one. The second album has no year to hand on.
        raw.exec("INSERT INTO albums (id, title, album_artist_id, year, disc_count) VALUES "
                 "('al_1', 'Old', 'ar_1', 2005, 7), ('al_2', 'No year', NULL, NULL, 1)");
        // The two tracks of al_1 are on discs 1 and 2 and only the second has artwork, tr_3
        // belongs to the album without a year, and tr_4 names an album that has no row.
        raw.exec("INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, "
                 "disc_no, track_no, codec, added_at, artwork_path) VALUES "
                 "('tr_1', '/m/1.flac', 1, 1, 'One', 'al_1', 1, 1, 'flac', 10, NULL), "
                 "('tr_2', '/m/2.flac', 1, 1, 'Two', 'al_1', 2, 1, 'flac', 11, '/c/2.jpg'), "
                 "('tr_3', '/m/3.flac', 1, 1, 'Three', 'al_2', 1, 1, 'flac', 12, NULL), "
                 "('tr_4', '/m/4.flac', 1, 1, 'Four', 'al_missing', 1, 1, 'flac', 13, NULL)");
        raw.exec("INSERT INTO track_artists VALUES ('tr_1', 'ar_1', 0)");
        raw.exec("INSERT INTO playlists (id, name, created_at, updated_at) VALUES "
                 "('pl_1', 'Mine', 1, 2)");
        raw.exec("INSERT INTO plays (track_id, played_at) VALUES ('tr_1', 100)");
    }

    auto database = AppDatabase::inDirectory(dir.path());
    ASSERT_EQ(openAndReadVersion(*database).valueOr(-1), 9);
    database.reset();

    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // Tracks take their album's year (none without an album row or year).
    EXPECT_EQ(queryStrings(raw, "SELECT year FROM tracks ORDER BY rowid"),
              (std::vector<std::string>{"2005", "2005", "<null>", "<null>"}));
    // al_1 goes from 7 discs to 2 and takes the artwork of its second track. The NULL year of al_2
    // makes its whole joined line NULL, so its disc count is read separately below.
    EXPECT_EQ(queryStrings(raw, "SELECT year || ' ' || disc_count || ' ' || "
                                "ifnull(artwork_path, '-') FROM albums ORDER BY rowid"),
              (std::vector<std::string>{"2005 2 /c/2.jpg", "<null>"}));
    EXPECT_EQ(queryStrings(raw, "SELECT disc_count FROM albums WHERE id = 'al_2'"),
              std::vector<std::string>{"1"});
    // The only track credited to ar_1 has no artwork, so the path must reach the artist by way of
    // al_1, whose album artist it is.
    EXPECT_EQ(queryStrings(raw, "SELECT artwork_path FROM artists"),
              std::vector<std::string>{"/c/2.jpg"});
    EXPECT_EQ(queryStrings(raw, "SELECT ifnull(linked_folder, '-') || ' ' || linked_recursive "
                                "FROM playlists"),
              std::vector<std::string>{"- 1"});
    // DISTINCT reduces the four tracks to one line, which holds only if all of them got the same
    // defaults.
    EXPECT_EQ(queryStrings(raw, "SELECT DISTINCT tag_version || ' ' || "
                                "ifnull(rg_track_gain, '-') FROM tracks"),
              std::vector<std::string>{"0 -"});
    EXPECT_EQ(queryStrings(raw, "SELECT listened_ms FROM plays"), std::vector<std::string>{"<null>"});
    // The track whose album is missing is kept as well.
    EXPECT_EQ(queryStrings(raw, "SELECT count(*) FROM tracks"), std::vector<std::string>{"4"});
}

TEST(AppDatabaseUpgrade, Version2KeepsAnExistingPlaysIndex) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    writeVersion(path, 2);
    {
        SQLite::Database raw = rawDatabase(path);
        // The name is still free, because writeVersion leaves this index out below version 3. The
        // definition differs from the application's on purpose, so the stored text shows which one
        // survived.
        raw.exec("CREATE INDEX idx_plays_played ON plays (played_at)");
    }
    auto database = AppDatabase::inDirectory(dir.path());
    ASSERT_EQ(openAndReadVersion(*database).valueOr(-1), 9);
    database.reset();
    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // The version 3 step neither fails on the existing name nor replaces the index: its single
    // column is still there.
    EXPECT_EQ(queryStrings(raw, "SELECT sql FROM sqlite_master WHERE name = 'idx_plays_played'"),
              std::vector<std::string>{"CREATE INDEX idx_plays_played ON plays (played_at)"});
}

// The upgrade has to be all or nothing. The blocks for versions 2 to 6 succeed before the failure,
// so the checks at the end look for traces of them that must have been rolled back.
TEST(AppDatabaseUpgrade, FailedStepLeavesTheOldVersionAndRows) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    writeVersion1(path);
    {
        // A column the version 7 block adds is already there, so that block fails
        // after every earlier block ran.
        SQLite::Database raw = rawDatabase(path);
        // SQLite rejects adding a column whose name the table already has, and its message names
        // the column, which the test looks for below.
        raw.exec("ALTER TABLE tracks ADD COLUMN rg_source TEXT NULL");
        raw.exec("INSERT INTO albums (id, title, year) VALUES ('al_1', 'Kept', 1999)");
    }
    // A second AppDatabase on the same file starts from version 1 again and must fail in the same
    // way; a half-finished first attempt would stop it earlier, at another column.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto database = AppDatabase::inDirectory(dir.path());
        const auto first = openAndReadVersion(*database);
        ASSERT_FALSE(first.ok());
        EXPECT_NE(first.error().message.indexOf(QStringLiteral("rg_source")), -1)
            << first.error().message.toStdString();
        // The same AppDatabase does not try again; every job fails the same way.
        const auto second = openAndReadVersion(*database);
        ASSERT_FALSE(second.ok());
        // Equal errors show that the first failure is kept and handed to later jobs.
        EXPECT_EQ(second.error(), first.error());
    }
    EXPECT_EQ(userVersionOf(path), 1);
    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // The year column belongs to the version 2 step, which had already run. The rg_source column
    // is no evidence here, as the test added it itself.
    EXPECT_EQ(queryStrings(raw, "SELECT count(*) FROM pragma_table_info('tracks') WHERE name = "
                                "'year'"),
              std::vector<std::string>{"0"});
    // This table comes with version 4, so its absence shows that created tables are rolled back as
    // well as added columns.
    EXPECT_EQ(queryStrings(raw, "SELECT count(*) FROM sqlite_master WHERE name = "
                                "'playlist_folder_seen'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(queryStrings(raw, "SELECT title FROM albums"), std::vector<std::string>{"Kept"});
}

TEST(AppDatabaseOpen, NewerVersionIsRefusedAndLeftUnchanged) {
    // One version just past the current 9, and one far beyond it.
    for (int version : {10, 100}) {
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("library.sqlite"));
        {
            SQLite::Database raw = rawDatabase(path);
            // A table the application does not know, so that the file has content of its own to
            // preserve.
            raw.exec("CREATE TABLE future (x TEXT)");
            raw.exec("INSERT INTO future VALUES ('kept')");
            raw.exec("PRAGMA user_version = " + std::to_string(version));
        }
        // Taken once the raw handle is closed, so the version number is already part of these
        // bytes.
        const QByteArray before = fileBytes(path);
        auto database = AppDatabase::inDirectory(dir.path());
        const auto result = openAndReadVersion(*database);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().message.indexOf(QStringLiteral("schema version %1").arg(version)),
                  -1)
            << result.error().message.toStdString();
        EXPECT_NE(result.error().message.indexOf(QStringLiteral("left unchanged")), -1);
        database.reset();
        // Compares the whole file, not just its rows. Switching to WAL would already change the
        // file header, so a refusal has to come before that.
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(userVersionOf(path), version);
    }
}

TEST(AppDatabaseOpen, CorruptFileGivesAClearErrorAndIsKept) {
    TempDir dir;
    // The file must not be empty, because SQLite takes an empty file for a new database and would
    // open it without an error.
    QByteArray garbage(8192, '\0');
    // A fixed pattern gives the same bytes on each run. It starts with 7 and 138, so it cannot be
    // mistaken for the text that begins an SQLite file.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    const QString path = dir.write(QStringLiteral("library.sqlite"), garbage);
    auto database = AppDatabase::inDirectory(dir.path());
    const auto result = openAndReadVersion(*database);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().message.startsWith(
        QStringLiteral("The library database cannot be opened: ")))
        << result.error().message.toStdString();
    EXPECT_NE(result.error().message.indexOf(QStringLiteral("not a database")), -1)
        << result.error().message.toStdString();
    database.reset();
    // The file is neither deleted nor replaced by a new library.
    EXPECT_EQ(fileBytes(path), garbage);
}

// Opening is put off until the first job, so an object that is closed without one must not even
// create its folder.
TEST(AppDatabaseOpen, CloseWithoutAnyJobTouchesNothing) {
    TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("never"));
    auto database = AppDatabase::inDirectory(folder);
    database->close();
    database.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The database was open and working before, so the failure comes from the close; a later job must
// not open the file again.
TEST(AppDatabaseOpen, JobsAfterCloseFail) {
    TempDir dir;
    auto database = AppDatabase::inDirectory(dir.path());
    ASSERT_TRUE(openAndReadVersion(*database).ok());
    database->close();
    EXPECT_FALSE(openAndReadVersion(*database).ok());
}

// Closing must finish the jobs already queued, not drop them. The jobs are handed over without
// waiting, so many can still be pending when close is called.
TEST(AppDatabaseOpen, QueuedWritesAreDrainedBeforeTheFileCloses) {
    TempDir dir;
    {
        auto database = AppDatabase::inDirectory(dir.path());
        QObject receiver;
        for (int i = 0; i < 200; ++i) {
            database->run(
                [i](Connection& c) {
                    // Each path is different because the column is UNIQUE; a repeated one would
                    // make its insert fail and lower the count.
                    db::insertRow<db::LibraryFoldersTable>(
                        c, db::LibraryFoldersCompanion::insert(
                               QStringLiteral("/music/%1").arg(i), i));
                    return 0;
                },
                &receiver, [](Result<int>) {});
        }
        // Called explicitly while the receiver still exists. The callbacks do nothing, so the test
        // relies only on what reached the file.
        database->close();
    }
    SQLite::Database raw(dir.filePath(QStringLiteral("library.sqlite")).toStdString(),
                         SQLite::OPEN_READONLY);
    // All 200 rows must be there, /music/0 to /music/199; a lower count means that close left
    // queued jobs behind.
    EXPECT_EQ(queryStrings(raw, "SELECT count(*) FROM library_folders"),
              std::vector<std::string>{"200"});
}

}  // namespace
}  // namespace lumora::test
