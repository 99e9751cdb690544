/*
 * Answers catalogue questions about tracks, albums, artists, playlists and folders from the
 * library database. The public calls hold little logic: they copy their arguments into a lambda,
 * hand it to queries_ as a job or a table watch, and the static Reads functions do the work on the
 * connection they are given. Some reads select rows by SQL, while the folder reads, search and
 * watchTracks go through the CatalogSearchIndex kept with the connection. The folder reads first
 * ask that index for its tracks and then for its folder groups, whose results are positions in
 * that same track list.
 */
#include "data/local/local_catalog_repository.h"

#include "data/local/catalog_search_index.h"
#include "data/local/db/table_ops.h"
#include "domain/folder_groups.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <memory>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

// A watched read of every row of a table whose records are the last read's own copies
// where they are equal: after a write of a few rows the new list shares every other
// record's texts with the list before, so that who compares the two (their holders and
// the views made from them, on the UI thread) meets the same texts rather than equal
// ones elsewhere in memory. Called by one watcher at a time.
template <class T>
std::function<QList<T>(Connection&)> keepingEqualRecords(QList<T> (*read)(Connection&)) {
    // The shared pointer lets a lambda with a const call operator replace the remembered list, and
    // copies of the returned function keep sharing one memory. On the first call the list is
    // empty, so the fresh records pass through as read.
    return [read, last = std::make_shared<QList<T>>()](Connection& c) {
        QList<T> fresh = read(c);
        // Positions are looked up by id, not by row number, since an inserted or deleted row
        // shifts those after it. With last holding a, b, c and fresh holding a, c, record c is
        // still found at position 2.
        QHash<QString, qsizetype> before;
        before.reserve(last->size());
        for (qsizetype i = 0; i < last->size(); ++i)
            before.insert(last->at(i).id, i);
        for (T& record : fresh) {
            // The id only finds the candidate; the whole record must be equal before the old copy
            // takes its place. After one album of 1000 is retitled, 999 records come from the last
            // list and the changed one stays as read.
            const auto at = before.constFind(record.id);
            if (at != before.cend() && last->at(*at) == record)
                record = last->at(*at);
        }
        *last = fresh;
        // The returned list and the remembered one share their storage. The next call assigns a
        // new list to last instead of writing into the old one, so a list already handed out
        // doesn't change.
        return fresh;
    };
}

}  // namespace

// ---- Reads (database worker) ----

std::optional<Track> LocalCatalogRepository::Reads::track(Connection& c, const QString& id) {
    // Uses the list read with a single id, so a track fetched alone is built by the same code as
    // one fetched through tracksByIds. An unknown id gives an empty list and so nullopt.
    const QList<Track> found = LocalQueries::tracksOrdered(c, QStringList{id});
    if (found.isEmpty())
        return std::nullopt;
    return found.front();
}

