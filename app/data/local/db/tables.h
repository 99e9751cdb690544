/*
 * Generates the C++ side of the database schema from macro lists. LUMORA_TABLES names each table
 * with its column macro, and LUMORA_DEFINE_TABLE expands that column macro repeatedly, each time
 * with another per-column macro, into row fields, slots, visitor calls, copies and descriptors. As
 * these come from the same lines, their order agrees, and generic code may walk fields and
 * descriptors by a shared position. The table list is expanded again to count the tables, visit
 * them and compare their SQL names at compile time.
 */
#pragma once

#include "data/local/db/columns.h"

#include <array>
#include <span>
#include <string_view>

// The tables of the library database, each described once. Every column line
// gives: field name, SQL name, type, nullability, DEFAULT literal, column constraint and
// the schema version whose upgrade added it. From these lines come the row record, the
// change set, the column descriptors (and through them the CREATE TABLE text, the checks
// before a write and the mapping of result rows).

// NOLINTBEGIN(cppcoreguidelines-macro-usage)

#define LUMORA_LIBRARY_FOLDERS_COLUMNS(C)                                          \
    C(id, "id", Integer, NotNull, "", "PRIMARY KEY AUTOINCREMENT", 1)              \
    C(path, "path", Text, NotNull, "", "UNIQUE", 1)                                \
    C(addedAt, "added_at", Integer, NotNull, "", "", 1)                            \
    C(lastScannedAt, "last_scanned_at", Integer, Nullable, "", "", 2)

// name_key is UNIQUE beside the key id, so two artists with different ids still cannot share it.
// The key is not marked on the id line; LUMORA_TABLES gives it, and it becomes a clause at the end
// of the CREATE TABLE text. artwork_path is nullable, so version 2 could add it to a table with
// rows.
#define LUMORA_ARTISTS_COLUMNS(C)                                                  \
    C(id, "id", Text, NotNull, "", "", 1)                                          \
    C(name, "name", Text, NotNull, "", "", 1)                                      \
    C(nameKey, "name_key", Text, NotNull, "", "UNIQUE", 1)                         \
    C(searchText, "search_text", Text, NotNull, "''", "", 1)                       \
    C(artworkPath, "artwork_path", Text, Nullable, "", "", 2)

// SQLite applies the default of disc_count only when the slot is absent. An AlbumRow made in C++
// starts with discCount 0, and fromRow makes that 0 a present value, so the 1 is not filled in.
#define LUMORA_ALBUMS_COLUMNS(C)                                                   \
    C(id, "id", Text, NotNull, "", "", 1)                                          \
    C(title, "title", Text, NotNull, "", "", 1)                                    \
    C(albumArtistId, "album_artist_id", Text, Nullable, "", "", 1)                 \
    C(year, "year", Integer, Nullable, "", "", 1)                                  \
    C(discCount, "disc_count", Integer, NotNull, "1", "", 1)                       \
    C(artworkPath, "artwork_path", Text, Nullable, "", "", 1)                      \
    C(searchText, "search_text", Text, NotNull, "''", "", 1)

// The year line stands among the version 1 columns although version 2 added it. A column added by
// ALTER TABLE goes to the end of the stored table, while a new database has it in the middle;
// RowMapper finds columns by name, so both layouts read alike. tag_version is NOT NULL and can
// join a filled table only because of its default, which gives older rows 0. A new column must
// carry the version that adds it, or CREATE TABLE texts for older versions would contain it.
#define LUMORA_TRACKS_COLUMNS(C)                                                   \
    C(id, "id", Text, NotNull, "", "", 1)                                          \
    C(location, "location", Text, NotNull, "", "UNIQUE", 1)                        \
    C(fileSize, "file_size", Integer, NotNull, "", "", 1)                          \
    C(fileMtime, "file_mtime", Integer, NotNull, "", "", 1)                        \
    C(title, "title", Text, NotNull, "", "", 1)                                    \
    C(albumId, "album_id", Text, NotNull, "", "", 1)                               \
    C(discNo, "disc_no", Integer, NotNull, "1", "", 1)                             \
    C(trackNo, "track_no", Integer, NotNull, "0", "", 1)                           \
    C(durationMs, "duration_ms", Integer, NotNull, "0", "", 1)                     \
    C(codec, "codec", Text, NotNull, "", "", 1)                                    \
    C(sampleRate, "sample_rate", Integer, NotNull, "0", "", 1)                     \
    C(bitDepth, "bit_depth", Integer, Nullable, "", "", 1)                         \
    C(bitrateKbps, "bitrate_kbps", Integer, Nullable, "", "", 1)                   \
    C(channels, "channels", Integer, NotNull, "2", "", 1)                          \
    C(year, "year", Integer, Nullable, "", "", 2)                                  \
    C(addedAt, "added_at", Integer, NotNull, "", "", 1)                            \
    C(artworkPath, "artwork_path", Text, Nullable, "", "", 1)                      \
    C(searchText, "search_text", Text, NotNull, "''", "", 1)                       \
    C(rgTrackGain, "rg_track_gain", Real, Nullable, "", "", 7)                     \
    C(rgTrackPeak, "rg_track_peak", Real, Nullable, "", "", 7)                     \
    C(rgAlbumGain, "rg_album_gain", Real, Nullable, "", "", 7)                     \
    C(rgAlbumPeak, "rg_album_peak", Real, Nullable, "", "", 7)                     \
    C(rgSource, "rg_source", Text, Nullable, "", "", 7)                            \
    C(tagVersion, "tag_version", Integer, NotNull, "0", "", 7)

