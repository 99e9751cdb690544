/*
 * Fills a service container with the factories that the application's services are made from, and
 * works out the folders they use. A factory that needs other services fetches them from the
 * container when it runs, so it may name one that is declared further down. What is fixed by
 * position is which declaration replaces another and which one finds an entry already there.
 * Options reach the factories as copies, since they can run long after the declaring call has
 * returned.
 */
#include "app_services.h"

#include "audio/analysis/analysis_library.h"
#include "audio/analysis/analysis_providers.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/engine_providers.h"
#include "audio/loudness/loudness_providers.h"
#include "audio/media/media_providers.h"
#include "audio/meters/meter_providers.h"
#include "audio/now_playing.h"
#include "audio/player/clock.h"
#include "audio/player/listening_tracker.h"
#include "audio/player/playback_session_store.h"
#include "audio/player/track_lookup.h"
#include "audio/sleep/sleep_providers.h"
#include "core/app_lifecycle.h"
#include "core/licenses/license_registry.h"
#include "core/playback_event_log.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_services.h"
#include "core/settings/settings_state.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/local/scan/scanner_providers.h"
#include "data/lyrics/lyrics_providers.h"
#include "data/lyrics/lyrics_repository.h"
#include "data/providers/data_entries.h"
#include "data/providers/display_name_settings_entry.h"
#include "domain/repositories.h"
#include "features/artist/artist_entries.h"
#include "features/devices/devices_view_services.h"
#include "features/folders/folder_entries.h"
#include "features/full_player/full_player_opener.h"
#include "features/home/home_entries.h"
#include "features/library/library_services.h"
#include "features/listening/listening_view_services.h"
#include "features/lyrics/lyrics_options_services.h"
#include "features/lyrics/lyrics_view_services.h"
#include "features/player/player_view_services.h"
#include "features/playlist/library_flow_services.h"
#include "features/quality/quality_providers.h"
#include "features/quality/quality_entries.h"
#include "features/queue/queue_sheet.h"
#include "features/search/search_results_entry.h"
#include "features/settings/app_info.h"
#include "features/stats/stats_entries.h"
#include "l10n/language_controller.h"
#include "shell/default_track_actions.h"
#include "shell/shell_services.h"
#include "shell/shell_view_services.h"
#include "ui/control_services.h"
#include "ui/artwork/artwork_services.h"
#include "ui/context/host_links.h"
#include "ui/output_services.h"
#include "ui/theme/theme_services.h"
#include "ui/view_state_services.h"
#include "ui/window/window_effects.h"
#include "ui/track_view_services.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora {

namespace {

// Goes through appSupportDirOf, so an empty option still gives a full path in the standard folder.
// With appSupportDir set to /tmp/a, the name artwork gives /tmp/a/artwork.
QString inAppSupport(const AppServiceOptions& options, const QString& name) {
    return QDir(appSupportDirOf(options)).filePath(name);
}

// The services around the player: time, track lookup, listening records, the saved session and the
// now-playing view. Clock, TrackLookup and NowPlaying are declared under their interfaces, so
// those who ask for them do not depend on the classes made here.
void declarePlayerSupport(ServiceContainer& container, const AppServiceOptions& options) {
    container.declare<player::Clock>(
        [](ServiceContainer&) { return std::make_unique<player::SystemClock>(); });
    // The lookup reads from the catalog repository, which must be declared by the time a track is
    // first looked up, not by the time this line runs.
    container.declare<player::TrackLookup>([](ServiceContainer& c) {
        return std::make_unique<player::CatalogTrackLookup>(c.get<CatalogRepository>());
    });
    // The engine-driven player records plays only when this entry exists.
    container.declare<player::ListeningTracker>([](ServiceContainer& c) {
        // Asking for the tracker also makes the listening repository, the lookup and the clock if
        // they do not exist yet.
        return std::make_unique<player::ListeningTracker>(
            c.get<ListeningRepository>(), c.get<player::TrackLookup>(), c.get<player::Clock>());
    });
    // Two copies of the options are taken on purpose: one for the factory, and one for the path
    // function handed to the store, which may be called after the factory has returned. A
    // reference to the parameter would dangle in both.
    container.declare<player::PlaybackSessionStore>([options](ServiceContainer&) {
        return std::make_unique<player::PlaybackSessionStore>(
            [options] { return inAppSupport(options, player::PlaybackSessionStore::fileName); });
    });
    // The return type is spelled out because the body makes a PlayerNowPlaying, while the entry is
    // declared under the NowPlaying interface.
    container.declare<NowPlaying>([](ServiceContainer& c) -> std::unique_ptr<NowPlaying> {
        return std::make_unique<audio::PlayerNowPlaying>(c.get<engine::EnginePlayerController>());
    });
}

}  // namespace

