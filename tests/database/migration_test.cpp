// Upgrades of files written by earlier builds, whose schemas are spelled out here by hand
// rather than derived from the table descriptions the application uses, so that a
// mistake in those descriptions (a column marked as added in the wrong version, a wrong
// type, default or constraint) shows up as a failed upgrade or a schema mismatch.
#include "database_fixture.h"

#include <QStringList>

#include <map>

namespace lumora::test {
namespace {

using db::Connection;

// One table as the builds of versions first..last created it.
struct VersionedStatement {
    // Both bounds are inclusive. A table that changed in version n has one entry ending at n - 1
    // and another starting at n: playlists has 1 to 3 and 4 to 9.
    int first;
    int last;
    const char* sql;
};

// For a given version at most one entry per table name may match, because the statements have no
// IF NOT EXISTS and a second CREATE TABLE of the same name would throw. A table absent from a
// version simply has no entry covering it, so version 1 selects 10 tables and version 9 selects
// 15. Columns stand where a newly created table has them: year sits in the middle of tracks from
// version 2 on, although an upgraded file carries it at the end.
const VersionedStatement kTables[] = {
    {1, 1,
     R"(CREATE TABLE "library_folders" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "path" TEXT NOT NULL UNIQUE, "added_at" INTEGER NOT NULL))"},
    {2, 9,
     R"(CREATE TABLE "library_folders" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "path" TEXT NOT NULL UNIQUE, "added_at" INTEGER NOT NULL, "last_scanned_at" INTEGER NULL))"},
    {1, 1,
     R"(CREATE TABLE "artists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "name_key" TEXT NOT NULL UNIQUE, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))"},
    {2, 9,
     R"(CREATE TABLE "artists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "name_key" TEXT NOT NULL UNIQUE, "search_text" TEXT NOT NULL DEFAULT '', "artwork_path" TEXT NULL, PRIMARY KEY ("id")))"},
    {1, 9,
     R"(CREATE TABLE "albums" ("id" TEXT NOT NULL, "title" TEXT NOT NULL, "album_artist_id" TEXT NULL, "year" INTEGER NULL, "disc_count" INTEGER NOT NULL DEFAULT 1, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))"},
    {1, 1,
     R"(CREATE TABLE "tracks" ("id" TEXT NOT NULL, "location" TEXT NOT NULL UNIQUE, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "title" TEXT NOT NULL, "album_id" TEXT NOT NULL, "disc_no" INTEGER NOT NULL DEFAULT 1, "track_no" INTEGER NOT NULL DEFAULT 0, "duration_ms" INTEGER NOT NULL DEFAULT 0, "codec" TEXT NOT NULL, "sample_rate" INTEGER NOT NULL DEFAULT 0, "bit_depth" INTEGER NULL, "bitrate_kbps" INTEGER NULL, "channels" INTEGER NOT NULL DEFAULT 2, "added_at" INTEGER NOT NULL, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))"},
    {2, 6,
     R"(CREATE TABLE "tracks" ("id" TEXT NOT NULL, "location" TEXT NOT NULL UNIQUE, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "title" TEXT NOT NULL, "album_id" TEXT NOT NULL, "disc_no" INTEGER NOT NULL DEFAULT 1, "track_no" INTEGER NOT NULL DEFAULT 0, "duration_ms" INTEGER NOT NULL DEFAULT 0, "codec" TEXT NOT NULL, "sample_rate" INTEGER NOT NULL DEFAULT 0, "bit_depth" INTEGER NULL, "bitrate_kbps" INTEGER NULL, "channels" INTEGER NOT NULL DEFAULT 2, "year" INTEGER NULL, "added_at" INTEGER NOT NULL, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))"},
    {7, 9,
     R"(CREATE TABLE "tracks" ("id" TEXT NOT NULL, "location" TEXT NOT NULL UNIQUE, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "title" TEXT NOT NULL, "album_id" TEXT NOT NULL, "disc_no" INTEGER NOT NULL DEFAULT 1, "track_no" INTEGER NOT NULL DEFAULT 0, "duration_ms" INTEGER NOT NULL DEFAULT 0, "codec" TEXT NOT NULL, "sample_rate" INTEGER NOT NULL DEFAULT 0, "bit_depth" INTEGER NULL, "bitrate_kbps" INTEGER NULL, "channels" INTEGER NOT NULL DEFAULT 2, "year" INTEGER NULL, "added_at" INTEGER NOT NULL, "artwork_path" TEXT NULL, "search_text" TEXT NOT NULL DEFAULT '', "rg_track_gain" REAL NULL, "rg_track_peak" REAL NULL, "rg_album_gain" REAL NULL, "rg_album_peak" REAL NULL, "rg_source" TEXT NULL, "tag_version" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ("id")))"},
    {1, 9,
     R"(CREATE TABLE "track_artists" ("track_id" TEXT NOT NULL, "artist_id" TEXT NOT NULL, "position" INTEGER NOT NULL, PRIMARY KEY ("track_id", "position")))"},
    {1, 3,
     R"(CREATE TABLE "playlists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, "created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, "search_text" TEXT NOT NULL DEFAULT '', PRIMARY KEY ("id")))"},
    {4, 9,
     R"(CREATE TABLE "playlists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, "created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, "search_text" TEXT NOT NULL DEFAULT '', "linked_folder" TEXT NULL, "linked_recursive" INTEGER NOT NULL DEFAULT 1 CHECK ("linked_recursive" IN (0, 1)), PRIMARY KEY ("id")))"},
    {1, 9,
     R"(CREATE TABLE "playlist_tracks" ("playlist_id" TEXT NOT NULL, "position" INTEGER NOT NULL, "track_id" TEXT NOT NULL, PRIMARY KEY ("playlist_id", "position")))"},
    {4, 9,
     R"(CREATE TABLE "playlist_folder_seen" ("playlist_id" TEXT NOT NULL, "track_id" TEXT NOT NULL, PRIMARY KEY ("playlist_id", "track_id")))"},
    {1, 9,
     R"(CREATE TABLE "likes" ("track_id" TEXT NOT NULL, "liked_at" INTEGER NOT NULL, "seq" INTEGER NOT NULL, PRIMARY KEY ("track_id")))"},
    {1, 2,
     R"(CREATE TABLE "plays" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "track_id" TEXT NOT NULL, "played_at" INTEGER NOT NULL))"},
    {3, 9,
     R"(CREATE TABLE "plays" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "track_id" TEXT NOT NULL, "played_at" INTEGER NOT NULL, "listened_ms" INTEGER NULL))"},
    {1, 9,
     R"(CREATE TABLE "name_overrides" ("entity_type" TEXT NOT NULL, "entity_key" TEXT NOT NULL, "alt_name" TEXT NULL, "han_viet" TEXT NULL, "han_viet_edited" INTEGER NOT NULL DEFAULT 0 CHECK ("han_viet_edited" IN (0, 1)), "alt_updated_at" INTEGER NULL, "han_viet_updated_at" INTEGER NULL, PRIMARY KEY ("entity_type", "entity_key")))"},
    {5, 9,
     R"(CREATE TABLE "track_quality_checks" ("track_id" TEXT NOT NULL, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "algo_version" INTEGER NOT NULL, "verdict" INTEGER NOT NULL, "confidence" INTEGER NOT NULL, "estimated_source" INTEGER NOT NULL, "cutoff_hz" REAL NOT NULL, "steepness_db" REAL NOT NULL, "effective_bits" INTEGER NOT NULL, "bits_per_sample" INTEGER NOT NULL, "sample_rate" INTEGER NOT NULL, "hole_ratio" REAL NOT NULL, "ultrasonic_db" REAL NOT NULL, "estimated_source_rate" INTEGER NOT NULL, "flags" INTEGER NOT NULL, "analyzed_at" INTEGER NOT NULL, "ltas" BLOB NOT NULL, PRIMARY KEY ("track_id")))"},
    {8, 9,
     R"(CREATE TABLE "track_loudness" ("track_id" TEXT NOT NULL, "integrated_lufs" REAL NULL, "true_peak" REAL NOT NULL DEFAULT 0.0, "hist" BLOB NOT NULL, "file_size" INTEGER NOT NULL, "file_mtime" INTEGER NOT NULL, "algo_version" INTEGER NOT NULL, "status" INTEGER NOT NULL, "measured_at" INTEGER NOT NULL, PRIMARY KEY ("track_id")))"},
    {6, 9,
     R"(CREATE TABLE "lyrics_prefs" ("track_id" TEXT NOT NULL, "offset_ms" INTEGER NOT NULL DEFAULT 0, "picked_path" TEXT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("track_id")))"},
    {9, 9,
     R"(CREATE TABLE "library_state" ("name" TEXT NOT NULL, "value" TEXT NOT NULL, PRIMARY KEY ("name")))"},
};

