/*
 * Records plays and likes and answers questions about recent ones, each call being a database job
 * whose reply goes to the receiver. A play is inserted first, and setListened later writes the
 * listened time into the row with the given id; resumablePlay looks only at the newest row. The
 * recent lists first select ids in the wanted order and then load the records in that same order.
 * Likes are kept in order by a rising seq number, which the watch also follows.
 */
#include "data/local/repositories/local_listening_repository.h"

#include "data/local/db/table_ops.h"

namespace lumora {

using db::Connection;
using db::SqlValue;

// Replies with no value, and writes nothing, when the track is not in the library.
void LocalListeningRepository::recordPlay(const QString& trackId, QObject* receiver,
                                          Reply<std::optional<qint64>> done) {
    // The job gets its own copy, clock included, so it does not depend on this object while it
    // runs. The time is read inside the job, so it is the moment of the insert rather than of the
    // call.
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

// Replaces the stored time and does not add to it, so the caller passes the total for this play.
// An id that matches no row changes nothing.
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

// Only the very last play of any track can be resumed. If another track was played since, the
// reply is empty, however recent the earlier play was.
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
                    // A play whose listened time was never written has no place to resume from.
                    if (db::columnText(s, 1) != trackId || s.getColumn(3).isNull())
                        return;
                    const std::int64_t age = queries.nowMs() - s.getColumn(2).getInt64();
                    // The limit itself still passes: with a maxAge of 1800000 ms, an age of
                    // 1800000 is accepted and 1800001 is not.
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
            // Each track appears once, placed by its newest play: plays 1:A, 2:B, 3:A give A, then
            // B. Tracks no longer in the library are filtered before LIMIT, so they do not use up
            // places.
            QStringList ids;
            c.query(
                "SELECT track_id FROM plays WHERE track_id IN (SELECT id FROM tracks) "
                "GROUP BY track_id ORDER BY MAX(id) DESC LIMIT ?",
                {SqlValue(std::int64_t(limit))},
                [&](const SQLite::Statement& s) { ids.push_back(db::columnText(s, 0)); });
            // tracksOrdered keeps the order of ids; a plain IN query would lose it.
            return LocalQueries::tracksOrdered(c, ids);
        },
        receiver, std::move(done));
}

void LocalListeningRepository::recentlyAddedAlbums(int limit, QObject* receiver,
                                                   Reply<QList<Album>> done) {
    queries_.run(
        [limit](Connection& c) {
            // An album is as recent as its newest track, so one added track brings an old album to
            // the front. Equal times are settled by the lowest rowid, which keeps the order
            // steady.
            QStringList ids;
            c.query(
                "SELECT album_id FROM tracks GROUP BY album_id "
                "ORDER BY MAX(added_at) DESC, MIN(rowid) LIMIT ?",
                {SqlValue(std::int64_t(limit))},
                [&](const SQLite::Statement& s) { ids.push_back(db::columnText(s, 0)); });
            QList<Album> albums;
            for (const QString& id : ids) {
                // An album id without an album row is passed over, so the list can be shorter than
                // limit.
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
            // Delete, read of the highest seq and insert form one transaction, so a like is never
            // left half switched.
            c.transaction([&] {
                // The number of deleted rows tells whether the track was liked, which saves a
                // separate look-up.
                const int removed = db::deleteRows<db::LikesTable>(c, "track_id = ?", {trackId});
                if (removed > 0)
                    return;
                // The new like goes last: with seq 1, 2 and 5 present it gets 6, and in an empty
                // table it gets 1. Removing a like and setting it again therefore moves the track
                // to the end.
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

// The query depends on the likes table alone, so that is the one table named; a query reading more
// tables would have to name those too.
Subscription LocalListeningRepository::watchLikedTrackIds(QObject* receiver,
                                                          StreamSink<QStringList> sink) {
    return queries_.watch<QStringList>(
        {"likes"}, [](Connection& c) { return likedTrackIdsInOrder(c); }, receiver,
        std::move(sink));
}

}  // namespace lumora
