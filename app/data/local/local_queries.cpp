/*
 * Turns rows of the library database into tracks, albums, artists and playlists. A track is built
 * in two steps: mapTrack fills in what its own row holds, then attachArtists reads the credits for
 * the whole list at once, so the number of statements grows with chunks of ids and not with
 * tracks. Id lists of up to kWholeTableAbove are bound in chunks; above that, one statement does
 * the work. The reads are static and depend on the connection they are given, while the clock and
 * the database pointer serve the callers that start jobs.
 */
#include "data/local/local_queries.h"

#include "data/local/db/table_ops.h"
#include "domain/track_duration.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

// Covers the half-open range [from, to). The caller keeps from <= to, because the difference is
// cast to an unsigned size for the reservation.
std::vector<SqlValue> idParams(const QStringList& ids, qsizetype from, qsizetype to) {
    std::vector<SqlValue> params;
    params.reserve(static_cast<std::size_t>(to - from));
    for (qsizetype i = from; i < to; ++i)
        params.emplace_back(ids[i]);
    return params;
}

// Calls read(params, placeholders) once per chunk of ids.
template <class F>
void forEachChunk(const QStringList& ids, qsizetype chunk, F&& read) {
    // With a chunk of 500, 1000 ids give [0, 500) and [500, 1000), and 501 ids give a second chunk
    // of one. An empty list never reaches read, so no statement with an empty IN list is built.
    for (qsizetype start = 0; start < ids.size(); start += chunk) {
        const qsizetype end = std::min(ids.size(), start + chunk);
        read(idParams(ids, start, end), db::placeholders(static_cast<std::size_t>(end - start)));
    }
}

// One credit waiting to be sorted. The position stays with the artist id because rows may arrive
// in table order.
struct Credit {
    std::int64_t position;
    QString artistId;
};

}  // namespace

LocalQueries::LocalQueries(AppDatabase& database, Clock clock)
    : database_(&database), clock_(std::move(clock)) {}

std::int64_t LocalQueries::systemClock() {
    return QDateTime::currentMSecsSinceEpoch();
}

// The name becomes part of the SQL text, since SQL cannot bind identifiers as parameters; pass
// fixed table names, not input.
std::string LocalQueries::rowOrder(std::string_view table) {
    return std::string(table) + ".rowid ASC";
}

// The count only sizes the result list in advance; the rows that are returned come from the second
// statement.
QList<Track> LocalQueries::allTracks(Connection& connection) {
    std::size_t count = 0;
    connection.query("SELECT count(*) FROM tracks", {}, [&](const SQLite::Statement& s) {
        count = static_cast<std::size_t>(s.getColumn(0).getInt64());
    });
    return readTracks(connection, "ORDER BY " + rowOrder("tracks"), {}, count);
}

// The tail is pasted into the statement as it stands, so values belong in params, in the order of
// its question marks. expectedRows is only a reservation, and zero is fine when the size is
// unknown.
QList<Track> LocalQueries::readTracks(Connection& connection, const std::string& tail,
                                      const std::vector<SqlValue>& params, std::size_t expectedRows,
                                      const std::function<void(const db::TrackRow&)>& onRow,
                                      SharedTrackStrings* shared) {
    // Built on the first call and kept, as the column list is the same for every read.
    static const std::string head =
        "SELECT " + db::columnList<db::TracksTable>() + " FROM \"tracks\"";
    QList<Track> out;
    out.reserve(static_cast<qsizetype>(expectedRows));
    {
        // The inner block ends the lease on this statement before attachArtists runs further
        // queries on the same connection.
        Connection::Lease statement = connection.prepare(head + " " + tail, params);
        std::optional<db::RowMapper<db::TracksTable>> mapper;
        // One row object reused for every result row: the rows themselves are not kept.
        db::TrackRow row;
        while (statement->executeStep()) {
            // The mapper needs a live statement, so it is made at the first row and then serves
            // the rest; an empty result never makes one.
            if (!mapper)
                mapper.emplace(*statement);
            mapper->mapInto(*statement, row);
            out.push_back(mapTrack(row, {}));
            // The row's own copy goes with the next row, so its memory serves that one.
            if (shared) {
                out.back().albumId = shared->albumId(row.albumId);
                shared->shareLocationFolder(out.back());
            }
            // The callback gets a reference to the reused row, which the next step overwrites. It
            // must copy whatever it wants to keep.
            if (onRow)
                onRow(row);
        }
    }
    // Credits are read in bulk after all rows are in. Above kWholeTableAbove tracks this reads the
    // whole credit table, even if the tail picked only part of the library.
    attachArtists(connection, out, ManyCredits::wholeTable, shared);
    return out;
}

