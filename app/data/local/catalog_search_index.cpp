#include "data/local/catalog_search_index.h"

#include "data/local/db/table_ops.h"
#include "data/local/local_queries.h"

#include <QHash>

#include <algorithm>

namespace lumora {

using db::Connection;

namespace {

// Reloads section from its tables when they may have changed since it was read. The
// stamp is taken before reading, so a change that lands during the read only causes
// one more reload.
template <class Section, class Load>
void refreshSection(Connection& c, Section& section, const std::vector<std::string>& tables,
                    Load load) {
    const Connection::ChangeStamp stamp = c.changeStamp(tables);
    if (section.loaded && section.stamp == stamp && stamp.otherCommits >= 0)
        return;
    section.loaded = false;
    section.texts.clear();
    section.records.clear();
    load(section);
    section.stamp = stamp;
    section.loaded = true;
}

template <class Record>
QList<Record> matching(const std::vector<QString>& texts, const QList<Record>& records,
                       const QStringList& terms) {
    QList<Record> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        const bool all = std::all_of(terms.begin(), terms.end(), [&](const QString& term) {
            return text.contains(term, Qt::CaseSensitive);
        });
        if (all)
            out.push_back(records[static_cast<qsizetype>(i)]);
    }
    return out;
}

}  // namespace

void CatalogSearchIndex::refresh(Connection& c) {
    refreshSection(c, tracks_, {"tracks", "track_artists"}, [&c](Section<Track>& section) {
        std::size_t count = 0;
        c.query("SELECT count(*) FROM tracks", {}, [&](const SQLite::Statement& s) {
            count = static_cast<std::size_t>(s.getColumn(0).getInt64());
        });
        section.texts.reserve(count);
        section.records = LocalQueries::readTracks(
            c, "ORDER BY " + LocalQueries::rowOrder("tracks"), {}, count,
            [&](const db::TrackRow& row) { section.texts.push_back(row.searchText); });
    });
    refreshSection(c, albums_, {"albums"}, [&c](Section<Album>& section) {
        for (const db::AlbumRow& row :
             db::selectRows<db::AlbumsTable>(c, "ORDER BY " + LocalQueries::rowOrder("albums"))) {
            section.texts.push_back(row.searchText);
            section.records.push_back(LocalQueries::mapAlbum(row));
        }
    });
    refreshSection(c, artists_, {"artists"}, [&c](Section<Artist>& section) {
        for (const db::ArtistRow& row : db::selectRows<db::ArtistsTable>(
                 c, "ORDER BY " + LocalQueries::rowOrder("artists"))) {
            section.texts.push_back(row.searchText);
            section.records.push_back(LocalQueries::mapArtist(row));
        }
    });
    refreshSection(
        c, playlists_, {"playlists", "playlist_tracks"}, [&c](Section<Playlist>& section) {
            // Paired by id: each read sees the file as it is when it runs.
            QHash<QString, QString> texts;
            c.query("SELECT id, search_text FROM playlists", {}, [&](const SQLite::Statement& s) {
                texts.insert(db::columnText(s, 0), db::columnText(s, 1));
            });
            section.records = LocalQueries::playlists(c);
            for (const Playlist& playlist : section.records)
                section.texts.push_back(texts.value(playlist.id));
        });
}

SearchResults CatalogSearchIndex::search(Connection& c, const QStringList& terms) {
    refresh(c);
    SearchResults results;
    results.tracks = matching(tracks_.texts, tracks_.records, terms);
    results.albums = matching(albums_.texts, albums_.records, terms);
    results.artists = matching(artists_.texts, artists_.records, terms);
    results.playlists = matching(playlists_.texts, playlists_.records, terms);
    return results;
}

}  // namespace lumora
