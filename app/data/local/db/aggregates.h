#pragma once

#include "data/local/db/connection.h"

#include <QStringList>

#include <optional>

namespace lumora::db {

// The album columns derived from their tracks (year, disc count, cover) and each
// artist's cover. Both run on the database worker.

// Rewrites year, disc_count and artwork_path of the given albums (in chunks of 400),
// or of every album when albumIds is absent. An empty list runs nothing.
void recomputeAlbumAggregates(Connection& connection,
                              const std::optional<QStringList>& albumIds = std::nullopt);

// Gives every artist the cover of its newest album with a cover (ties: the album stored
// last), or NULL; writes only artists whose cover changes, in one transaction.
void recomputeArtistArtwork(Connection& connection);

inline constexpr std::size_t kAlbumAggregateChunk = 400;

}  // namespace lumora::db
