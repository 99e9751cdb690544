#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>

namespace lumora {

class MethodMessenger;
class PlaybackEventLog;
class ServiceContainer;

namespace settings {
class PreferenceStore;
}

// Where the services keep their files and what they talk to. Start-up takes the
// defaults; the QML harness, the screenshots and tests point them at temporary folders,
// a null audio output and a private bus.
struct AppServiceOptions {
    // The per-user application-support folder (database, artwork, picked lyrics, the
    // playback session); empty: the standard one.
    QString appSupportDir;
    // The per-user cache folder (artwork thumbnails); empty: the standard one.
    QString cacheDir;
    // Where the analysis library lies; empty: beside app.so.
    QString analysisLibraryDir;
    // libmpv's audio output driver ("null" in tests); empty: libmpv's choice.
    QString audioOutput;
    // The host's method channels; none when no host answers.
    MethodMessenger* messenger = nullptr;
    // Where the player's diagnostic lines go; none keeps them out of any log.
    PlaybackEventLog* eventLog = nullptr;
    // The bus the media controls register on; empty: the session bus.
    std::function<QDBusConnection()> mediaBus;
    // Follow the desktop's colour scheme, animation switch and text size; off: light,
    // animated, text at 1.0 (pictures and view tests look the same everywhere).
    bool followDesktopSettings = true;
    // The program's version as the about page shows it; empty: unknown.
    QString appVersion;
    // Off: no library scanner nor its entries, as where the platform cannot scan; the
    // views then leave out what needs one.
    bool libraryScanner = true;
};

// Declares every service of the application in one place, and binds the opened
// preference store. Nothing is created here; entries are made on first use.
//
// The order matters where a later declaration replaces an earlier one or reads whether
// one exists: the repositories come before the quality services (which put the
// analyzer behind the quality repository's version), the engine before the loudness
// services (both declare the loudness-measured counter; the loudness side only when
// nobody has).
void declareAppServices(ServiceContainer& container, const AppServiceOptions& options,
                        std::unique_ptr<settings::PreferenceStore> store);

// The folder the playback session file lies in for these options.
QString appSupportDirOf(const AppServiceOptions& options);

}  // namespace lumora