// The result follows ids, not the table. Ids without a row are left out and repeated ids repeat
// the track: [b, x, a, b] with no row for x gives [b, a, b].
QList<Track> LocalQueries::tracksOrdered(Connection& connection, const QStringList& ids) {
    QHash<QString, Track> byId;
    // 1000 ids still go through two chunks; 1001 read the whole table, and the lookup below then
    // picks out the wanted ones.
    if (ids.size() > kWholeTableAbove) {
        for (Track& track : allTracks(connection))
            byId.insert(track.id, std::move(track));
    } else {
        // The chunks need no ORDER BY, because the hash drops the row order and the final loop
        // restores the caller's.
        forEachChunk(ids, kIdChunk, [&](std::vector<SqlValue> params, const std::string& marks) {
            for (Track& track : readTracks(connection, "WHERE id IN (" + marks + ")", params))
                byId.insert(track.id, std::move(track));
        });
    }
    QList<Track> out;
    out.reserve(ids.size());
    for (const QString& id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            out.push_back(*it);
    }
    return out;
}

// Does for rows already in memory what readTracks does while stepping through a statement, so both
// must treat shared the same way. Here the caller can choose how a long list of credits is read.
QList<Track> LocalQueries::tracksFromRows(Connection& connection,
                                          const std::vector<db::TrackRow>& rows, ManyCredits many,
                                          SharedTrackStrings* shared) {
    QList<Track> out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const db::TrackRow& row : rows) {
        out.push_back(mapTrack(row, {}));
        if (shared) {
            out.back().albumId = shared->albumId(row.albumId);
            shared->shareLocationFolder(out.back());
        }
    }
    attachArtists(connection, out, many, shared);
    return out;
}

// Expects each track id once in the list: indexOf holds a single index per id, so with a duplicate
// only the last entry would receive credits.
void LocalQueries::attachArtists(Connection& connection, QList<Track>& tracks, ManyCredits many,
                                 SharedTrackStrings* shared) {
    if (tracks.isEmpty())
        return;
    QStringList ids;
    ids.reserve(tracks.size());
    QHash<QString, qsizetype> indexOf;
    indexOf.reserve(tracks.size());
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        ids.push_back(tracks[i].id);
        indexOf.insert(tracks[i].id, i);
    }
    // Runs parallel to tracks: credits[i] belongs to tracks[i], and indexOf leads from a track id
    // to that i.
    std::vector<std::vector<Credit>> credits(static_cast<std::size_t>(tracks.size()));
    // Shared by the three statements below, which therefore must all select track_id, artist_id
    // and position in this order.
    auto collect = [&](const SQLite::Statement& s) {
        const auto it = indexOf.constFind(db::columnText(s, 0));
        // The whole-table read also delivers credits of tracks outside the list; those are dropped
        // here.
        if (it != indexOf.constEnd()) {
            credits[static_cast<std::size_t>(*it)].push_back(
                {s.getColumn(2).getInt64(), db::columnText(s, 1)});
        }
    };
    if (ids.size() > kWholeTableAbove && many == ManyCredits::wholeTable) {
        // Read in table order and put each track's few credits in position order here:
        // the same lists as sorting the whole table by position in SQL, without that sort.
        connection.query("SELECT track_id, artist_id, position FROM track_artists", {}, collect);
    } else if (ids.size() > kWholeTableAbove) {
        // One statement for every id, bound as one JSON array.
        QJsonArray array;
        // The array travels as a single bound value however many ids there are, so SQLite's limit
        // on bound parameters does not come into play. json_each turns it back into one row per
        // id.
        for (const QString& id : ids)
            array.append(id);
        connection.query(
            "SELECT track_id, artist_id, position FROM track_artists WHERE track_id IN "
            "(SELECT value FROM json_each(?))",
            {QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))}, collect);
    } else {
        // Rows of different tracks come mixed within a chunk, but collect splits them by track and
        // each track's own rows stay in position order.
        forEachChunk(ids, kIdChunk, [&](std::vector<SqlValue> params, const std::string& marks) {
            connection.query(
                "SELECT track_id, artist_id, position FROM track_artists WHERE "
                "track_id IN (" +
                    marks + ") ORDER BY position ASC",
                params, collect);
        });
    }
    // Tracks without credits are skipped and keep the empty list they were mapped with.
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        std::vector<Credit>& list = credits[static_cast<std::size_t>(i)];
        if (list.empty())
            continue;
        // The sort is required for the two unsorted reads above. Being stable, it leaves credits
        // with equal positions in the order they were read.
        std::stable_sort(list.begin(), list.end(),
                         [](const Credit& a, const Credit& b) { return a.position < b.position; });
        QStringList artistIds;
        artistIds.reserve(static_cast<qsizetype>(list.size()));
        for (Credit& credit : list)
            artistIds.push_back(std::move(credit.artistId));
        tracks[i].artistIds = shared ? shared->credits(artistIds) : std::move(artistIds);
    }
}

