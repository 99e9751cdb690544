/*
 * Holds the parts of the table layer that need no template: the SQL text of a single column,
 * readable forms of values, the index statements and the insert constructors. createTableSql and
 * addColumnSql reach definition() here, which in turn uses quoteName from the header. An insert
 * constructor only fills a change set; checking and writing it is left to insertRow or upsertRow.
 */
#include "data/local/db/tables.h"

#include "data/local/db/table_ops.h"

namespace lumora::db {

// Bool shares INTEGER with the numbers because SQLite has no boolean storage type; RowMapper turns
// it back by testing for nonzero.
std::string_view ColumnDescriptor::sqlType() const noexcept {
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Bool:
        return "INTEGER";
    case ColumnType::Text:
        return "TEXT";
    case ColumnType::Real:
        return "REAL";
    case ColumnType::Blob:
        return "BLOB";
    }
    // Reached only by a value outside the listed enumerators. Without a default label, compilers
    // can warn when a new enumerator has no case.
    return "BLOB";
}

// Default and constraint are pasted as raw SQL, so they must be complete literals or clauses. For
// linked_recursive the result is "linked_recursive" INTEGER NOT NULL DEFAULT 1 CHECK
// ("linked_recursive" IN (0, 1)).
std::string ColumnDescriptor::definition() const {
    std::string out = quoteName(sqlName);
    out += ' ';
    out += sqlType();
    out += nullable ? " NULL" : " NOT NULL";
    if (hasDefault()) {
        out += " DEFAULT ";
        out += defaultSql;
    }
    if (!constraint.empty()) {
        out += ' ';
        out += constraint;
    }
    return out;
}

QString displayValue(std::int64_t v) {
    return QString::number(v);
}
QString displayValue(double v) {
    // Seventeen significant digits tell any two different doubles apart, at the price of texts
    // like 0.10000000000000001 for 0.1.
    return QString::number(v, 'g', 17);
}
QString displayValue(const QString& v) {
    return v;
}
QString displayValue(const QByteArray& v) {
    return QStringLiteral("bytes(%1)").arg(v.size());
}
// Without this overload a bool argument would convert equally well to the integer and the double
// version, and the call would be ambiguous.
QString displayValue(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// For n = 3 the text takes 5 of the 6 reserved characters. For n = 0 it is empty, and SQLite
// accepts IN () as a list that matches nothing.
std::string placeholders(std::size_t n) {
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            out += ',';
        out += '?';
    }
    return out;
}

std::span<const std::string_view> indexStatements() {
    // The array is static, so the returned span stays valid. The statements lack IF NOT EXISTS, so
    // running them twice on one database fails, and their tables and columns must exist first;
    // listened_ms, for one, came with version 3. idx_plays_played also holds track_id and
    // listened_ms, so a query by play time needing just these can be answered from the index
    // alone.
    static constexpr std::string_view statements[] = {
        "CREATE INDEX idx_tracks_album ON tracks (album_id)",
        "CREATE INDEX idx_tracks_added ON tracks (added_at)",
        "CREATE INDEX idx_track_artists_artist ON track_artists (artist_id)",
        "CREATE INDEX idx_track_artists_track ON track_artists (track_id)",
        "CREATE INDEX idx_albums_artist ON albums (album_artist_id)",
        "CREATE INDEX idx_playlist_tracks_track ON playlist_tracks (track_id)",
        "CREATE INDEX idx_plays_track ON plays (track_id)",
        "CREATE INDEX idx_plays_played ON plays (played_at, track_id, listened_ms)",
        "CREATE INDEX idx_likes_seq ON likes (seq)",
    };
    return statements;
}

std::array<std::string_view, kTableCount> allSchemaEntities() {
    std::array<std::string_view, kTableCount> names{};
    std::size_t i = 0;
    // The array size counts the same table list, so i ends exactly at kTableCount. The argument
    // serves only for its type.
    forEachTable([&](auto table) { names[i++] = decltype(table)::name; });
    return names;
}

// Insert constructors: the columns an insert requires, every other slot absent unless
// the table's writers always want it set.

LibraryFoldersCompanion LibraryFoldersCompanion::insert(QString path, std::int64_t addedAt) {
    // id stays absent so that SQLite assigns it, and lastScannedAt stays absent and is stored as
    // NULL.
    LibraryFoldersCompanion c;
    c.path = std::move(path);
    c.addedAt = addedAt;
    return c;
}

