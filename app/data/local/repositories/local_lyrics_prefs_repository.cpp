/*
 * Reads and writes the lyrics offset and picked path of a track as one value. Each setter queues a
 * job that loads the current preferences, changes its own field and writes the whole value back
 * inside a transaction. The static read and write do the table work and leave the transaction to
 * their caller.
 */
#include "data/local/repositories/local_lyrics_prefs_repository.h"

#include "data/local/db/table_ops.h"

namespace lumora {

using db::Connection;

// A track without a row yields default preferences, so callers cannot tell it from one that was
// never changed. A NULL path stays absent.
TrackLyricsPrefs LocalLyricsPrefsRepository::read(Connection& c, const QString& trackId) {
    TrackLyricsPrefs prefs;
    c.query("SELECT offset_ms, picked_path FROM lyrics_prefs WHERE track_id = ?", {trackId},
            [&](const SQLite::Statement& s) {
                prefs.offsetMs = s.getColumn(0).getInt();
                if (!s.getColumn(1).isNull())
                    prefs.pickedPath = db::columnText(s, 1);
            });
    return prefs;
}

void LocalLyricsPrefsRepository::write(Connection& c, const QString& trackId,
                                       const TrackLyricsPrefs& prefs, std::int64_t nowMs) {
    // Going back to the defaults removes the row: clearing the picked path of a track whose offset
    // is already at its default ends here.
    if (prefs == TrackLyricsPrefs{}) {
        db::deleteRows<db::LyricsPrefsTable>(c, "track_id = ?", {trackId});
        return;
    }
    auto row = db::LyricsPrefsCompanion::insert(trackId, nowMs);
    row.offsetMs = std::int64_t(prefs.offsetMs);
    row.pickedPath = prefs.pickedPath;
    db::upsertRow<db::LyricsPrefsTable>(c, row);
}

void LocalLyricsPrefsRepository::get(const QString& trackId, QObject* receiver,
                                     Reply<TrackLyricsPrefs> done) {
    queries_.run([trackId](Connection& c) { return read(c, trackId); }, receiver, std::move(done));
}

void LocalLyricsPrefsRepository::setOffsetMs(const QString& trackId, int offsetMs,
                                             QObject* receiver, Reply<void> done) {
    const LocalQueries& queries = queries_;
    // The capture copies the queries object although the local name is a reference, so the job
    // does not depend on the repository still existing. The timestamp is therefore taken when the
    // job runs.
    queries_.run(
        [trackId, offsetMs, queries](Connection& c) {
            c.transaction([&] {
                // The row is written whole, so the other field has to be loaded first or it would
                // fall back to its default.
                TrackLyricsPrefs prefs = read(c, trackId);
                prefs.offsetMs = offsetMs;
                write(c, trackId, prefs, queries.nowMs());
            });
        },
        receiver, std::move(done));
}

void LocalLyricsPrefsRepository::setPickedPath(const QString& trackId,
                                               const std::optional<QString>& path,
                                               QObject* receiver, Reply<void> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [trackId, path, queries](Connection& c) {
            // Same read, change and write as for the offset, which keeps the stored offset intact.
            c.transaction([&] {
                TrackLyricsPrefs prefs = read(c, trackId);
                prefs.pickedPath = path;
                write(c, trackId, prefs, queries.nowMs());
            });
        },
        receiver, std::move(done));
}

}  // namespace lumora
