/*
 * Opens or plays a library entry picked by a kind string and an id; a kind that matches no branch
 * does nothing. For liked songs, playlists and artists, play() takes the ids from entries in the
 * service container and hands them to the player with a play context. An album takes a longer path
 * through playAlbum(), which asks the catalog for the tracks and starts the player from the
 * callback.
 */
#include "features/library/library_entry_actions.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

#include <algorithm>

namespace lumora::library {

using player::PlayContext;
using player::PlayContextType;

QStringList artistTrackIds(const QList<Track>& tracks, const QString& artistId) {
    QStringList ids;
    for (const Track& track : tracks) {
        if (track.artistIds.contains(artistId))
            ids.append(track.id);
    }
    return ids;
}

void playAlbum(CatalogRepository& catalog, player::QueueingPlayerController& player,
               const Album& album, QObject* receiver) {
    // The callback can run after this function has returned, so it holds the player through a
    // QPointer, which turns null if the player is destroyed, and keeps its own copy of the album.
    QPointer<player::QueueingPlayerController> target(&player);
    catalog.tracksOfAlbum(album.id, receiver, [target, album](Result<QList<Track>> result) {
        // The error case leaves first, so value() is read only from a result that is ok.
        if (!result.ok()) {
            appLogger().warning(QStringLiteral("Could not read the album"), result.error().message);
            return;
        }
        if (!target || result.value().isEmpty())
            return;
        QStringList ids;
        for (const Track& track : result.value())
            ids.append(track.id);
        target->playTracks(ids, PlayContext{PlayContextType::Album, album.id, album.title}, 0);
    });
}

LibraryEntryActions::LibraryEntryActions(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(services) {}

LibraryEntryActions* LibraryEntryActions::create(QQmlEngine* engine, QJSEngine*) {
    return ui::AppContext::singleton<LibraryEntryActions>(engine, "LibraryEntryActions");
}

void LibraryEntryActions::open(const QString& kind, const QString& id) {
    auto& navigation = services_.get<shell::TypedNavigation>();
    if (kind == QLatin1String("liked"))
        navigation.openLiked();
    else if (kind == QLatin1String("playlist"))
        navigation.openPlaylist(id);
    else if (kind == QLatin1String("album"))
        navigation.openAlbum(id);
    else if (kind == QLatin1String("artist"))
        navigation.openArtist(id);
}

// The title serves only as the label of an artist's context; playlists and albums use their stored
// names, and the liked songs a localised text.
void LibraryEntryActions::play(const QString& kind, const QString& id, const QString& title) {
    player::QueueingPlayerController& player = services_.get<engine::EnginePlayerController>();
    if (kind == QLatin1String("liked")) {
        QStringList ids = services_.get<LikedTrackIdsEntry>().ordered();
        // ordered() lists the oldest like first, and playback starts at index 0, so the ids are
        // turned round: a, b, c becomes c, b, a.
        std::reverse(ids.begin(), ids.end());
        if (ids.isEmpty())
            return;
        const QString label = services_.get<l10n::LanguageController>().localizations().text(
            "shell.library.favorites");
        player.playTracks(ids, PlayContext{PlayContextType::Liked, std::nullopt, label}, 0);
    } else if (kind == QLatin1String("playlist")) {
        for (const Playlist& playlist : services_.get<PlaylistsEntry>().value()) {
            if (playlist.id != id)
                continue;
            if (!playlist.trackIds.isEmpty())
                player.playTracks(
                    playlist.trackIds,
                    PlayContext{PlayContextType::Playlist, playlist.id, playlist.name}, 0);
            // The search ends at the matching playlist even when it has no tracks to play.
            return;
        }
    } else if (kind == QLatin1String("album")) {
        const auto& albums = services_.get<AlbumsByIdEntry>().value();
        const auto it = albums.constFind(id);
        // An id the album map does not hold plays nothing, and no request goes to the catalog.
        if (it != albums.constEnd())
            playAlbum(services_.get<CatalogRepository>(), player, *it, this);
    } else if (kind == QLatin1String("artist")) {
        const QStringList ids = artistTrackIds(services_.get<TracksEntry>().value(), id);
        if (!ids.isEmpty())
            player.playTracks(ids, PlayContext{PlayContextType::Artist, id, title}, 0);
    }
}

}  // namespace lumora::library
