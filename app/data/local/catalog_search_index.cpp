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

template <class Record, class Texts>
QList<Record> matching(const Texts& texts, const QList<Record>& records,
                       const std::vector<std::string>& terms) {
    QList<Record> out;
    for (const std::size_t i : texts.matching(terms))
        out.push_back(records[static_cast<qsizetype>(i)]);
    return out;
}

std::string_view utf8(const QString& text, QByteArray& storage) {
    storage = text.toUtf8();
    return {storage.constData(), static_cast<std::size_t>(storage.size())};
}

}  // namespace

void CatalogSearchIndex::Texts::clear() noexcept {
    buffer_.clear();
    ends_.clear();
}

void CatalogSearchIndex::Texts::reserve(std::size_t entries) {
    ends_.reserve(entries);
}

void CatalogSearchIndex::Texts::append(std::string_view text) {
    buffer_.append(text);
    ends_.push_back(buffer_.size());
}

std::vector<std::size_t> CatalogSearchIndex::Texts::matching(
    const std::vector<std::string>& terms) const {
    std::vector<std::size_t> out;
    if (terms.empty() || ends_.empty())
        return out;
    // Look for the longest term through the whole buffer (the fewest, fastest hits), then
    // test the others only in the entries it hits. A hit that runs past the end of its
    // entry is not one.
    const auto anchor =
        std::max_element(terms.begin(), terms.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::string_view all(buffer_);
    std::size_t entry = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = all.find(*anchor, from);
        if (hit == std::string_view::npos)
            break;
        while (ends_[entry] <= hit)
            ++entry;
        const std::size_t begin = entry == 0 ? 0 : ends_[entry - 1];
        const std::size_t end = ends_[entry];
        if (hit + anchor->size() > end) {
            from = hit + 1;
            continue;
        }
        const std::string_view text = all.substr(begin, end - begin);
        const bool holdsAll = std::all_of(terms.begin(), terms.end(), [&](const std::string& term) {
            return text.find(term) != std::string_view::npos;
        });
        if (holdsAll)
            out.push_back(entry);
        from = end;
        if (++entry == ends_.size())
            break;
    }
    return out;
}

void CatalogSearchIndex::refresh(Connection& c) {
    refreshSection(c, tracks_, {"tracks", "track_artists"}, [&c](Section<Track>& section) {
        std::size_t count = 0;
        c.query("SELECT count(*) FROM tracks", {}, [&](const SQLite::Statement& s) {
            count = static_cast<std::size_t>(s.getColumn(0).getInt64());
        });
        section.texts.reserve(count);
        section.records =
            LocalQueries::readTracks(c, "ORDER BY " + LocalQueries::rowOrder("tracks"), {}, count,
                                     [&](const db::TrackRow& row) {
                                         QByteArray bytes;
                                         section.texts.append(utf8(row.searchText, bytes));
                                     });
    });
    refreshSection(c, albums_, {"albums"}, [&c](Section<Album>& section) {
        for (const db::AlbumRow& row :
             db::selectRows<db::AlbumsTable>(c, "ORDER BY " + LocalQueries::rowOrder("albums"))) {
            QByteArray bytes;
            section.texts.append(utf8(row.searchText, bytes));
            section.records.push_back(LocalQueries::mapAlbum(row));
        }
    });
    refreshSection(c, artists_, {"artists"}, [&c](Section<Artist>& section) {
        for (const db::ArtistRow& row :
             db::selectRows<db::ArtistsTable>(c, "ORDER BY " + LocalQueries::rowOrder("artists"))) {
            QByteArray bytes;
            section.texts.append(utf8(row.searchText, bytes));
            section.records.push_back(LocalQueries::mapArtist(row));
        }
    });
    refreshSection(
        c, playlists_, {"playlists", "playlist_tracks"}, [&c](Section<Playlist>& section) {
            // Paired by id: each read sees the file as it is when it runs.
            QHash<QString, QByteArray> texts;
            c.query("SELECT id, search_text FROM playlists", {}, [&](const SQLite::Statement& s) {
                const SQLite::Column text = s.getColumn(1);
                texts.insert(db::columnText(s, 0),
                             QByteArray(static_cast<const char*>(text.getBlob()), text.getBytes()));
            });
            section.records = LocalQueries::playlists(c);
            for (const Playlist& playlist : section.records) {
                const QByteArray text = texts.value(playlist.id);
                section.texts.append(std::string_view(text.constData(), text.size()));
            }
        });
}

SearchResults CatalogSearchIndex::search(Connection& c, const QStringList& queryTerms) {
    refresh(c);
    // Compared as UTF-8, the form in which SQL binds and stores them: a byte match of
    // valid UTF-8 is a character match.
    std::vector<std::string> terms;
    terms.reserve(static_cast<std::size_t>(queryTerms.size()));
    for (const QString& term : queryTerms)
        terms.push_back(term.toStdString());
    SearchResults results;
    results.tracks = matching(tracks_.texts, tracks_.records, terms);
    results.albums = matching(albums_.texts, albums_.records, terms);
    results.artists = matching(artists_.texts, artists_.records, terms);
    results.playlists = matching(playlists_.texts, playlists_.records, terms);
    return results;
}

}  // namespace lumora
