#pragma once

#include "domain/async.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace lumora {
class CatalogRepository;
}

namespace lumora::audio {

// What the system media controls show for the current track.
struct MediaItem {
    QString trackId;
    QString title;
    std::optional<QString> album;
    std::optional<QString> artist;  // the track's artists joined with ", "
    std::optional<std::chrono::milliseconds> duration;
    std::optional<QUrl> artwork;

    friend bool operator==(const MediaItem&, const MediaItem&) = default;
};

// Looks up the media item of a track; none when the track does not exist.
using MediaItemSource = std::function<void(const QString& trackId, QObject* receiver,
                                           Reply<std::optional<MediaItem>> done)>;

// Builds items from the catalogue: the track, then its album, then each artist in turn.
MediaItemSource catalogMediaItemSource(CatalogRepository& catalog);

}  // namespace lumora::audio