// The key is track_id with position, so two artists cannot share a position on one track, but the
// same artist may stand at two positions.
#define LUMORA_TRACK_ARTISTS_COLUMNS(C)                                            \
    C(trackId, "track_id", Text, NotNull, "", "", 1)                               \
    C(artistId, "artist_id", Text, NotNull, "", "", 1)                             \
    C(position, "position", Integer, NotNull, "", "", 1)

// linked_recursive is stored as INTEGER, and its CHECK limits it to 0 and 1; the default 1 passes,
// so older rows are valid once version 4 adds the column. The comma in the CHECK text does not
// split the macro arguments, because it is inside a string literal.
#define LUMORA_PLAYLISTS_COLUMNS(C)                                                \
    C(id, "id", Text, NotNull, "", "", 1)                                          \
    C(name, "name", Text, NotNull, "", "", 1)                                      \
    C(description, "description", Text, Nullable, "", "", 1)                       \
    C(createdAt, "created_at", Integer, NotNull, "", "", 1)                        \
    C(updatedAt, "updated_at", Integer, NotNull, "", "", 1)                        \
    C(searchText, "search_text", Text, NotNull, "''", "", 1)                       \
    C(linkedFolder, "linked_folder", Text, Nullable, "", "", 4)                    \
    C(linkedRecursive, "linked_recursive", Bool, NotNull, "1",                     \
      "CHECK (\"linked_recursive\" IN (0, 1))", 4)

// With playlist_id and position as the key, a track may occur several times in one playlist. Two
// entries cannot trade places by two plain updates: with one at 0 and one at 1, moving the first
// to 1 collides, so a free position is needed in between.
#define LUMORA_PLAYLIST_TRACKS_COLUMNS(C)                                          \
    C(playlistId, "playlist_id", Text, NotNull, "", "", 1)                         \
    C(position, "position", Integer, NotNull, "", "", 1)                           \
    C(trackId, "track_id", Text, NotNull, "", "", 1)

// Both columns form the key, so a pair is stored once, and upserting a pair that exists changes
// nothing.
#define LUMORA_PLAYLIST_FOLDER_SEEN_COLUMNS(C)                                     \
    C(playlistId, "playlist_id", Text, NotNull, "", "", 4)                         \
    C(trackId, "track_id", Text, NotNull, "", "", 4)

// track_id alone is the key, so a track has at most one like. seq comes from the caller and has no
// UNIQUE rule, so the table accepts repeated values.
#define LUMORA_LIKES_COLUMNS(C)                                                    \
    C(trackId, "track_id", Text, NotNull, "", "", 1)                               \
    C(likedAt, "liked_at", Integer, NotNull, "", "", 1)                            \
    C(seq, "seq", Integer, NotNull, "", "", 1)

