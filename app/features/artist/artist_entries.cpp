/*
 * Derives per-artist data from two shared sources. Track ids are filtered from the current track
 * list at construction and filtered again when its holder reports a new one; albums and top tracks
 * are asynchronous reads that the entry families build per id and pass on to the catalog. The
 * catalog and the tracks entry are held by reference, so both must outlive these entries.
 */
#include "features/artist/artist_entries.h"

#include "core/service_container.h"

namespace lumora::artist {

QStringList trackIdsOfArtist(const QList<Track>& tracks, const QString& artistId) {
    QStringList ids;
    for (const Track& track : tracks)
        if (track.artistIds.contains(artistId))
            ids.append(track.id);
    return ids;
}

// The initial filter reads artistId_, not the parameter, which has been moved from by then. This
// relies on artistId_ being declared before holder_.
ArtistTrackIds::ArtistTrackIds(TracksEntry& tracks, QString artistId)
    : artistId_(std::move(artistId)), holder_(trackIdsOfArtist(tracks.value(), artistId_)) {
    tracks.holder().listen(&context_, [this](const QList<Track>& list) {
        holder_.set(trackIdsOfArtist(list, artistId_));
    });
}

ArtistEntries::ArtistEntries(CatalogRepository& catalog, TracksEntry& tracks)
    : tracks_(tracks),
      albums_(QStringLiteral("artistAlbumsProvider"),
              [&catalog](const QString& id) {
                  return std::make_shared<AsyncEntry<QList<Album>>>(
                      [&catalog, id](QObject* receiver, Reply<QList<Album>> done) {
                          // id is captured by value because the fetch can run after the factory's
                          // argument is gone.
                          catalog.albumsOfArtist(id, receiver, std::move(done));
                      });
              }),
      topTracks_(QStringLiteral("artistTopTracksProvider"), [&catalog](const QString& id) {
          return std::make_shared<AsyncEntry<QList<Track>>>(
              [&catalog, id](QObject* receiver, Reply<QList<Track>> done) {
                  catalog.topTracksOfArtist(id, kTopTracks, receiver, std::move(done));
              });
      }) {}

ArtistEntries::~ArtistEntries() = default;

ArtistTrackIds& ArtistEntries::trackIds(const QString& artistId) {
    // An unknown id inserts a null slot, filled just below. The object lives on the heap, so the
    // returned reference survives a rehash.
    auto& slot = trackIds_[artistId];
    if (!slot)
        slot = std::make_shared<ArtistTrackIds>(tracks_, artistId);
    return *slot;
}

std::shared_ptr<AsyncEntry<QList<Album>>> ArtistEntries::albums(const QString& artistId) {
    return albums_.read(artistId);
}

std::shared_ptr<AsyncEntry<QList<Track>>> ArtistEntries::topTracks(const QString& artistId) {
    return topTracks_.read(artistId);
}

std::shared_ptr<AsyncEntry<QList<Track>>> ArtistEntries::topTracksAnew(const QString& artistId) {
    return topTracks_.readAnew(artistId);
}

void declareArtistEntries(ServiceContainer& container) {
    container.declare<ArtistEntries>([](ServiceContainer& c) {
        return std::make_unique<ArtistEntries>(c.get<CatalogRepository>(), c.get<TracksEntry>());
    });
}

}  // namespace lumora::artist
