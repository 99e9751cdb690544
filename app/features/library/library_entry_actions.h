#pragma once

// Opening and playing a library entry (QML: the singleton `LibraryEntryActions`):
//   LibraryEntryActions.open(entryKind, entryId)
//   LibraryEntryActions.play(entryKind, entryId, entryTitle)
// The liked songs newest like first (context liked, "Favorites"); a playlist in its order;
// an album by disc, track and stored order (playAlbum); an artist's tracks in library
// order. Each plays from the first track and returns at once; nothing to play, nothing
// happens.

#include "domain/records.h"
#include "domain/track.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QJSEngine;
class QQmlEngine;

namespace lumora {
class ServiceContainer;
class CatalogRepository;
}  // namespace lumora
namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::library {

// The identifiers of tracks whose artists include artistId, in the tracks' order.
QStringList artistTrackIds(const QList<Track>& tracks, const QString& artistId);

// Reads the album's tracks and, when there is at least one, plays them with the album's
// context (its id, its stored title as label).
void playAlbum(CatalogRepository& catalog, player::QueueingPlayerController& player,
               const Album& album, QObject* receiver);

class LibraryEntryActions final : public QObject {
    Q_OBJECT

public:
    explicit LibraryEntryActions(ServiceContainer& services, QObject* parent = nullptr);
    static LibraryEntryActions* create(QQmlEngine* engine, QJSEngine*);

    // kind: "liked", "playlist", "album", "artist". Opens the entry's page under the
    // current tab.
    Q_INVOKABLE void open(const QString& kind, const QString& id);
    Q_INVOKABLE void play(const QString& kind, const QString& id, const QString& title);

private:
    ServiceContainer& services_;
};

}  // namespace lumora::library