ArtistsCompanion ArtistsCompanion::insert(QString id, QString name, QString nameKey) {
    ArtistsCompanion c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.nameKey = std::move(nameKey);
    return c;
}

AlbumsCompanion AlbumsCompanion::insert(QString id, QString title) {
    AlbumsCompanion c;
    c.id = std::move(id);
    c.title = std::move(title);
    return c;
}

TracksCompanion TracksCompanion::insert(QString id, QString location, std::int64_t fileSize,
                                        std::int64_t fileMtime, QString title, QString albumId,
                                        QString codec, std::int64_t addedAt) {
    // Absent slots take the column defaults, such as discNo 1, trackNo 0 and channels 2; callers
    // who know better set them before the write.
    TracksCompanion c;
    c.id = std::move(id);
    c.location = std::move(location);
    c.fileSize = fileSize;
    c.fileMtime = fileMtime;
    c.title = std::move(title);
    c.albumId = std::move(albumId);
    c.codec = std::move(codec);
    c.addedAt = addedAt;
    return c;
}

TrackArtistsCompanion TrackArtistsCompanion::insert(QString trackId, QString artistId,
                                                    std::int64_t position) {
    TrackArtistsCompanion c;
    c.trackId = std::move(trackId);
    c.artistId = std::move(artistId);
    c.position = position;
    return c;
}

PlaylistsCompanion PlaylistsCompanion::insert(QString id, QString name, std::int64_t createdAt,
                                              std::int64_t updatedAt) {
    PlaylistsCompanion c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.createdAt = createdAt;
    c.updatedAt = updatedAt;
    return c;
}

PlaylistTracksCompanion PlaylistTracksCompanion::insert(QString playlistId, std::int64_t position,
                                                        QString trackId) {
    PlaylistTracksCompanion c;
    c.playlistId = std::move(playlistId);
    c.position = position;
    c.trackId = std::move(trackId);
    return c;
}

PlaylistFolderSeenCompanion PlaylistFolderSeenCompanion::insert(QString playlistId,
                                                                QString trackId) {
    PlaylistFolderSeenCompanion c;
    c.playlistId = std::move(playlistId);
    c.trackId = std::move(trackId);
    return c;
}

LikesCompanion LikesCompanion::insert(QString trackId, std::int64_t likedAt, std::int64_t seq) {
    LikesCompanion c;
    c.trackId = std::move(trackId);
    c.likedAt = likedAt;
    c.seq = seq;
    return c;
}

PlaysCompanion PlaysCompanion::insert(QString trackId, std::int64_t playedAt) {
    PlaysCompanion c;
    c.trackId = std::move(trackId);
    c.playedAt = playedAt;
    // Every new play starts at zero listened time; NULL is kept for rows older than
    // the column.
    c.listenedMs = std::optional<std::int64_t>(0);
    return c;
}

NameOverridesCompanion NameOverridesCompanion::insert(QString entityType, QString entityKey) {
    NameOverridesCompanion c;
    c.entityType = std::move(entityType);
    c.entityKey = std::move(entityKey);
    return c;
}

TrackQualityChecksCompanion TrackQualityChecksCompanion::insert(
    const TrackQualityCheckRow& values) {
    // The row goes over whole, since none of this table's columns has a default to fall back on.
    return fromRow(values);
}

TrackLoudnessCompanion TrackLoudnessCompanion::insert(QString trackId, QByteArray hist,
                                                      std::int64_t fileSize,
                                                      std::int64_t fileMtime,
                                                      std::int64_t algoVersion,
                                                      std::int64_t status,
                                                      std::int64_t measuredAt) {
    // integratedLufs and truePeak are left absent, so a caller who has them must set them on the
    // returned change set.
    TrackLoudnessCompanion c;
    c.trackId = std::move(trackId);
    c.hist = std::move(hist);
    c.fileSize = fileSize;
    c.fileMtime = fileMtime;
    c.algoVersion = algoVersion;
    c.status = status;
    c.measuredAt = measuredAt;
    return c;
}

LyricsPrefsCompanion LyricsPrefsCompanion::insert(QString trackId, std::int64_t updatedAt) {
    LyricsPrefsCompanion c;
    // An upsert of just these two slots keeps the stored offset and picked path.
    c.trackId = std::move(trackId);
    c.updatedAt = updatedAt;
    return c;
}

LibraryStateCompanion LibraryStateCompanion::insert(QString name, QString value) {
    LibraryStateCompanion c;
    c.name = std::move(name);
    c.value = std::move(value);
    return c;
}

}  // namespace lumora::db