// idx_plays_played needs the column that version 3 added.
const VersionedStatement kIndices[] = {
    {1, 9, "CREATE INDEX idx_tracks_album ON tracks (album_id)"},
    {1, 9, "CREATE INDEX idx_tracks_added ON tracks (added_at)"},
    {1, 9, "CREATE INDEX idx_track_artists_artist ON track_artists (artist_id)"},
    {1, 9, "CREATE INDEX idx_track_artists_track ON track_artists (track_id)"},
    {1, 9, "CREATE INDEX idx_albums_artist ON albums (album_artist_id)"},
    {1, 9, "CREATE INDEX idx_playlist_tracks_track ON playlist_tracks (track_id)"},
    {1, 9, "CREATE INDEX idx_plays_track ON plays (track_id)"},
    {3, 9, "CREATE INDEX idx_plays_played ON plays (played_at, track_id, listened_ms)"},
    {1, 9, "CREATE INDEX idx_likes_seq ON likes (seq)"},
};

// What every opening of a current file adds beside the schema's own indices.
const char kExtraIndex[] = "CREATE INDEX idx_tracks_album_added ON tracks (album_id, added_at)";

// Writes a file as the build of the given version would have, by running the entries whose range
// contains that version. The path must not hold these tables yet and its directory must exist,
// since SQLite creates the file but not the folders above it. The handle closes on return, which
// leaves the file free for the next opener.
void writeHandWritten(const QString& path, int version) {
    SQLite::Database database = rawDatabase(path);
    auto create = [&](const auto& statements) {
        for (const VersionedStatement& statement : statements) {
            // For version 3 this takes the 1 to 3 form of playlists and the 3 to 9 form of plays,
            // and passes over lyrics_prefs, which starts at 6.
            if (statement.first <= version && version <= statement.last)
                database.exec(statement.sql);
        }
    };
    // Tables come first, since CREATE INDEX fails when its table does not exist.
    create(kTables);
    create(kIndices);
    database.exec("PRAGMA user_version = " + std::to_string(version));
}