// The standard folder is asked for on every call. Qt builds AppDataLocation from the organization
// and application names, so these must be set before the first call, or the files land in another
// folder.
QString appSupportDirOf(const AppServiceOptions& options) {
    return options.appSupportDir.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
               : options.appSupportDir;
}

// Takes over the store. The options are only read here, but the messenger and event log in them
// are plain pointers that factories keep, so both objects must outlive the use of the container.
void declareAppServices(ServiceContainer& container, const AppServiceOptions& options,
                        std::unique_ptr<settings::PreferenceStore> store) {
    // Worked out once and passed to the quality, loudness and meter services alike, so that all
    // three look in the same folder for the analysis library.
    const QString analysisDir = options.analysisLibraryDir.isEmpty()
                                    ? audio::AnalysisLibrary::defaultDirectory()
                                    : options.analysisLibraryDir;

    // Application sets up its lifecycle listener on this entry and passes it to the window's
    // lifecycle, so both work on the one object.
    container.declare<AppLifecycle>(
        [](ServiceContainer&) { return std::make_unique<AppLifecycle>(); });
    // Start-up binds the registry it filled before anything else; this one serves the
    // views when the container is made elsewhere.
    container.declare<LicenseRegistry>([](ServiceContainer&) {
        // The registry is filled before it is handed over, so whoever gets it first already finds
        // the extra licenses in it.
        auto registry = std::make_unique<LicenseRegistry>();
        registerExtraLicenses(*registry);
        return registry;
    });

    // Settings first: nearly everything reads them.
    settings::declareSettingsServices(container);
    // The store arrives already opened, so it is bound as a finished object and not declared with
    // a factory. After the move the parameter is empty and must not be used again.
    container.bind<settings::PreferenceStore>(std::move(store));
    declareDisplayNameSettingsEntry(container);

    // The library and its repositories.
    declareLibraryDataEntries(container);
    // Only a folder given in the options needs a database factory of its own. It captures just
    // that string, and has to come after the library's data entries to take their place.
    if (!options.appSupportDir.isEmpty()) {
        container.declare<AppDatabase>([dir = options.appSupportDir](ServiceContainer&) {
            return AppDatabase::inDirectory(dir);
        });
    }
    declareRepositoryEntries(container);

    // Analysis: after the repositories, whose quality-check version source it replaces.
    audio::declareQualityServices(container, {analysisDir});

    // Playback. The engine declares the loudness-measured counter before the loudness
    // services look for one.
    engine::EngineServiceOptions engineOptions;
    // The audio output, messenger and event log are passed on as they are, empty or null included;
    // no default is put in here.
    engineOptions.player.audioOutput = options.audioOutput;
    engineOptions.messenger = options.messenger;
    engineOptions.eventLog = options.eventLog;
    engine::declareEngineServices(container, engineOptions);
    audio::declareLoudnessServices(container, analysisDir);
    declarePlayerSupport(container, options);

    // Scanning, lyrics and the player's companions.
    ScannerEntryOptions scanner;
    // Left unset without a folder in the options. The path is given as a function with its own
    // copy of the options, so it is worked out when it is asked for.
    if (!options.appSupportDir.isEmpty())
        scanner.artworkDir = [options] { return inAppSupport(options, QStringLiteral("artwork")); };
    // Without the scanner its entries are not declared at all, so code that can do without them
    // has to ask isDeclared before it calls get.
    if (options.libraryScanner)
        declareScannerEntries(container, scanner);
    // Unlike the artwork folder, this path is worked out now and passed as a plain string.
    declareLyricsServices(container, options.appSupportDir.isEmpty()
                                         ? defaultPickedLyricsDirectory()
                                         : inAppSupport(options, QStringLiteral("lyrics")));
    audio::declareMeterServices(container, analysisDir);
    audio::declareSleepTimerServices(container);
    audio::SystemMediaOptions media;
    // The bus is handed on as a function, so setting this option opens no connection.
    media.bus = options.mediaBus;
    audio::declareSystemMediaServices(container, media);

    // The views' side: the interface language, the theme and the navigation.
    container.declare<l10n::LanguageController>([](ServiceContainer& c) {
        // The controller follows the locale setting from the moment it is made, so a changed
        // setting reaches it without a restart. Making it also makes the settings state.
        auto language = std::make_unique<l10n::LanguageController>();
        language->follow(c.get<settings::SettingsState>().notifier(settings::SettingRow::locale));
        return language;
    });
    shell::declareShellServices(container);
    ui::ThemeServicesOptions theme;
    // When this is off, the theme does not follow the desktop, which keeps pictures and view tests
    // alike on every machine.
    theme.followPortal = options.followDesktopSettings;
    ui::declareThemeServices(container, theme);
    // The shared controls: the player-state bridge over the engine-driven player.
    ui::declareControlServices(container,
                               [](ServiceContainer& c) -> player::QueueingPlayerController& {
                                   // The same entry that NowPlaying wraps, so the controls and the
                                   // now-playing view act on one player.
                                   return c.get<engine::EnginePlayerController>();
                               });
    // What the frame and the player's views share, then the frame's own entries.
    ui::declareViewStateServices(container, options.messenger);
    ui::declareOutputServices(container);
    shell::declareShellViewServices(container);
    player_views::declarePlayerViewServices(container);
    devices::declareDevicesViewServices(container);
    ui::declareWindowEffectsServices(container, options.messenger);
    container.declare<ui::HostLinks>([options](ServiceContainer&) {
        // Falls back to the process-wide log when none is given, whereas the engine options above
        // pass a null log through unchanged.
        return std::make_unique<ui::HostLinks>(ui::HostLinks{
            options.messenger,
            options.eventLog ? options.eventLog : &PlaybackEventLog::instance()});
    });
    // The track lists, names and the track menu's actions.
    ui::declareTrackViewServices(container);
    shell::declareTrackActionServices(container);
    // The library flows, and the openers of the track actions that use their sheets.
    features::declareLibraryFlowServices(container);
    lyrics::declareLyricsOptionsServices(container);
    // The lyrics screen's: its file dialog is the lyrics repository's picker.
    lyrics::declareLyricsViewServices(container);
    queue::declareQueueViewServices(container);
    listening::declareListeningViewServices(container);
    full_player::declareFullPlayerServices(container);
    // An empty cacheDir is passed on as it is; it is not replaced by a folder here.
    ui::declareArtworkServices(container, options.cacheDir);
    // The library screens.
    library::declareLibraryServices(container);
    // The collection pages' entries over the library.
    folders::declareFolderEntries(container);
    artist::declareArtistEntries(container);
    // The pages' own entries.
    home::declareHomeEntries(container);
    quality::declareQualityEntries(container);
    search::declareSearchEntries(container);
    // The version is only carried through to the settings views, and may be empty.
    settings_views::declareSettingsViewServices(container, options.appVersion);
    stats::declareStatsEntries(container);
    quality::declareQualityProviders(container);
}

}  // namespace lumora