// id declares its own PRIMARY KEY AUTOINCREMENT, so createTableSql adds no key clause. In SQLite
// such a column is the rowid itself, so the change set needs no rowid slot and insertRow returns
// the id. AUTOINCREMENT also keeps ids of deleted rows from being given out again.
#define LUMORA_PLAYS_COLUMNS(C)                                                    \
    C(id, "id", Integer, NotNull, "", "PRIMARY KEY AUTOINCREMENT", 1)              \
    C(trackId, "track_id", Text, NotNull, "", "", 1)                               \
    C(playedAt, "played_at", Integer, NotNull, "", "", 1)                          \
    C(listenedMs, "listened_ms", Integer, Nullable, "", "", 3)

// The key joins entity_type and entity_key, so one key text may occur under several types. altName
// and hanViet have separate update times, and upserting only one of the two groups leaves the
// other as stored.
#define LUMORA_NAME_OVERRIDES_COLUMNS(C)                                           \
    C(entityType, "entity_type", Text, NotNull, "", "", 1)                         \
    C(entityKey, "entity_key", Text, NotNull, "", "", 1)                           \
    C(altName, "alt_name", Text, Nullable, "", "", 1)                              \
    C(hanViet, "han_viet", Text, Nullable, "", "", 1)                              \
    C(hanVietEdited, "han_viet_edited", Bool, NotNull, "0",                        \
      "CHECK (\"han_viet_edited\" IN (0, 1))", 1)                                  \
    C(altUpdatedAt, "alt_updated_at", Integer, Nullable, "", "", 1)                \
    C(hanVietUpdatedAt, "han_viet_updated_at", Integer, Nullable, "", "", 1)

// None of the 18 columns is nullable or has a default, so a row must be complete, and the insert
// constructor takes a whole row. A column added later has to be nullable or have a default, or
// SQLite will not add it to the existing table.
#define LUMORA_TRACK_QUALITY_CHECKS_COLUMNS(C)                                     \
    C(trackId, "track_id", Text, NotNull, "", "", 5)                               \
    C(fileSize, "file_size", Integer, NotNull, "", "", 5)                          \
    C(fileMtime, "file_mtime", Integer, NotNull, "", "", 5)                        \
    C(algoVersion, "algo_version", Integer, NotNull, "", "", 5)                    \
    C(verdict, "verdict", Integer, NotNull, "", "", 5)                             \
    C(confidence, "confidence", Integer, NotNull, "", "", 5)                       \
    C(estimatedSource, "estimated_source", Integer, NotNull, "", "", 5)            \
    C(cutoffHz, "cutoff_hz", Real, NotNull, "", "", 5)                             \
    C(steepnessDb, "steepness_db", Real, NotNull, "", "", 5)                       \
    C(effectiveBits, "effective_bits", Integer, NotNull, "", "", 5)                \
    C(bitsPerSample, "bits_per_sample", Integer, NotNull, "", "", 5)               \
    C(sampleRate, "sample_rate", Integer, NotNull, "", "", 5)                      \
    C(holeRatio, "hole_ratio", Real, NotNull, "", "", 5)                           \
    C(ultrasonicDb, "ultrasonic_db", Real, NotNull, "", "", 5)                     \
    C(estimatedSourceRate, "estimated_source_rate", Integer, NotNull, "", "", 5)   \
    C(flags, "flags", Integer, NotNull, "", "", 5)                                 \
    C(analyzedAt, "analyzed_at", Integer, NotNull, "", "", 5)                      \
    C(ltas, "ltas", Blob, NotNull, "", "", 5)

// integrated_lufs may be NULL, while true_peak may not and falls back to 0.0. A row written from
// the insert constructor alone therefore holds NULL and 0.0 in these two columns.
#define LUMORA_TRACK_LOUDNESS_COLUMNS(C)                                           \
    C(trackId, "track_id", Text, NotNull, "", "", 8)                               \
    C(integratedLufs, "integrated_lufs", Real, Nullable, "", "", 8)                \
    C(truePeak, "true_peak", Real, NotNull, "0.0", "", 8)                          \
    C(hist, "hist", Blob, NotNull, "", "", 8)                                      \
    C(fileSize, "file_size", Integer, NotNull, "", "", 8)                          \
    C(fileMtime, "file_mtime", Integer, NotNull, "", "", 8)                        \
    C(algoVersion, "algo_version", Integer, NotNull, "", "", 8)                    \
    C(status, "status", Integer, NotNull, "", "", 8)                               \
    C(measuredAt, "measured_at", Integer, NotNull, "", "", 8)

