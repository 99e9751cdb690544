#include "data/local/db/schema.h"

#include "core/log_categories.h"
#include "data/local/db/aggregates.h"
#include "data/local/db/table_ops.h"

namespace lumora::db {

void createSchema(Connection& connection) {
    forEachTable([&](auto table) { connection.execute(createTableSql<decltype(table)>()); });
    for (std::string_view statement : indexStatements())
        connection.execute(std::string(statement));
}

void upgradeSchema(Connection& connection, int from) {
    if (from < 2) {
        connection.execute(addColumnSql<TracksTable>("year"));
        connection.execute(addColumnSql<ArtistsTable>("artwork_path"));
        connection.execute(addColumnSql<LibraryFoldersTable>("last_scanned_at"));
        connection.execute(
            "UPDATE tracks SET year = (SELECT a.year FROM albums a WHERE a.id = tracks.album_id)");
        recomputeAlbumAggregates(connection);
        recomputeArtistArtwork(connection);
    }
    if (from < 3) {
        connection.execute(addColumnSql<PlaysTable>("listened_ms"));
        connection.execute(
            "CREATE INDEX IF NOT EXISTS idx_plays_played ON plays (played_at, track_id, "
            "listened_ms)");
    }
    if (from < 4) {
        connection.execute(addColumnSql<PlaylistsTable>("linked_folder"));
        connection.execute(addColumnSql<PlaylistsTable>("linked_recursive"));
        connection.execute(createTableSql<PlaylistFolderSeenTable>());
    }
    if (from < 5)
        connection.execute(createTableSql<TrackQualityChecksTable>());
    if (from < 6)
        connection.execute(createTableSql<LyricsPrefsTable>());
    if (from < 7) {
        for (const char* name : {"rg_track_gain", "rg_track_peak", "rg_album_gain", "rg_album_peak",
                                 "rg_source", "tag_version"})
            connection.execute(addColumnSql<TracksTable>(name));
    }
    if (from < 8)
        connection.execute(createTableSql<TrackLoudnessTable>());
    if (from < 9)
        connection.execute(createTableSql<LibraryStateTable>());
}

void prepareSchema(Connection& connection) {
    const int stored = connection.userVersion();
    if (stored > kSchemaVersion || stored < 0) {
        throw DatabaseError("library.sqlite has schema version " + std::to_string(stored) +
                            ", which this build of Lumora does not know (it knows up to " +
                            std::to_string(kSchemaVersion) +
                            "); the file was left unchanged. It was probably written by a "
                            "newer version of Lumora.");
    }
    // The journal mode is set only once the file is known to be ours to change.
    connection.database().exec("PRAGMA journal_mode = WAL");
    // A page cache the size of a large library would stay with the program all day; the
    // catalogue is read whole once, at start, and then follows the rows written, so what
    // is read again comes from the system's file cache instead.
    connection.database().exec("PRAGMA cache_size = -8192");
    if (stored != kSchemaVersion) {
        qCDebug(lcDb) << "schema version" << stored << "becomes" << kSchemaVersion;
        connection.transaction([&] {
            if (stored == 0)
                createSchema(connection);
            else
                upgradeSchema(connection, stored);
            // Inside the transaction, so the version moves only with the schema.
            connection.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        });
    }
    for (std::string_view statement : extraIndexStatements())
        connection.execute(std::string(statement));
    // Nothing watches the file yet: these writes are no news to anyone.
    connection.takeWrites();
}

std::span<const std::string_view> extraIndexStatements() {
    // The recently added albums rank every album by its newest track: with this index
    // that reads the index alone, not every track row.
    static constexpr std::string_view statements[] = {
        "CREATE INDEX IF NOT EXISTS idx_tracks_album_added ON tracks (album_id, added_at)",
    };
    return statements;
}

}  // namespace lumora::db
