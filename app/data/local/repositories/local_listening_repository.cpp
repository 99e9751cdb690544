#include "data/local/repositories/local_listening_repository.h"

#include "data/local/db/table_ops.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

// The albums whose newest track is newest, limit of them; of albums whose newest tracks
// were added at the same time, the one whose first track came first. Read from the newest
// track down, only until the albums at the limit's time are all known: a few hundred rows
// of a large library, where ranking every album would read every track.
QStringList newestAlbumIds(Connection& c, int limit) {
    struct Found {
        QString id;
        std::int64_t newest = 0;
        std::int64_t firstRow = 0;
    };
    std::vector<Found> found;
    if (limit <= 0)
        return {};
    {
        QSet<QString> seen;
        std::optional<std::int64_t> lastTime;
        auto rows = c.prepare("SELECT album_id, added_at FROM tracks ORDER BY added_at DESC");
        while (rows->executeStep()) {
            const std::int64_t added = rows->getColumn(1).getInt64();
            if (lastTime && added < *lastTime)
                break;
            QString id = db::columnText(*rows, 0);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            found.push_back({std::move(id), added, 0});
            if (found.size() == static_cast<std::size_t>(limit))
                lastTime = added;
        }
    }
    for (Found& album : found) {
        c.query("SELECT MIN(rowid) FROM tracks WHERE album_id = ?", {album.id},
                [&](const SQLite::Statement& s) { album.firstRow = s.getColumn(0).getInt64(); });
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.newest != b.newest ? a.newest > b.newest : a.firstRow < b.firstRow;
    });
    QStringList ids;
    for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(limit); ++i)
        ids.push_back(found[i].id);
    return ids;
}

}  // namespace

void LocalListeningRepository::recordPlay(const QString& trackId, QObject* receiver,
                                          Reply<std::optional<qint64>> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [trackId, queries](Connection& c) -> std::optional<qint64> {
            bool known = false;
            c.query("SELECT 1 FROM tracks WHERE id = ?", {trackId},
                    [&](const SQLite::Statement&) { known = true; });
            if (!known)
                return std::nullopt;
            return db::insertRow<db::PlaysTable>(
                c, db::PlaysCompanion::insert(trackId, std::int64_t(queries.nowMs())));
        },
        receiver, std::move(done));
}

void LocalListeningRepository::setListened(qint64 playId, std::chrono::milliseconds listened,
                                           QObject* receiver, Reply<void> done) {
    const std::int64_t ms = listened.count();
    queries_.run(
        [playId, ms](Connection& c) {
            db::PlaysCompanion change;
            change.listenedMs = std::optional<std::int64_t>(ms);
            db::updateRows<db::PlaysTable>(c, change, "id = ?", {SqlValue(std::int64_t(playId))});
        },
        receiver, std::move(done));
}

void LocalListeningRepository::resumablePlay(const QString& trackId,
                                             std::chrono::milliseconds maxAge, QObject* receiver,
                                             Reply<std::optional<ResumablePlay>> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [trackId, maxAge, queries](Connection& c) -> std::optional<ResumablePlay> {
            std::optional<ResumablePlay> found;
            c.query(
                "SELECT id, track_id, played_at, listened_ms FROM plays "
                "ORDER BY id DESC LIMIT 1",
                {}, [&](const SQLite::Statement& s) {
                    if (db::columnText(s, 1) != trackId || s.getColumn(3).isNull())
                        return;
                    const std::int64_t age = queries.nowMs() - s.getColumn(2).getInt64();
                    if (age > maxAge.count())
                        return;
                    found = ResumablePlay{s.getColumn(0).getInt64(),
                                          std::chrono::milliseconds(s.getColumn(3).getInt64())};
                });
            return found;
        },
        receiver, std::move(done));
}

void LocalListeningRepository::recentlyPlayedTracks(int limit, QObject* receiver,
                                                    Reply<QList<Track>> done) {
    queries_.run(
        [limit](Connection& c) {
            QStringList ids;
            c.query(
                "SELECT track_id FROM plays WHERE track_id IN (SELECT id FROM tracks) "
                "GROUP BY track_id ORDER BY MAX(id) DESC LIMIT ?",
                {SqlValue(std::int64_t(limit))},
                [&](const SQLite::Statement& s) { ids.push_back(db::columnText(s, 0)); });
            return LocalQueries::tracksOrdered(c, ids);
        },
        receiver, std::move(done));
}

void LocalListeningRepository::recentlyAddedAlbums(int limit, QObject* receiver,
                                                   Reply<QList<Album>> done) {
    queries_.run(
        [limit](Connection& c) {
            QList<Album> albums;
            for (const QString& id : newestAlbumIds(c, limit)) {
                if (auto album = LocalQueries::albumById(c, id))
                    albums.push_back(std::move(*album));
            }
            return albums;
        },
        receiver, std::move(done));
}

void LocalListeningRepository::toggleLike(const QString& trackId, QObject* receiver,
                                          Reply<void> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [trackId, queries](Connection& c) {
            c.transaction([&] {
                const int removed = db::deleteRows<db::LikesTable>(c, "track_id = ?", {trackId});
                if (removed > 0)
                    return;
                std::int64_t highest = 0;
                c.query("SELECT COALESCE(MAX(seq), 0) AS m FROM likes", {},
                        [&](const SQLite::Statement& s) { highest = s.getColumn(0).getInt64(); });
                db::insertRow<db::LikesTable>(
                    c, db::LikesCompanion::insert(trackId, std::int64_t(queries.nowMs()),
                                                  highest + 1));
            });
        },
        receiver, std::move(done));
}

QStringList LocalListeningRepository::likedTrackIdsInOrder(Connection& c) {
    QStringList ids;
    c.query("SELECT track_id FROM likes ORDER BY seq ASC", {},
            [&](const SQLite::Statement& s) { ids.push_back(db::columnText(s, 0)); });
    return ids;
}

Subscription LocalListeningRepository::watchLikedTrackIds(QObject* receiver,
                                                          StreamSink<QStringList> sink) {
    return queries_.watch<QStringList>(
        {"likes"}, [](Connection& c) { return likedTrackIdsInOrder(c); }, receiver,
        std::move(sink));
}

}  // namespace lumora
