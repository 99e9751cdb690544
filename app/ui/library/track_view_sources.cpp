/*
 * Collects the holders, repositories and controller that track views read, and resolves a track's
 * artists and picture from the library maps. from() takes addresses out of the container and its
 * failure callback keeps a reference to it, so the container must outlive each TrackViewSources
 * made here. The two lookups work only on the maps passed in.
 */
#include "ui/library/track_view_sources.h"

#include "audio/engine/engine_player_controller.h"
#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "data/providers/display_name_settings_entry.h"
#include "ui/player/current_track_info.h"
#include "ui/sheets/notices.h"
#include "ui/theme/theme.h"

#include <QThread>

#include <algorithm>

namespace lumora::ui {

ThemeColorsEntry::ThemeColorsEntry(Theme& theme) : holder_(theme.colors()) {
    QObject::connect(&theme, &Theme::colorsChanged, &context_,
                     [this, &theme] { holder_.set(theme.colors()); });
}

TrackCompareThreads::TrackCompareThreads() {
    // Leaves a core for other work: 8 ideal threads give 7, while 1 gives 0, which max raises to
    // 1.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    pool_.setExpiryTimeout(5000);
}

TrackViewSources TrackViewSources::from(ServiceContainer& container) {
    TrackViewSources s;
    s.tracks = &container.get<TracksByIdEntry>().holder();
    // From the same entry as tracks, so the recorded changes belong to that very map.
    s.trackChanges = &container.get<TracksByIdEntry>().changes();
    s.artists = &container.get<ArtistsByIdEntry>().holder();
    s.albums = &container.get<AlbumsByIdEntry>().holder();
    s.overrides = &container.get<NameOverridesEntry>().holder();
    s.names = &container.get<DisplayNameSettingsEntry>().holder();
    s.colors = &container.get<ThemeColorsEntry>().holder();
    // The one optional source: undeclared, current stays null and readers must check for it.
    if (container.isDeclared<CurrentTrackInfoEntry>())
        s.current = &container.get<CurrentTrackInfoEntry>().holder();
    s.player = &container.get<engine::EnginePlayerController>();
    s.playlists = &container.get<PlaylistRepository>();
    s.playlistWriteFailed = [&container] { showFailedWrite(container, "notices.playlistFailed"); };
    s.compareThreads = &container.get<TrackCompareThreads>().pool();
    return s;
}

QList<Artist> artistsOf(const Track& track, const ArtistMap& artists) {
    QList<Artist> out;
    out.reserve(track.artistIds.size());
    for (const QString& id : track.artistIds) {
        // With b unknown, ids a, b, c give a, c, so positions need not match artistIds.
        const auto it = artists.constFind(id);
        if (it != artists.cend())
            out << *it;
    }
    return out;
}

ArtworkRef trackArtwork(const Track& track, const AlbumMap& albums, const ArtistMap& artists) {
    const auto album = albums.constFind(track.albumId);
    // A known album decides, even when its artwork has no uri.
    if (album != albums.cend())
        return album->artwork;
    for (const QString& id : track.artistIds) {
        const auto artist = artists.constFind(id);
        if (artist != artists.cend())
            return artist->artwork;
    }
    return {QStringLiteral("unknown"), std::nullopt};
}

}  // namespace lumora::ui
