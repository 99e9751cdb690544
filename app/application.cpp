/*
 * Ties the services to the window and to the start and end of the program. Attaching the window
 * puts library work off until a frame has been shown; starting playback sets up the media
 * controls, the event log and the saved session, then reports damaged files. Changes of lifecycle
 * state arrive in onLifecycle and are passed on to the log, the persistor and the listening
 * tracker. Detaching happens once, waits for pending writes, and sets a flag that also stops a
 * late restore callback.
 */
#include "application.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/media/media_providers.h"
#include "audio/player/clock.h"
#include "audio/player/listening_tracker.h"
#include "audio/player/playback_session_persistor.h"
#include "audio/player/playback_session_store.h"
#include "audio/player/track_lookup.h"
#include "core/app_lifecycle.h"
#include "core/app_logger.h"
#include "core/async_result.h"
#include "core/playback_event_log.h"
#include "core/settings/preference_store.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/scanner_providers.h"
#include "shell/window_lifecycle.h"
#include "ui/sheets/notices.h"

#include <QQuickWindow>

#include <exception>

namespace lumora {

Application::Application(MethodMessenger* messenger, QObject* parent)
    : QObject(parent), messenger_(messenger) {}

// The order matters. detach needs the services alive to wait for their writes, and the window
// lifecycle and the persistor were built on objects from the container, so they go before it
// releases everything.
Application::~Application() {
    detach();
    windowLifecycle_.reset();
    persistor_.reset();
    services_.releaseAll();
}

void Application::attachWindow(QQuickWindow& window) {
    auto& lifecycle = services_.get<AppLifecycle>();
    windowLifecycle_ = std::make_unique<shell::WindowLifecycle>(window, lifecycle);

    // The first frame is on screen before the library is read, rescanned and watched.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(
        &window, &QQuickWindow::frameSwapped, this,
        [this, first] {
            // The lambda needs its own connection, which exists only after connect returns, hence
            // the shared pointer. Disconnecting keeps later frames from queuing this work again.
            // The connection is queued because Qt can emit frameSwapped from the render thread.
            disconnect(*first);
            if (services_.isDeclared<AppDatabase>())
                services_.get<AppDatabase>().releaseWatches();
            // The entry is fetched inside the guard, so a failure to make it is handled like a
            // failure of the call itself.
            detail::guardUncaught([this] { services_.get<LibraryAutoUpdateEntry>().frameRendered(); });
        },
        Qt::QueuedConnection);
}

void Application::startPlaybackServices() {
    // The state passed in is ignored; onLifecycle reads the current one from the service.
    services_.get<AppLifecycle>().holder().listen(this, [this](AppLifecycleState) { onLifecycle(); });
    detail::guardUncaught([this] { audio::initSystemMedia(services_); });

    PlaybackEventLog& log = PlaybackEventLog::instance();
    log.observeLifecycle();
    log.add(QStringLiteral("app"), QStringLiteral("start"));
    log.init();

    startSessionPersistence();

    // The settings were read at start-up and the session just now: a damaged one of
    // either is told once, its copy already kept beside it.
    ui::SettingsFound settingsFound = ui::SettingsFound::sound;
    // Without a declared store the result stays sound, and nothing is reported about the settings.
    if (services_.isDeclared<settings::PreferenceStore>()) {
        const auto& store = services_.get<settings::PreferenceStore>();
        if (store.foundDamaged())
            settingsFound = store.keptSomeOfDamaged() ? ui::SettingsFound::partlyRead
                                                      : ui::SettingsFound::unread;
    }
    const bool sessionDamaged = services_.isDeclared<player::PlaybackSessionStore>() &&
                                services_.get<player::PlaybackSessionStore>().foundDamaged();
    detail::guardUncaught(
        [&] { ui::noticeDamagedFiles(services_, settingsFound, sessionDamaged); });
}

void Application::startSessionPersistence() {
    try {
        // Stays empty when no database is declared. Otherwise it holds a plain pointer to the
        // container's database, which is valid because the persistor is destroyed before the
        // services are released.
        std::function<bool()> libraryDamaged;
        if (services_.isDeclared<AppDatabase>()) {
            AppDatabase* library = &services_.get<AppDatabase>();
            libraryDamaged = [library] { return library->damage().reported(); };
        }
        persistor_ = std::make_unique<player::PlaybackSessionPersistor>(
            services_.get<engine::EnginePlayerController>(),
            services_.get<player::PlaybackSessionStore>(), services_.get<player::TrackLookup>(),
            services_.get<player::Clock>(), std::move(libraryDamaged));
        // Persisting starts only once restore has reported back, whatever its result. That can be
        // after detach or after a failed start, so both are checked first.
        persistor_->restore([this](bool) {
            if (detached_ || !persistor_)
                return;
            // Needs its own handler: if the callback runs after this method has returned, the
            // outer catch can no longer see the exception.
            try {
                persistor_->start();
            } catch (const std::exception& e) {
                appLogger().warning(QStringLiteral("Playback session persistence unavailable"),
                                    QString::fromUtf8(e.what()));
            }
        });
    } catch (const std::exception& e) {
        // A null persistor_ is a valid state that onLifecycle and the restore callback test for,
        // so playback goes on without a saved session.
        persistor_.reset();
        appLogger().warning(QStringLiteral("Playback session persistence unavailable"),
                            QString::fromUtf8(e.what()));
    }
}

void Application::onLifecycle() {
    const AppLifecycleState state = services_.get<AppLifecycle>().state();
    detail::guardUncaught([&] { PlaybackEventLog::instance().didChangeAppLifecycleState(state); });
    if (persistor_)
        detail::guardUncaught([&] { persistor_->didChangeAppLifecycleState(state); });
    // peek may give null, and then there is no tracker to tell.
    if (auto* tracker = services_.peek<player::ListeningTracker>())
        detail::guardUncaught([&] { tracker->didChangeAppLifecycleState(state); });
}

void Application::detach() {
    if (detached_)
        return;
    // Set before the work below, so a nested call returns at once.
    detached_ = true;
    // With a window, its lifecycle object does the detaching; without one, the state is set
    // directly, provided the service is there.
    if (windowLifecycle_)
        windowLifecycle_->detach();
    else if (auto* lifecycle = services_.peek<AppLifecycle>())
        lifecycle->set(AppLifecycleState::Detached);
    if (auto* tracker = services_.peek<player::ListeningTracker>())
        tracker->dispose();
    // The waits come last, so that writes begun by the lifecycle change or by disposing of the
    // tracker are waited for too.
    if (auto* store = services_.peek<player::PlaybackSessionStore>())
        store->waitForIdle();
    PlaybackEventLog::instance().waitForWrites();
}

}  // namespace lumora
