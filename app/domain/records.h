#pragma once

#include "domain/instant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

// The picture of an album, artist or playlist: a generated one from seed unless a
// file is known.
struct ArtworkRef {
    QString seed;  // the owner's identifier
    std::optional<QString> uri;

    friend bool operator==(const ArtworkRef&, const ArtworkRef&) = default;
};

struct Album {
    QString id;
    QString title;
    QStringList albumArtistIds;
    std::optional<int> year;
    int discCount = 1;
    ArtworkRef artwork;

    friend bool operator==(const Album&, const Album&) = default;
};

struct Artist {
    QString id;
    QString name;
    ArtworkRef artwork;

    friend bool operator==(const Artist&, const Artist&) = default;
};

struct Playlist {
    QString id;
    QString name;
    std::optional<QString> description;
    QStringList trackIds;  // playlist order; an id may repeat
    Instant createdAt;
    Instant updatedAt;
    ArtworkRef artwork;
    std::optional<QString> linkedFolder;  // set for folder playlists
    bool linkedRecursive = true;

    friend bool operator==(const Playlist&, const Playlist&) = default;
};

QString toString(const ArtworkRef& artwork);
QString toString(const Album& album);
QString toString(const Artist& artist);
QString toString(const Playlist& playlist);

}  // namespace lumora
