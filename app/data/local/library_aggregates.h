#pragma once

#include "data/local/db/aggregates.h"
#include "data/local/db/app_database.h"
#include "domain/async.h"

namespace lumora {

// The scanner's way to refresh the album and artist columns derived from tracks after a
// scan that changed something: albums first, then artist covers chosen from them.
class LibraryAggregates {
public:
    explicit LibraryAggregates(AppDatabase& database) : database_(&database) {}

    // Of the given albums, or of every album when albumIds is absent.
    void recomputeAlbumAggregates(std::optional<QStringList> albumIds, QObject* receiver,
                                  Reply<void> done) {
        database_->run(
            [ids = std::move(albumIds)](db::Connection& c) { db::recomputeAlbumAggregates(c, ids); },
            receiver, std::move(done));
    }

    void recomputeArtistArtwork(QObject* receiver, Reply<void> done) {
        database_->run([](db::Connection& c) { db::recomputeArtistArtwork(c); }, receiver,
                       std::move(done));
    }

private:
    AppDatabase* database_;
};

}  // namespace lumora