// A file of the current version as an opening leaves it: the extra index too.
void writeOpenedCurrent(const QString& path) {
    writeHandWritten(path, 9);
    // The temporary handle lives until the end of this statement, so the file is closed again when
    // the function returns.
    rawDatabase(path).exec(kExtraIndex);
}

// The parts of a table's definition between its outer parentheses (column definitions
// and table constraints), split at top-level commas. An added column lands at the end
// of the stored definition, so the parts are compared as a set.
std::set<std::string> definitionParts(const std::string& sql) {
    // The text must be a CREATE TABLE with a column list. The first opening and the last closing
    // parenthesis are then the outer pair, and those nested in CHECK or PRIMARY KEY stay inside.
    const std::size_t open = sql.find('(');
    const std::size_t close = sql.rfind(')');
    std::set<std::string> parts;
    std::string part;
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        const char ch = sql[i];
        // Counts the parentheses open within the list. In CHECK ("linked_recursive" IN (0, 1)) the
        // comma is met at depth 2, and in PRIMARY KEY ("track_id", "position") at depth 1, so
        // neither splits its part. Quotes get no special treatment, which is enough while no name
        // or default in the schema holds a comma or parenthesis.
        depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
        if (ch == ',' && depth == 0) {
            // Trims the space left after the previous comma and collapses runs of whitespace, so
            // only the words of a definition count.
            parts.insert(QString::fromStdString(part).simplified().toStdString());
            part.clear();
        } else {
            part += ch;
        }
    }
    // No comma follows the last part, usually the table's key, so it is added after the loop.
    parts.insert(QString::fromStdString(part).simplified().toStdString());
    return parts;
}

