#include "data/local/repositories/local_lyrics_prefs_repository.h"

namespace lumora {

using db::Connection;
using db::SqlValue;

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
    if (prefs == TrackLyricsPrefs{}) {
        c.execute("DELETE FROM lyrics_prefs WHERE track_id = ?", {trackId});
        return;
    }
    c.execute(
        "INSERT INTO lyrics_prefs (track_id, offset_ms, picked_path, updated_at) "
        "VALUES (?, ?, ?, ?) ON CONFLICT (track_id) DO UPDATE SET "
        "offset_ms = excluded.offset_ms, picked_path = excluded.picked_path, "
        "updated_at = excluded.updated_at",
        {trackId, SqlValue(std::int64_t(prefs.offsetMs)), db::toSqlValue(prefs.pickedPath),
         SqlValue(nowMs)});
}

void LocalLyricsPrefsRepository::get(const QString& trackId, QObject* receiver,
                                     Reply<TrackLyricsPrefs> done) {
    queries_.run([trackId](Connection& c) { return read(c, trackId); }, receiver, std::move(done));
}

void LocalLyricsPrefsRepository::setOffsetMs(const QString& trackId, int offsetMs,
                                             QObject* receiver, Reply<void> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [trackId, offsetMs, queries](Connection& c) {
            c.transaction([&] {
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
            c.transaction([&] {
                TrackLyricsPrefs prefs = read(c, trackId);
                prefs.pickedPath = path;
                write(c, trackId, prefs, queries.nowMs());
            });
        },
        receiver, std::move(done));
}

}  // namespace lumora
