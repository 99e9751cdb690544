/*
 * Answers the player's two catalogue questions by querying the repository and cutting the returned
 * tracks down to ids or a duration. A repository error goes to the caller unchanged.
 */
#include "audio/player/track_lookup.h"

#include "domain/repositories.h"

namespace lumora::player {

void CatalogTrackLookup::existingTrackIds(const QStringList& trackIds, QObject* receiver,
                                          Reply<QSet<QString>> done) {
    catalog_.tracksByIds(trackIds, receiver, [done = std::move(done)](Result<QList<Track>> r) {
        if (!r) {
            done(r.error());
            return;
        }
        // Ids the catalogue did not return are simply absent, and repeated ids collapse into one.
        QSet<QString> ids;
        for (const Track& track : *r)
            ids.insert(track.id);
        done(std::move(ids));
    });
}

void CatalogTrackLookup::trackDuration(const QString& trackId, QObject* receiver,
                                       Reply<std::optional<std::chrono::milliseconds>> done) {
    catalog_.track(trackId, receiver, [done = std::move(done)](Result<std::optional<Track>> r) {
        if (!r) {
            done(r.error());
            return;
        }
        // A missing track is a successful reply holding nullopt, distinct from the error above.
        done(*r ? std::optional<std::chrono::milliseconds>((*r)->duration) : std::nullopt);
    });
}

}  // namespace lumora::player