std::optional<Artist> LocalCatalogRepository::Reads::artist(Connection& c, const QString& id) {
    const auto rows = db::selectRows<db::ArtistsTable>(c, "WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    return LocalQueries::mapArtist(rows.front());
}

// The second argument narrows the general playlist read to one id; watchPlaylists calls the same
// function without it. No match becomes nullopt, which is how a watcher of one playlist learns
// that it is gone.
std::optional<Playlist> LocalCatalogRepository::Reads::playlist(Connection& c, const QString& id) {
    const QList<Playlist> found = LocalQueries::playlists(c, id);
    if (found.isEmpty())
        return std::nullopt;
    return found.front();
}

// Newest first: years 1999, NULL and 2020 come out as 2020, 1999, NULL. Albums of the same year
// fall back to ascending rowid, which keeps their order steady between reads.
QList<Album> LocalCatalogRepository::Reads::albumsOfArtist(Connection& c, const QString& artistId) {
    QList<Album> out;
    // NULL sorts last in descending order, so albums without a year come after the rest.
    for (const auto& row : db::selectRows<db::AlbumsTable>(
             c, "WHERE album_artist_id = ? ORDER BY year DESC, albums.rowid ASC", {artistId}))
        out.push_back(LocalQueries::mapAlbum(row));
    return out;
}

// Disc goes before track number, so disc 1 track 9 precedes disc 2 track 1. The rowid settles
// equal numbers. In SQLite a NULL sorts lowest, so a track without a disc number would lead the
// list here.
QList<Track> LocalCatalogRepository::Reads::tracksOfAlbum(Connection& c, const QString& albumId) {
    return LocalQueries::readTracks(
        c, "WHERE album_id = ? ORDER BY disc_no ASC, track_no ASC, tracks.rowid ASC", {albumId});
}

// Ranks by the number of rows in plays. A track never played counts 0 and stays in the result,
// behind the played ones; equal counts follow the usual row order. The IN test yields a track once
// even if several track_artists rows match it, where a join would repeat it.
QList<Track> LocalCatalogRepository::Reads::topTracksOfArtist(Connection& c,
                                                              const QString& artistId, int limit) {
    // SQLite takes a negative LIMIT as no limit at all, so without this check -1 would return
    // every track of the artist.
    if (limit <= 0)
        return {};
    // The database ranks and cuts: only the rows shown are read, not every track of an
    // artist with hundreds of albums, nor the play count of every track.
    const auto rows = db::selectRows<db::TracksTable>(
        c,
        "WHERE tracks.id IN (SELECT track_id FROM track_artists WHERE artist_id = ?) "
        "ORDER BY (SELECT COUNT(*) FROM plays WHERE plays.track_id = tracks.id) DESC, " +
            LocalQueries::rowOrder("tracks") + " LIMIT ?",
        {artistId, SqlValue(std::int64_t(limit))});
    return LocalQueries::tracksFromRows(c, rows);
}

QList<FolderNode> LocalCatalogRepository::Reads::folderChildren(
    Connection& c, const std::optional<QString>& path) {
    // The catalogue kept with the writing connection (where these reads run): its strings
    // are shared, not read again.
    CatalogSearchIndex& index = CatalogSearchIndex::of(c);
    // Asked for before the groups: folderGroups() takes no connection, so it can't read the tables
    // for itself. Keep this order in all the folder reads.
    const QList<Track> all = index.tracks(c);
    const FolderGroups& groups = index.folderGroups();
    if (path)
        return groups.childrenOf(*path);
    // Every library folder counted over the folders holding tracks.
    const auto rows = db::selectRows<db::LibraryFoldersTable>(c);
    QStringList paths;
    for (const auto& row : rows)
        paths.append(row.path);
    // The counts come back in the order of paths, which was filled in the order of rows; the loop
    // below relies on this to pair counts[i] with rows[i]. Filtering or sorting one of them alone
    // would give folders the wrong counts.
    const std::vector<int> counts = groups.countsUnder(paths);
    QList<FolderNode> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back(FolderNode{rows[i].path, rows[i].path, counts[i]});
    return out;
}

QList<Track> LocalCatalogRepository::Reads::tracksInFolder(Connection& c, const QString& path,
                                                           bool recursive) {
    // The catalogue's records themselves: a folder of the whole library copies no string.
    CatalogSearchIndex& index = CatalogSearchIndex::of(c);
    const QList<Track> all = index.tracks(c);
    // The members are positions in the track list, not ids, so they are only valid against the
    // list taken from the index just above.
    const std::vector<qsizetype> members = index.folderGroups().membersIn(path, recursive);
    QList<Track> out;
    out.reserve(static_cast<qsizetype>(members.size()));
    for (const qsizetype i : members)
        out.push_back(all[i]);
    return out;
}

// Child folders and the folder's own tracks come from one state of the index within one job. Two
// separate calls could have a write between them and disagree.
FolderContents LocalCatalogRepository::Reads::folderContents(Connection& c, const QString& path) {
    CatalogSearchIndex& index = CatalogSearchIndex::of(c);
    const QList<Track> all = index.tracks(c);
    const FolderGroups& groups = index.folderGroups();
    FolderContents out;
    out.children = groups.childrenOf(path);
    const std::vector<qsizetype> own = groups.membersIn(path, false);
    out.tracks.reserve(static_cast<qsizetype>(own.size()));
    for (const qsizetype i : own)
        out.tracks.push_back(all[i]);
    return out;
}

// Ids and total duration are gathered in one pass, so the total covers exactly the tracks listed.
FolderTrackIds LocalCatalogRepository::Reads::trackIdsBelowFolder(Connection& c,
                                                                  const QString& path) {
    CatalogSearchIndex& index = CatalogSearchIndex::of(c);
    const QList<Track> all = index.tracks(c);
    // Below a library folder lies the whole library: ids only, not the records.
    const std::vector<qsizetype> below = index.folderGroups().membersIn(path, true);
    FolderTrackIds out;
    out.ids.reserve(static_cast<qsizetype>(below.size()));
    for (const qsizetype i : below) {
        out.ids.push_back(all[i].id);
        out.duration += all[i].duration;
    }
    return out;
}

QStringList LocalCatalogRepository::searchTerms(const QString& query) {
    return foldForSearch(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Blank queries are turned away here too, because callers that use Reads directly don't pass
// through the check in the asynchronous search.
SearchResults LocalCatalogRepository::Reads::search(Connection& c, const QString& query) {
    const QStringList terms = searchTerms(query);
    if (terms.isEmpty())
        return {};
    // The terms never reach SQL: they are matched as plain substrings, so quotes, % and
    // _ are ordinary characters.
    return CatalogSearchIndex::of(c).search(c, terms);
}

QList<Track> LocalCatalogRepository::Reads::tracksSorted(Connection& c, TrackSort sort,
                                                         bool ascending) {
    // Tracks are sorted in memory, not by SQL. The artist names and album titles are loaded whole
    // into maps by id whatever the sort, so sortTracks can look them up without a query per track.
    const QList<Track> tracks = LocalQueries::allTracks(c);
    QHash<QString, QString> artistNames;
    c.query("SELECT id, name FROM artists", {}, [&](const SQLite::Statement& s) {
        artistNames.insert(db::columnText(s, 0), db::columnText(s, 1));
    });
    QHash<QString, QString> albumTitles;
    c.query("SELECT id, title FROM albums", {}, [&](const SQLite::Statement& s) {
        albumTitles.insert(db::columnText(s, 0), db::columnText(s, 1));
    });
    return sortTracks(tracks, sort, albumTitles, artistNames, ascending);
}

// The mapping gets only the row and no connection, so the list depends on the albums table alone;
// watchAlbums relies on this when it names just that table. A mapping that read other tables would
// need them added there.
QList<Album> LocalCatalogRepository::Reads::allAlbums(Connection& c) {
    QList<Album> out;
    for (const auto& row :
         db::selectRows<db::AlbumsTable>(c, "ORDER BY " + LocalQueries::rowOrder("albums")))
        out.push_back(LocalQueries::mapAlbum(row));
    return out;
}

QList<Artist> LocalCatalogRepository::Reads::allArtists(Connection& c) {
    QList<Artist> out;
    for (const auto& row :
         db::selectRows<db::ArtistsTable>(c, "ORDER BY " + LocalQueries::rowOrder("artists")))
        out.push_back(LocalQueries::mapArtist(row));
    return out;
}

// ---- Asynchronous calls ----

void LocalCatalogRepository::track(const QString& id, QObject* receiver,
                                   Reply<std::optional<Track>> done) {
    // The id is captured by value because the job runs later, when the caller's string may be
    // gone. The other calls copy their arguments for the same reason.
    queries_.run([id](Connection& c) { return Reads::track(c, id); }, receiver, std::move(done));
}

void LocalCatalogRepository::tracksByIds(const QStringList& ids, QObject* receiver,
                                         Reply<QList<Track>> done) {
    queries_.run([ids](Connection& c) { return LocalQueries::tracksOrdered(c, ids); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::album(const QString& id, QObject* receiver,
                                   Reply<std::optional<Album>> done) {
    queries_.run([id](Connection& c) { return LocalQueries::albumById(c, id); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::artist(const QString& id, QObject* receiver,
                                    Reply<std::optional<Artist>> done) {
    queries_.run([id](Connection& c) { return Reads::artist(c, id); }, receiver, std::move(done));
}

void LocalCatalogRepository::playlist(const QString& id, QObject* receiver,
                                      Reply<std::optional<Playlist>> done) {
    queries_.run([id](Connection& c) { return Reads::playlist(c, id); }, receiver, std::move(done));
}

void LocalCatalogRepository::albumsOfArtist(const QString& artistId, QObject* receiver,
                                            Reply<QList<Album>> done) {
    queries_.run([artistId](Connection& c) { return Reads::albumsOfArtist(c, artistId); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::tracksOfAlbum(const QString& albumId, QObject* receiver,
                                           Reply<QList<Track>> done) {
    queries_.run([albumId](Connection& c) { return Reads::tracksOfAlbum(c, albumId); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::topTracksOfArtist(const QString& artistId, int limit,
                                               QObject* receiver, Reply<QList<Track>> done) {
    // A limit of zero or less still goes through a job, and its empty list arrives like any other
    // reply.
    queries_.run(
        [artistId, limit](Connection& c) { return Reads::topTracksOfArtist(c, artistId, limit); },
        receiver, std::move(done));
}

void LocalCatalogRepository::folderChildren(const std::optional<QString>& path, QObject* receiver,
                                            Reply<QList<FolderNode>> done) {
    queries_.run([path](Connection& c) { return Reads::folderChildren(c, path); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::folderContents(const QString& path, QObject* receiver,
                                            Reply<FolderContents> done) {
    queries_.run([path](Connection& c) { return Reads::folderContents(c, path); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::trackIdsBelowFolder(const QString& path, QObject* receiver,
                                                 Reply<FolderTrackIds> done) {
    queries_.run([path](Connection& c) { return Reads::trackIdsBelowFolder(c, path); }, receiver,
                 std::move(done));
}

void LocalCatalogRepository::tracksInFolder(const QString& path, bool recursive, QObject* receiver,
                                            Reply<QList<Track>> done) {
    // With recursive set this picks the same tracks as trackIdsBelowFolder but returns whole
    // records; prefer that call where ids and the total duration are enough.
    queries_.run(
        [path, recursive](Connection& c) { return Reads::tracksInFolder(c, path, recursive); },
        receiver, std::move(done));
}

void LocalCatalogRepository::search(const QString& query, QObject* receiver,
                                    Reply<SearchResults> done) {
    if (searchTerms(query).isEmpty()) {
        // Nothing to look for: answer without a database job.
        if (!receiver)
            return;
        // The pointer turns null when the receiver is destroyed, so the queued reply doesn't call
        // into an object that no longer exists.
        QPointer<QObject> target(receiver);
        // Queued even when the caller is on the receiver's thread, so done isn't called from
        // inside search() and a blank query replies asynchronously, as a real one does.
        QMetaObject::invokeMethod(
            receiver,
            [target, done = std::move(done)]() {
                if (target)
                    done(SearchResults{});
            },
            Qt::QueuedConnection);
        return;
    }
    // done is moved from only in the branch above, which returns, so it is still whole here. The
    // job gets the raw query, and Reads::search splits it into terms again.
    queries_.run([query](Connection& c) { return Reads::search(c, query); }, receiver,
                 std::move(done));
}

Subscription LocalCatalogRepository::watchTracks(QObject* receiver, StreamSink<TrackList> sink) {
    // Must run on the writing connection: that is where the folder reads find their index, so both
    // use one set of records instead of building a second on another connection.
    return queries_.watch<TrackList>(
        {"tracks", "track_artists"},
        [](Connection& c) { return CatalogSearchIndex::of(c).trackList(c); }, receiver,
        std::move(sink), db::WatchOn::writeConnection);
}

Subscription LocalCatalogRepository::watchTracksSorted(TrackSort sort, bool ascending,
                                                       QObject* receiver,
                                                       StreamSink<QList<Track>> sink) {
    // Artists and albums are watched as well, because renaming either can move tracks in the
    // sorted list without any track row changing.
    return queries_.watch<QList<Track>>(
        {"tracks", "track_artists", "artists", "albums"},
        [sort, ascending](Connection& c) { return Reads::tracksSorted(c, sort, ascending); },
        receiver, std::move(sink));
}

Subscription LocalCatalogRepository::watchAlbums(QObject* receiver, StreamSink<QList<Album>> sink) {
    // Each subscription gets its own keeper with its own last list, as a keeper may serve only one
    // watcher at a time. That list stays in memory for as long as the watch holds the function.
    return queries_.watch<QList<Album>>({"albums"}, keepingEqualRecords(&Reads::allAlbums),
                                        receiver, std::move(sink));
}

Subscription LocalCatalogRepository::watchArtists(QObject* receiver,
                                                  StreamSink<QList<Artist>> sink) {
    return queries_.watch<QList<Artist>>({"artists"}, keepingEqualRecords(&Reads::allArtists),
                                         receiver, std::move(sink));
}

Subscription LocalCatalogRepository::watchPlaylists(QObject* receiver,
                                                    StreamSink<QList<Playlist>> sink) {
    // Adding or removing a track may touch only playlist_tracks, so watching playlists alone could
    // miss it.
    return queries_.watch<QList<Playlist>>(
        {"playlists", "playlist_tracks"}, [](Connection& c) { return LocalQueries::playlists(c); },
        receiver, std::move(sink));
}

Subscription LocalCatalogRepository::watchPlaylist(const QString& id, QObject* receiver,
                                                   StreamSink<std::optional<Playlist>> sink) {
    // Tables are watched, not single rows, so a write to another playlist can also cause this read
    // to run again.
    return queries_.watch<std::optional<Playlist>>(
        {"playlists", "playlist_tracks"}, [id](Connection& c) { return Reads::playlist(c, id); },
        receiver, std::move(sink));
}

}  // namespace lumora
