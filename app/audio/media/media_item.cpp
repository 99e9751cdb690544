/*
 * Assembles a media item from a chain of catalogue lookups, in which each reply starts the next
 * request. A shared Lookup carries the half-built item along the chain. Only a failed track lookup
 * is passed on as an error; an album or artist that cannot be read just leaves its part out.
 */
#include "media_item.h"

#include "audio/engine/location_uri.h"
#include "domain/repositories.h"

#include <QPointer>

#include <memory>

namespace lumora::audio {

namespace {

// Kept alive by the callbacks that capture it. The receiver is a QPointer, so later requests get
// null instead of a dangling pointer once it is gone.
struct Lookup {
    CatalogRepository& catalog;
    QPointer<QObject> receiver;
    Reply<std::optional<MediaItem>> done;
    Track track;
    MediaItem item;
    QStringList names;
    qsizetype nextArtist = 0;
};

// Asks for one artist at a time, so the names keep the order of artistIds. If the second of two
// artists is missing, the first name stands alone; with no names the field stays empty.
void nextArtist(const std::shared_ptr<Lookup>& l) {
    if (l->nextArtist >= l->track.artistIds.size()) {
        if (!l->names.isEmpty())
            l->item.artist = l->names.join(QStringLiteral(", "));
        l->done(std::optional<MediaItem>(l->item));
        return;
    }
    const QString id = l->track.artistIds.at(l->nextArtist++);
    l->catalog.artist(id, l->receiver, [l](Result<std::optional<Artist>> artist) {
        if (artist.ok() && *artist)
            l->names << (*artist)->name;
        nextArtist(l);
    });
}

}  // namespace

// The returned source refers to the catalogue, which must outlive it and the lookups it has
// started.
MediaItemSource catalogMediaItemSource(CatalogRepository& catalog) {
    return [&catalog](const QString& trackId, QObject* receiver,
                      Reply<std::optional<MediaItem>> done) {
        auto l =
            std::make_shared<Lookup>(Lookup{catalog, receiver, std::move(done), {}, {}, {}, 0});
        catalog.track(trackId, receiver, [l](Result<std::optional<Track>> track) {
            if (!track.ok()) {
                l->done(track.error());
                return;
            }
            if (!*track) {
                l->done(std::optional<MediaItem>());
                return;
            }
            l->track = **track;
            l->item.trackId = l->track.id;
            l->item.title = l->track.title;
            // A stored duration of zero or less counts as unknown and is left out.
            if (l->track.duration > std::chrono::milliseconds(0))
                l->item.duration = l->track.duration;
            l->catalog.album(
                l->track.albumId, l->receiver, [l](Result<std::optional<Album>> album) {
                    if (album.ok() && *album) {
                        l->item.album = (*album)->title;
                        if ((*album)->artwork.uri)
                            l->item.artwork = engine::locationToUri(*(*album)->artwork.uri);
                    }
                    nextArtist(l);
                });
        });
    };
}

}  // namespace lumora::audio