// offset_ms defaults to 0 and picked_path may be NULL, so a row can start with just a track and a
// time.
#define LUMORA_LYRICS_PREFS_COLUMNS(C)                                             \
    C(trackId, "track_id", Text, NotNull, "", "", 6)                               \
    C(offsetMs, "offset_ms", Integer, NotNull, "0", "", 6)                         \
    C(pickedPath, "picked_path", Text, Nullable, "", "", 6)                        \
    C(updatedAt, "updated_at", Integer, NotNull, "", "", 6)

// Values are text, so numbers have to be converted by whoever writes and reads them. Version 9 is
// the highest in these lists: with a kSchemaVersion below 9, createTableSql would by default leave
// this table without columns.
#define LUMORA_LIBRARY_STATE_COLUMNS(C)                                            \
    C(name, "name", Text, NotNull, "", "", 9)                                      \
    C(value, "value", Text, NotNull, "", "", 9)

// The bare words of a column line are pasted onto the enums, so a misspelled type fails to
// compile. A new column type also needs a case in ColumnDescriptor::sqlType and, if it brings a
// new C++ type, a branch in RowMapper::readValue and a displayValue overload.
#define LUMORA_COLUMN_FIELD_TYPE(type, null)                                       \
    ::lumora::db::FieldType<::lumora::db::ColumnType::type,                        \
                            ::lumora::db::Nullability::null>
// The braces start numbers at 0 and flags at false, whatever the SQL default says: a fresh
// TrackRow has channels 0, not 2.
#define LUMORA_ROW_FIELD(field, sql, type, null, def, cons, ver)                   \
    LUMORA_COLUMN_FIELD_TYPE(type, null) field{};
// Wraps the field type once more, so a nullable column has three states: absent, present with
// NULL, and present with a value. In an update these mean leave alone, clear and set.
#define LUMORA_SLOT_FIELD(field, sql, type, null, def, cons, ver)                  \
    ::lumora::db::Slot<LUMORA_COLUMN_FIELD_TYPE(type, null)> field;
// Expands to calls such as f("trackId", self.trackId); and so depends on the parameter names in
// forEachField. Self is deduced, so the same visitor reads a const row and lets RowMapper write
// into a mutable one.
#define LUMORA_VISIT_FIELD(field, sql, type, null, def, cons, ver) f(#field, self.field);
// Copies an automatic id as well: a FolderRow whose id was never set carries 0, and inserting that
// change set asks for id 0 instead of letting SQLite pick the next one.
#define LUMORA_SLOT_FROM_ROW(field, sql, type, null, def, cons, ver) out.field = row.field;
// Arguments go to ColumnDescriptor by position, so their order must follow its members. The field
// name comes from the C++ identifier, and the final comma separates the array entries.
#define LUMORA_DESCRIBE_COLUMN(field, sql, type, null, def, cons, ver)             \
    ::lumora::db::ColumnDescriptor{sql,                                            \
                                   #field,                                         \
                                   ::lumora::db::ColumnType::type,                 \
                                   ::lumora::db::Nullability::null ==              \
                                       ::lumora::db::Nullability::Nullable,        \
                                   def,                                            \
                                   cons,                                           \
                                   ver},