// Works from the row alone and runs no query. The callers here pass an empty artist list and let
// attachArtists fill it later.
Track LocalQueries::mapTrack(const db::TrackRow& row, QStringList artistIds) {
    Track track;
    track.id = row.id;
    track.title = row.title;
    track.artistIds = std::move(artistIds);
    track.albumId = row.albumId;
    track.discNumber = static_cast<int>(row.discNo);
    track.trackNumber = static_cast<int>(row.trackNo);
    // Rows written before the bound was kept.
    track.duration = std::chrono::milliseconds(keptDurationMs(row.durationMs));
    AudioFormat& format = track.format;
    // A codec name that is not recognised becomes other, so the track still loads.
    format.codec = codecFromName(row.codec).value_or(AudioCodec::other);
    format.sampleRate = static_cast<int>(row.sampleRate);
    // Bit depth and bitrate may be missing in the row; the format then keeps its default instead
    // of a made-up zero.
    if (row.bitDepth)
        format.bitDepth = static_cast<int>(*row.bitDepth);
    if (row.bitrateKbps)
        format.bitrateKbps = static_cast<int>(*row.bitrateKbps);
    format.channels = static_cast<int>(row.channels);
    // The multiple counts steps of 44100 Hz: a sample rate of 2822400 gives 64. The division is
    // between integers, so a remainder is dropped.
    if (format.codec == AudioCodec::dsd && row.sampleRate > 0)
        format.dsdMultiple = static_cast<int>(row.sampleRate / 44100);
    track.addedAt = dt(row.addedAt);
    track.source = TrackSourceKind::local;
    track.setLocation(row.location);
    // One of the two gains is enough to create the record; peaks without a gain do not, and the
    // track then carries no replay gain.
    if (row.rgTrackGain || row.rgAlbumGain) {
        ReplayGainInfo gain;
        gain.trackGain = row.rgTrackGain;
        gain.trackPeak = row.rgTrackPeak;
        gain.albumGain = row.rgAlbumGain;
        gain.albumPeak = row.rgAlbumPeak;
        // Any value other than "measured" counts as read from a tag.
        gain.source = row.rgSource == QStringLiteral("measured") ? ReplayGainSource::measured
                                                                 : ReplayGainSource::tag;
        track.replayGain = gain;
    }
    return track;
}

std::optional<Album> LocalQueries::albumById(Connection& connection, const QString& id) {
    const auto rows = db::selectRows<db::AlbumsTable>(connection, "WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    return mapAlbum(rows.front());
}

Album LocalQueries::mapAlbum(const db::AlbumRow& row) {
    Album album;
    album.id = row.id;
    album.title = row.title;
    // The row holds at most one album artist, which becomes a list of one; without it the list
    // stays at its default.
    if (row.albumArtistId)
        album.albumArtistIds = QStringList{*row.albumArtistId};
    if (row.year)
        album.year = static_cast<int>(*row.year);
    album.discCount = static_cast<int>(row.discCount);
    album.artwork = ArtworkRef{row.id, row.artworkPath};
    return album;
}

Artist LocalQueries::mapArtist(const db::ArtistRow& row) {
    Artist artist;
    artist.id = row.id;
    artist.name = row.name;
    artist.artwork = ArtworkRef{row.id, row.artworkPath};
    return artist;
}

// Reads playlists and their entries with two statements and joins them in memory, so there is no
// query per playlist. An onlyId that matches nothing gives an empty list.
QList<Playlist> LocalQueries::playlists(Connection& connection,
                                        const std::optional<QString>& onlyId) {
    // Both statements share these values, so each must have exactly one question mark when onlyId
    // is set and none otherwise.
    const std::vector<SqlValue> params =
        onlyId ? std::vector<SqlValue>{*onlyId} : std::vector<SqlValue>{};
    const auto rows = db::selectRows<db::PlaylistsTable>(
        connection, (onlyId ? "WHERE id = ? " : "") + ("ORDER BY " + rowOrder("playlists")),
        params);
    // Sorting by position alone mixes the playlists but keeps each one's order: rows (A, t1), (B,
    // t5), (A, t2) give A the list [t1, t2] and B the list [t5].
    QHash<QString, QStringList> entries;
    connection.query(onlyId ? "SELECT playlist_id, track_id FROM playlist_tracks WHERE "
                              "playlist_id = ? ORDER BY position ASC"
                            : "SELECT playlist_id, track_id FROM playlist_tracks ORDER BY "
                              "position ASC",
                     params, [&](const SQLite::Statement& s) {
                         entries[db::columnText(s, 0)].push_back(db::columnText(s, 1));
                     });
    QList<Playlist> out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const db::PlaylistRow& row : rows) {
        Playlist playlist;
        playlist.id = row.id;
        playlist.name = row.name;
        playlist.description = row.description;
        // A playlist without entries gets an empty list here.
        playlist.trackIds = entries.value(row.id);
        playlist.createdAt = dt(row.createdAt);
        playlist.updatedAt = dt(row.updatedAt);
        playlist.artwork = ArtworkRef{row.id, std::nullopt};
        playlist.linkedFolder = row.linkedFolder;
        playlist.linkedRecursive = row.linkedRecursive;
        out.push_back(std::move(playlist));
    }
    return out;
}

}  // namespace lumora
