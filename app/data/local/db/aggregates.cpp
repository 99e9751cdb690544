/*
 * Fills the columns of albums and artists that are derived from tracks, leaving the choice of an
 * album's values to SQL and the choice of an artist's cover to a pass in memory. The album step
 * writes the year and artwork_path that the artist step then reads, so after tracks change it has
 * to run first. Both work through the caller's Connection and keep no state between calls.
 */
#include "data/local/db/aggregates.h"

#include "data/local/db/table_ops.h"

#include <QHash>

namespace lumora::db {

namespace {

// The most frequent year wins and a tie goes to the earlier one: 1999, 1999, 2004, 2004 gives
// 1999. Without a dated track the year becomes NULL, while disc_count falls back to 1. The text
// ends without a WHERE so that a chunk can append its own.
const std::string kAlbumAggregates =
    "UPDATE albums SET year = (SELECT t.year FROM tracks t WHERE t.album_id = albums.id AND "
    "t.year IS NOT NULL GROUP BY t.year ORDER BY COUNT(*) DESC, t.year ASC LIMIT 1), "
    "disc_count = COALESCE((SELECT MAX(t.disc_no) FROM tracks t WHERE t.album_id = albums.id), "
    "1), artwork_path = (SELECT t.artwork_path FROM tracks t WHERE t.album_id = albums.id AND "
    "t.artwork_path IS NOT NULL ORDER BY t.disc_no, t.track_no, t.rowid LIMIT 1)";

// An artist qualifies through a track or as album artist; UNION drops the row that comes up both
// ways.
const std::string kArtistCandidates =
    "SELECT artist_id, year, art, rid FROM (SELECT ta.artist_id AS artist_id, a.year AS year, "
    "a.artwork_path AS art, a.rowid AS rid FROM track_artists ta JOIN tracks t ON t.id = "
    "ta.track_id JOIN albums a ON a.id = t.album_id WHERE a.artwork_path IS NOT NULL UNION "
    "SELECT a.album_artist_id, a.year, a.artwork_path, a.rowid FROM albums a WHERE "
    "a.album_artist_id IS NOT NULL AND a.artwork_path IS NOT NULL)";

struct Candidate {
    // Stands for an unknown year, so that a dated album wins over an undated one.
    std::int64_t year = -1;
    std::int64_t rowid = 0;
    QString art;
};

}  // namespace

void recomputeAlbumAggregates(Connection& connection, const std::optional<QStringList>& albumIds) {
    if (!albumIds) {
        // Over every album at once (the upgrade).
        connection.execute(kAlbumAggregates);
        return;
    }
    const QStringList& ids = *albumIds;
    // 900 ids run as 400, 400 and 100, so the placeholders are counted anew for each chunk.
    for (qsizetype start = 0; start < ids.size();
         start += static_cast<qsizetype>(kAlbumAggregateChunk)) {
        const qsizetype end =
            std::min(ids.size(), start + static_cast<qsizetype>(kAlbumAggregateChunk));
        std::vector<SqlValue> params;
        params.reserve(static_cast<std::size_t>(end - start));
        for (qsizetype i = start; i < end; ++i)
            params.emplace_back(ids[i]);
        connection.execute(kAlbumAggregates + " WHERE id IN (" + placeholders(params.size()) + ")",
                           params);
    }
}

void recomputeArtistArtwork(Connection& connection) {
    QHash<QString, Candidate> chosen;
    connection.query(kArtistCandidates, {}, [&](const SQLite::Statement& row) {
        const QString artistId = columnText(row, 0);
        Candidate candidate;
        candidate.year = row.isColumnNull(1) ? -1 : row.getColumn(1).getInt64();
        candidate.art = columnText(row, 2);
        candidate.rowid = row.getColumn(3).getInt64();
        // Rows come in no set order, so each is compared with the best so far: (2001, rowid 9),
        // (2010, 3), (2010, 7) ends with the last.
        auto it = chosen.find(artistId);
        if (it == chosen.end()) {
            chosen.insert(artistId, candidate);
        } else if (candidate.year > it->year ||
                   (candidate.year == it->year && candidate.rowid > it->rowid)) {
            *it = candidate;
        }
    });

    struct Stored {
        QString id;
        std::optional<QString> art;
    };
    // Read in full before the updates begin, so no row is changed while the same table is being
    // stepped through.
    std::vector<Stored> artists;
    connection.query("SELECT id, artwork_path FROM artists", {}, [&](const SQLite::Statement& row) {
        Stored stored{columnText(row, 0), std::nullopt};
        if (!row.isColumnNull(1))
            stored.art = columnText(row, 1);
        artists.push_back(std::move(stored));
    });

    connection.transaction([&] {
        for (const Stored& artist : artists) {
            // An artist without a candidate gets nullopt, which clears a cover left from earlier.
            const auto it = chosen.constFind(artist.id);
            const std::optional<QString> next =
                it == chosen.constEnd() ? std::nullopt : std::optional<QString>(it->art);
            if (next == artist.art)
                continue;
            ArtistsCompanion change;
            change.artworkPath = next;
            updateRows<ArtistsTable>(connection, change, "id = ?", {artist.id});
        }
    });
}

}  // namespace lumora::db