// Every table with its definition parts and every index with its statement: types,
// NULL/NOT NULL, defaults and constraints (UNIQUE, CHECK, AUTOINCREMENT, keys) included.
struct FullSchema {
    // Keyed by table name. Column order is lost on purpose, but a column with another type,
    // default or constraint gives a different part and so a different set.
    std::map<std::string, std::set<std::string>> tables;
    // Index statements are compared as whole text. Column order matters in an index, and nothing
    // is ever appended to one, so there is no reason to split them.
    std::map<std::string, std::string> indices;
    friend bool operator==(const FullSchema&, const FullSchema&) = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside FullSchema.
// Without it a mismatch would print the raw bytes of the struct instead of the definitions to
// compare.
void PrintTo(const FullSchema& schema, std::ostream* out) {
    for (const auto& [table, parts] : schema.tables) {
        *out << "\n" << table << ":";
        for (const auto& part : parts)
            *out << "\n  " << part;
    }
    for (const auto& [index, sql] : schema.indices)
        *out << "\n" << index << ": " << sql;
}

// Reads the schema as SQLite stored it. The handle is read-only, so a missing file throws instead
// of being created empty. Callers close the application's database first.
FullSchema fullSchemaOf(const QString& path) {
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
    FullSchema schema;
    // The indices SQLite makes itself for UNIQUE and PRIMARY KEY have a NULL sql and are left out;
    // their constraints are already in the table's text. The name filter drops sqlite_sequence,
    // which exists because some tables use AUTOINCREMENT.
    SQLite::Statement rows(database,
                           "SELECT type, name, sql FROM sqlite_master WHERE sql IS "
                           "NOT NULL AND name NOT LIKE 'sqlite_%'");
    while (rows.executeStep()) {
        const std::string type = rows.getColumn(0).getString();
        const std::string name = rows.getColumn(1).getString();
        const std::string sql = rows.getColumn(2).getString();
        // A trigger or view would also land among the indices, where its extra entry makes the
        // comparison fail.
        if (type == "table")
            schema.tables[name] = definitionParts(sql);
        else
            schema.indices[name] = sql;
    }
    return schema;
}

// The parameter is the version the file starts at.
class UpgradeHandWritten : public ::testing::TestWithParam<int> {};

// Ties the hand-written tables to the application: if the two disagree about version 9, this fails
// without any upgrade being involved, which helps to tell a wrong description from a wrong upgrade
// step.
TEST(HandWrittenSchema, NewFileHasTheCurrentSchema) {
    TempDir dir;
    const QString written = dir.filePath(QStringLiteral("written.sqlite"));
    writeOpenedCurrent(written);
    auto fresh = AppDatabase::inDirectory(dir.filePath(QStringLiteral("new")));
    // Running a job is what opens the database and creates the file; constructing the object alone
    // does not. A failed job turns into -1 and so into a failed assertion.
    ASSERT_EQ(fresh->runAndWait([](Connection& c) { return c.userVersion(); }).valueOr(-1), 9);
    // Closes the application's connection before the file is read through another one.
    fresh.reset();
    const FullSchema expected = fullSchemaOf(written);
    // Fixed counts keep the comparison below from passing on two schemas that are both incomplete.
    // The 10 indices are the nine of kIndices plus the extra one.
    EXPECT_EQ(expected.tables.size(), 15u);
    EXPECT_EQ(expected.indices.size(), 10u);
    EXPECT_EQ(fullSchemaOf(dir.filePath(QStringLiteral("new/library.sqlite"))), expected);
}

// A file of every earlier version with rows in each of its tables comes out with exactly
// the schema of a new file, its rows kept, and the values the upgrade gives columns that
// did not exist yet.
TEST_P(UpgradeHandWritten, EndsWithTheCurrentSchemaAndKeepsRows) {
    const int version = GetParam();
    TempDir dir;
    // The raw handle would fail to create the file in a folder that does not exist.
    dir.mkdir(QStringLiteral("old"));
    const QString path = dir.filePath(QStringLiteral("old/library.sqlite"));
    writeHandWritten(path, version);
    {
        // Lives in its own block so that it is closed before the application opens the same file.
        SQLite::Database raw = rawDatabase(path);
        // Tables that gained columns are filled with named columns, which keeps one statement
        // valid for several versions. The inserts without a column list go to tables whose layout
        // is the same in each version that has them.
        raw.exec("INSERT INTO library_folders (path, added_at) VALUES ('/music', 1)");
        raw.exec("INSERT INTO artists (id, name, name_key) VALUES ('ar_1', 'A', 'a')");
        // The album's year differs from its track's on purpose: only the upgrade from
        // version 1 recomputes albums from their tracks.
        raw.exec(
            "INSERT INTO albums (id, title, album_artist_id, year, disc_count) VALUES "
            "('al_1', 'Old', 'ar_1', 1990, 3)");
        // The year column exists from version 2 on. The artwork path is the one value from which
        // the version 1 upgrade can fill the artwork of the album and the artist.
        raw.exec(version >= 2
                     ? "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, "
                       "codec, added_at, year, artwork_path) VALUES ('tr_1', '/music/1.flac', 1, "
                       "2, 'One', 'al_1', 'flac', 3, 2000, '/c/1.jpg')"
                     : "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, "
                       "codec, added_at, artwork_path) VALUES ('tr_1', '/music/1.flac', 1, 2, "
                       "'One', 'al_1', 'flac', 3, '/c/1.jpg')");
        // These columns came with version 7. The values differ from what an added column would
        // hold (NULL, NULL and 0), so losing them would show.
        if (version >= 7) {
            raw.exec("UPDATE tracks SET rg_track_gain = -6.5, rg_source = 'tag', tag_version = 2");
        }
        raw.exec("INSERT INTO track_artists VALUES ('tr_1', 'ar_1', 0)");
        // Stores linked_recursive as 0 because the column's default is 1; a kept value can then be
        // told from a defaulted one.
        raw.exec(version >= 4 ? "INSERT INTO playlists (id, name, created_at, updated_at, "
                                "linked_folder, linked_recursive) VALUES ('pl_1', 'Mine', 1, 2, "
                                "'/music', 0)"
                              : "INSERT INTO playlists (id, name, created_at, updated_at) VALUES "
                                "('pl_1', 'Mine', 1, 2)");
        raw.exec("INSERT INTO playlist_tracks VALUES ('pl_1', 0, 'tr_1')");
        raw.exec("INSERT INTO likes VALUES ('tr_1', 5, 1)");
        raw.exec(
            version >= 3
                ? "INSERT INTO plays (track_id, played_at, listened_ms) VALUES ('tr_1', 9, 4000)"
                : "INSERT INTO plays (track_id, played_at) VALUES ('tr_1', 9)");
        raw.exec(
            "INSERT INTO name_overrides (entity_type, entity_key, alt_name) VALUES "
            "('artist', 'ar_1', 'Alt')");
        if (version >= 4)
            raw.exec("INSERT INTO playlist_folder_seen VALUES ('pl_1', 'tr_1')");
        if (version >= 5) {
            // The 18 values are matched to the columns by position. The last is a two-byte blob,
            // read back below as hex.
            raw.exec(
                "INSERT INTO track_quality_checks VALUES ('tr_1', 1, 2, 1, 0, 90, 0, 20000.0, "
                "1.5, 16, 16, 44100, 0.0, -90.0, 44100, 0, 7, x'0102')");
        }
        if (version >= 6)
            raw.exec("INSERT INTO lyrics_prefs VALUES ('tr_1', 250, '/l/1.lrc', 8)");
    }

    // From here the application does the work: the first job finds the old version and upgrades
    // the file before it reads the version back.
    auto upgraded = AppDatabase::inDirectory(dir.filePath(QStringLiteral("old")));
    const auto opened = upgraded->runAndWait([](Connection& c) { return c.userVersion(); });
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    EXPECT_EQ(opened.value(), 9);
    // Must happen before the checks below, which read the file itself and not the application's
    // connection.
    upgraded.reset();
    const QString written = dir.filePath(QStringLiteral("written.sqlite"));
    writeOpenedCurrent(written);
    // The upgraded and the hand-written file may order columns differently, as with year in
    // tracks; the sets of parts must still be equal.
    EXPECT_EQ(fullSchemaOf(path), fullSchemaOf(written));
    EXPECT_EQ(userVersionOf(path), 9);

    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READONLY);
    // Gives the single value of a query, or the number of rows when there is not exactly one. A
    // lost or doubled row then fails with "<0 rows>" or "<2 rows>" in the message rather than
    // reading past the end.
    auto one = [&](const std::string& sql) {
        const auto values = queryStrings(raw, sql);
        return values.size() == 1 ? values.front() : "<" + std::to_string(values.size()) + " rows>";
    };
    // Joining NULL to text gives NULL in SQL, so each column that may be NULL goes through ifnull
    // to keep the rest of the line readable.
    EXPECT_EQ(one("SELECT path || ' ' || ifnull(last_scanned_at, '-') FROM library_folders"),
              "/music -");
    // From version 2 on the artist already had an artwork column, and its NULL is left alone. From
    // version 1 the column is new and takes the track's path.
    EXPECT_EQ(one("SELECT name || ' ' || ifnull(artwork_path, '-') FROM artists"),
              version >= 2 ? "A -" : "A /c/1.jpg");
    // The version 1 upgrade replaces the stored disc count 3 by 1, as the only track is on the
    // default disc 1, and takes the artwork from that track. Later versions keep 3 and no artwork.
    EXPECT_EQ(one("SELECT year || ' ' || disc_count || ' ' || ifnull(artwork_path, '-') FROM "
                  "albums"),
              version >= 2 ? "1990 3 -" : "1990 1 /c/1.jpg");
    // Three outcomes: version 7 and 8 files keep all values, 2 to 6 keep the year 2000 and get
    // defaults for the rest, and version 1, which had no track year, takes the album's 1990.
    EXPECT_EQ(one("SELECT title || ' ' || ifnull(year, '-') || ' ' || tag_version || ' ' || "
                  "ifnull(rg_track_gain, '-') || ' ' || ifnull(rg_source, '-') FROM tracks"),
              version >= 7   ? "One 2000 2 -6.5 tag"
              : version >= 2 ? "One 2000 0 - -"
                             : "One 1990 0 - -");
    EXPECT_EQ(one("SELECT track_id || ' ' || artist_id || ' ' || position FROM track_artists"),
              "tr_1 ar_1 0");
    // Files older than version 4 get no folder and the column default 1.
    EXPECT_EQ(one("SELECT name || ' ' || ifnull(linked_folder, '-') || ' ' || linked_recursive "
                  "FROM playlists"),
              version >= 4 ? "Mine /music 0" : "Mine - 1");
    EXPECT_EQ(one("SELECT track_id FROM playlist_tracks"), "tr_1");
    EXPECT_EQ(one("SELECT seq FROM likes"), "1");
    EXPECT_EQ(one("SELECT played_at || ' ' || ifnull(listened_ms, '-') FROM plays"),
              version >= 3 ? "9 4000" : "9 -");
    EXPECT_EQ(one("SELECT alt_name || ' ' || han_viet_edited FROM name_overrides"), "Alt 0");
    EXPECT_EQ(one("SELECT count(*) FROM playlist_folder_seen"), version >= 4 ? "1" : "0");
    // An aggregate without GROUP BY returns one row even for an empty table, so the same query
    // serves versions with and without the row; max of nothing is NULL and shows as a dash.
    EXPECT_EQ(one("SELECT count(*) || ' ' || ifnull(max(hex(ltas)), '-') FROM "
                  "track_quality_checks"),
              version >= 5 ? "1 0102" : "0 -");
    EXPECT_EQ(one("SELECT count(*) || ' ' || ifnull(max(offset_ms), '-') FROM lyrics_prefs"),
              version >= 6 ? "1 250" : "0 -");
    // Nothing above inserts into these last two tables, so a row in either could only come from
    // the upgrade.
    EXPECT_EQ(one("SELECT count(*) FROM track_loudness"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM library_state"), "0");
}

// Range excludes its end, so this runs versions 1 to 8. When the current version rises, the end
// has to rise with it.
INSTANTIATE_TEST_SUITE_P(EveryEarlierVersion, UpgradeHandWritten, ::testing::Range(1, 9));

}  // namespace
}  // namespace lumora::test
