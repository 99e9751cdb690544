#pragma once

#include "data/local/local_queries.h"
#include "data/lyrics/lyrics_prefs_repository.h"

namespace lumora {

// The per-track lyrics preferences in the library database. A track whose preferences
// are both at their defaults has no row.
class LocalLyricsPrefsRepository final : public LyricsPrefsRepository {
public:
    explicit LocalLyricsPrefsRepository(LocalQueries queries) : queries_(std::move(queries)) {}

    void get(const QString& trackId, QObject* receiver, Reply<TrackLyricsPrefs> done) override;
    // Each setter reads and writes in one job and one transaction, so interleaved calls
    // for the same track never undo each other's field.
    void setOffsetMs(const QString& trackId, int offsetMs, QObject* receiver,
                     Reply<void> done) override;
    void setPickedPath(const QString& trackId, const std::optional<QString>& path,
                       QObject* receiver, Reply<void> done) override;

    static TrackLyricsPrefs read(db::Connection& c, const QString& trackId);
    static void write(db::Connection& c, const QString& trackId, const TrackLyricsPrefs& prefs,
                      std::int64_t nowMs);

private:
    LocalQueries queries_;
};

}  // namespace lumora
