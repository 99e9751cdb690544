#pragma once

// The artist page's and the artist cards' entries, keyed by artist id: the ids of the
// tracks crediting the artist (followed with every new track list, kept while the
// container lives), and two one-shot reads released when no one holds them: the albums
// whose album artist the artist is, and its five most played tracks.

#include "core/value_holder.h"
#include "data/providers/data_entries.h"
#include "domain/records.h"
#include "domain/repositories.h"
#include "domain/track.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

namespace lumora::artist {

// The ids of the tracks in tracks whose artists include artistId, in list order.
QStringList trackIdsOfArtist(const QList<Track>& tracks, const QString& artistId);

class ArtistTrackIds final {
public:
    ArtistTrackIds(TracksEntry& tracks, QString artistId);
    ArtistTrackIds(const ArtistTrackIds&) = delete;
    ArtistTrackIds& operator=(const ArtistTrackIds&) = delete;

    ValueHolder<QStringList>& holder() noexcept { return holder_; }
    const QStringList& value() const noexcept { return holder_.value(); }

private:
    QObject context_;
    QString artistId_;
    ValueHolder<QStringList> holder_;
};

class ArtistEntries final {
public:
    static constexpr int kTopTracks = 5;

    ArtistEntries(CatalogRepository& catalog, TracksEntry& tracks);
    ArtistEntries(const ArtistEntries&) = delete;
    ArtistEntries& operator=(const ArtistEntries&) = delete;
    ~ArtistEntries();

    // artistTrackIdsProvider: made on first read, kept until the container goes.
    ArtistTrackIds& trackIds(const QString& artistId);
    // artistAlbumsProvider: newest year first, undated last, then storage order.
    std::shared_ptr<AsyncEntry<QList<Album>>> albums(const QString& artistId);
    // artistTopTracksProvider: most played first, ties in storage order.
    std::shared_ptr<AsyncEntry<QList<Track>>> topTracks(const QString& artistId);
    // The same read again, for a reader that knows the tracks changed; later reads share it.
    std::shared_ptr<AsyncEntry<QList<Track>>> topTracksAnew(const QString& artistId);

private:
    TracksEntry& tracks_;
    QHash<QString, std::shared_ptr<ArtistTrackIds>> trackIds_;
    EntryFamily<AsyncEntry<QList<Album>>> albums_;
    EntryFamily<AsyncEntry<QList<Track>>> topTracks_;
};

void declareArtistEntries(ServiceContainer& container);

}  // namespace lumora::artist
