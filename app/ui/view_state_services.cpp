#include "ui/view_state_services.h"

#include "audio/player/clock.h"
#include "audio/player/listening_tracker.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/lyrics/lyrics_providers.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "domain/repositories.h"
#include "ui/context/current_location.h"
#include "ui/library/layout_prefs_view.h"
#include "ui/library/library_entries.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/player/current_track_info.h"
#include "ui/player/listening_mode.h"
#include "ui/player/player_state_bridge.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/library_damage_notice.h"
#include "ui/sheets/notices.h"

namespace lumora::ui {

void declareViewStateServices(ServiceContainer& container, MethodMessenger* messenger) {
    using settings::LayoutPrefsController;

    container.declare<CurrentLocation>(
        [](ServiceContainer&) { return std::make_unique<CurrentLocation>(); });

    container.declare<TabletPanelOpen>(
        [](ServiceContainer&) { return std::make_unique<TabletPanelOpen>(); });
    container.declare<RightPanelAutoHidden>([](ServiceContainer& c) {
        return std::make_unique<RightPanelAutoHidden>(c.get<CurrentLocation>());
    });
    container.declare<RightPanelControl>([](ServiceContainer& c) {
        return std::make_unique<RightPanelControl>(c.get<LayoutPrefsController>(),
                                                   c.get<TabletPanelOpen>(),
                                                   c.get<RightPanelAutoHidden>());
    });

    container.declare<WindowFullscreen>([messenger](ServiceContainer&) {
        return std::make_unique<WindowFullscreen>(channelFullscreenSetter(messenger));
    });
    container.declare<ListeningModeControl>([](ServiceContainer& c) {
        return std::make_unique<ListeningModeControl>(c.get<LayoutPrefsController>(),
                                                      c.get<WindowFullscreen>());
    });

    container.declare<CurrentTrackInfoEntry>([](ServiceContainer& c) {
        return std::make_unique<CurrentTrackInfoEntry>(
            c.get<PlayerStateBridge>(), c.get<TracksByIdEntry>().holder(),
            c.get<ArtistsByIdEntry>().holder(), c.get<AlbumsByIdEntry>().holder());
    });
    container.declare<CurrentTrackView>([](ServiceContainer& c) {
        return std::make_unique<CurrentTrackView>(c.get<CurrentTrackInfoEntry>());
    });

    container.declare<CurrentLyricsOrNull>([](ServiceContainer& c) {
        return std::make_unique<CurrentLyricsOrNull>(c.get<CurrentLyrics>());
    });

    container.declare<LibraryRecentTracksEntry>([](ServiceContainer& c) {
        return std::make_unique<LibraryRecentTracksEntry>(
            c.get<ListeningRepository>(), c.isDeclared<player::ListeningTracker>()
                                              ? &c.get<player::ListeningTracker>().playsWritten()
                                              : nullptr);
    });
    container.declare<LibraryEntriesEntry>([](ServiceContainer& c) {
        return std::make_unique<LibraryEntriesEntry>(
            c.get<LayoutPrefsController>(), c.get<TracksEntry>(), c.get<TracksByIdEntry>(),
            c.get<AlbumsEntry>(), c.get<AlbumsByIdEntry>(), c.get<ArtistsEntry>(),
            c.get<ArtistsByIdEntry>(), c.get<PlaylistsEntry>(), c.get<LikedTrackIdsEntry>(),
            c.get<LibraryRecentTracksEntry>());
    });
    container.declare<LayoutPrefsView>([](ServiceContainer& c) {
        return std::make_unique<LayoutPrefsView>(c.get<LayoutPrefsController>());
    });

    container.declare<Notices>(
        [](ServiceContainer& c) { return std::make_unique<Notices>(c.get<player::Clock>()); });
    container.declare<LibraryDamageNotice>([](ServiceContainer& c) {
        return std::make_unique<LibraryDamageNotice>(c.get<AppDatabase>().damage().holder(),
                                                     c.get<l10n::LanguageController>());
    });
}

}  // namespace lumora::ui