// Row record, change set and table class of one table. InsertParams is the parameter
// list of the change set's insert constructor (defined beside the tables).
#define LUMORA_DEFINE_TABLE(TableClass, RowClass, CompanionClass, sqlName, COLUMNS,    \
                            RowidType, createdInVersion, InsertParams, ...)            \
    struct RowClass {                                                                  \
        COLUMNS(LUMORA_ROW_FIELD)                                                      \
        friend bool operator==(const RowClass&, const RowClass&) = default;            \
        template <class Self, class F>                                                 \
        static void forEachField(Self& self, F&& f) {                                  \
            COLUMNS(LUMORA_VISIT_FIELD)                                                \
        }                                                                              \
    };                                                                                 \
    struct CompanionClass {                                                            \
        COLUMNS(LUMORA_SLOT_FIELD)                                                     \
        RowidType rowid{};                                                             \
        static CompanionClass insert InsertParams;                                     \
        static CompanionClass fromRow(const RowClass& row) {                           \
            CompanionClass out;                                                        \
            COLUMNS(LUMORA_SLOT_FROM_ROW)                                              \
            return out;                                                                \
        }                                                                              \
        friend bool operator==(const CompanionClass&, const CompanionClass&) = default;\
        template <class Self, class F>                                                 \
        static void forEachField(Self& self, F&& f) {                                  \
            COLUMNS(LUMORA_VISIT_FIELD)                                                \
        }                                                                              \
    };                                                                                 \
    struct TableClass {                                                                \
        using Row = RowClass;                                                          \
        using Companion = CompanionClass;                                              \
        static constexpr std::string_view name = sqlName;                              \
        static constexpr std::string_view className = #TableClass;                     \
        static constexpr std::string_view rowClassName = #RowClass;                    \
        static constexpr std::string_view companionClassName = #CompanionClass;        \
        static constexpr bool hasRowidSlot =                                           \
            std::is_same_v<RowidType, ::lumora::db::RowidSlot>;                        \
        static constexpr int createdInVersion_ = createdInVersion;                     \
        static constexpr ::lumora::db::ColumnDescriptor columnArray[] = {              \
            COLUMNS(LUMORA_DESCRIBE_COLUMN)};                                          \
        static constexpr std::string_view keyArray[] = {__VA_ARGS__};                  \
        static constexpr std::span<const ::lumora::db::ColumnDescriptor> columns() {   \
            return columnArray;                                                        \
        }                                                                              \
        static constexpr std::span<const std::string_view> primaryKey() {             \
            return keyArray;                                                           \
        }                                                                              \
        static constexpr int createdIn() { return createdInVersion_; }                 \
    };

// Every table, in the order of creation: class, row record, change set, SQL name, column
// lines, rowid slot, the schema version that created it, the parameters of the change
// set's insert constructor, and the primary key. Adding a table is adding its line here
// (with its column lines above and its insert constructor beside the tables).
#define LUMORA_TABLES(T)                                                               \
    T(LibraryFoldersTable, FolderRow, LibraryFoldersCompanion, "library_folders",      \
      LUMORA_LIBRARY_FOLDERS_COLUMNS, NoRowidSlot, 1,                                  \
      (QString path, std::int64_t addedAt), "id")                                      \
    T(ArtistsTable, ArtistRow, ArtistsCompanion, "artists", LUMORA_ARTISTS_COLUMNS,    \
      RowidSlot, 1, (QString id, QString name, QString nameKey), "id")                 \
    T(AlbumsTable, AlbumRow, AlbumsCompanion, "albums", LUMORA_ALBUMS_COLUMNS,         \
      RowidSlot, 1, (QString id, QString title), "id")                                 \
    T(TracksTable, TrackRow, TracksCompanion, "tracks", LUMORA_TRACKS_COLUMNS,         \
      RowidSlot, 1,                                                                    \
      (QString id, QString location, std::int64_t fileSize, std::int64_t fileMtime,   \
       QString title, QString albumId, QString codec, std::int64_t addedAt),           \
      "id")                                                                            \
    T(TrackArtistsTable, TrackArtistRow, TrackArtistsCompanion, "track_artists",       \
      LUMORA_TRACK_ARTISTS_COLUMNS, RowidSlot, 1,                                      \
      (QString trackId, QString artistId, std::int64_t position), "track_id",          \
      "position")                                                                      \
    T(PlaylistsTable, PlaylistRow, PlaylistsCompanion, "playlists",                    \
      LUMORA_PLAYLISTS_COLUMNS, RowidSlot, 1,                                          \
      (QString id, QString name, std::int64_t createdAt, std::int64_t updatedAt),      \
      "id")                                                                            \
    T(PlaylistTracksTable, PlaylistTrackRow, PlaylistTracksCompanion,                  \
      "playlist_tracks", LUMORA_PLAYLIST_TRACKS_COLUMNS, RowidSlot, 1,                 \
      (QString playlistId, std::int64_t position, QString trackId), "playlist_id",     \
      "position")                                                                      \
    T(PlaylistFolderSeenTable, PlaylistFolderSeenRow, PlaylistFolderSeenCompanion,     \
      "playlist_folder_seen", LUMORA_PLAYLIST_FOLDER_SEEN_COLUMNS, RowidSlot, 4,       \
      (QString playlistId, QString trackId), "playlist_id", "track_id")                \
    T(LikesTable, LikeRow, LikesCompanion, "likes", LUMORA_LIKES_COLUMNS, RowidSlot,   \
      1, (QString trackId, std::int64_t likedAt, std::int64_t seq), "track_id")        \
    T(PlaysTable, PlayRow, PlaysCompanion, "plays", LUMORA_PLAYS_COLUMNS, NoRowidSlot, \
      1, (QString trackId, std::int64_t playedAt), "id")                               \
    T(NameOverridesTable, NameOverrideRow, NameOverridesCompanion, "name_overrides",   \
      LUMORA_NAME_OVERRIDES_COLUMNS, RowidSlot, 1,                                     \
      (QString entityType, QString entityKey), "entity_type", "entity_key")            \
    T(TrackQualityChecksTable, TrackQualityCheckRow, TrackQualityChecksCompanion,      \
      "track_quality_checks", LUMORA_TRACK_QUALITY_CHECKS_COLUMNS, RowidSlot, 5,       \
      (const TrackQualityCheckRow& values), "track_id")                                \
    T(TrackLoudnessTable, TrackLoudnessRow, TrackLoudnessCompanion, "track_loudness",  \
      LUMORA_TRACK_LOUDNESS_COLUMNS, RowidSlot, 8,                                     \
      (QString trackId, QByteArray hist, std::int64_t fileSize, std::int64_t fileMtime, \
       std::int64_t algoVersion, std::int64_t status, std::int64_t measuredAt),        \
      "track_id")                                                                      \
    T(LyricsPrefsTable, LyricsPrefsRow, LyricsPrefsCompanion, "lyrics_prefs",          \
      LUMORA_LYRICS_PREFS_COLUMNS, RowidSlot, 6, (QString trackId, std::int64_t updatedAt), \
      "track_id")                                                                      \
    T(LibraryStateTable, LibraryStateRow, LibraryStateCompanion, "library_state",      \
      LUMORA_LIBRARY_STATE_COLUMNS, RowidSlot, 9, (QString name, QString value), "name")

// The object only carries its type into f; table classes have nothing but static members, so
// making one is cheap.
#define LUMORA_VISIT_TABLE(TableClass, ...) f(TableClass{});
// Each table adds +1 behind the leading 0 of kTableCount, so the 15 lines of LUMORA_TABLES give
// 15, and arrays sized by it grow with the list.
#define LUMORA_COUNT_TABLE(...) +1
#define LUMORA_TABLE_SQL_NAME(TableClass, RowClass, CompanionClass, sqlName, ...) sqlName,

namespace lumora::db {

// Each line defines the row first, because the other two types use it. A column macro is passed by
// its bare name and expands only where LUMORA_DEFINE_TABLE calls it. The constructor parameters
// stand in parentheses so that their commas remain one argument. Whatever follows them is the
// primary key, given in SQL names that must match the column lines: track_artists ends with
// "track_id", "position" and gets a key of two columns in that order.
LUMORA_TABLES(LUMORA_DEFINE_TABLE)

inline constexpr int kTableCount = 0 LUMORA_TABLES(LUMORA_COUNT_TABLE);

// Calls f(TableClass{}) for every table, in the order of creation.
template <class F>
void forEachTable(F&& f) {
    // Becomes one call per table, each with a different argument type, so f has to be a generic
    // callable.
    LUMORA_TABLES(LUMORA_VISIT_TABLE)
}

namespace detail {

inline constexpr std::string_view kTableSqlNames[] = {LUMORA_TABLES(LUMORA_TABLE_SQL_NAME)};

// Catches two differently named classes given one SQL name, which would otherwise compile and,
// with IF NOT EXISTS, leave the second without a table of its own. The comparison is
// case-sensitive, whereas SQLite ignores ASCII case in table names.
template <std::size_t N>
constexpr bool allDistinct(const std::string_view (&names)[N]) {
    // The inner index starts past the outer one, so a name is not compared with itself; 15
    // distinct names take 15 * 14 / 2 = 105 comparisons.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (names[i] == names[j])
                return false;
    return true;
}

}  // namespace detail

// Each table once: a second line for one would create it twice.
static_assert(detail::allDistinct(detail::kTableSqlNames),
              "a table appears twice in LUMORA_TABLES");

// NOLINTEND(cppcoreguidelines-macro-usage)

// The nine index statements of a new database, in their order.
std::span<const std::string_view> indexStatements();

// The table names in the order of creation.
std::array<std::string_view, kTableCount> allSchemaEntities();

}  // namespace lumora::db
