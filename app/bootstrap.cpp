#include "bootstrap.h"

#include "application.h"
#include "audio/engine/mpv_runtime.h"
#include "core/app_logger.h"
#include "core/licenses/license_registry.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "data/local/db/app_database.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <exception>

namespace lumora {

namespace {

constexpr char kRootView[] = "qrc:/Lumora/Main.qml";

// Everything the views' engine reports goes to the application log, not to Qt's own
// output, where nobody running the program would look.
void routeViewErrors(QQmlEngine& engine) {
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            appLogger().error(QStringLiteral("Error in the views"), error.toString());
    });
}

void initMediaEngine(const BootstrapOptions& options) {
    try {
        if (options.initMediaEngine) {
            options.initMediaEngine();
            return;
        }
        if (Result<void> ready = engine::initMpvRuntime(); !ready)
            appLogger().error(QStringLiteral("Media engine initialisation failed"),
                              ready.error().message);
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Media engine initialisation failed"),
                          QString::fromUtf8(e.what()));
    } catch (...) {
        appLogger().error(QStringLiteral("Media engine initialisation failed"));
    }
}

// The user's settings file, or, when it cannot be opened, settings kept in memory for
// this run: the file is then left exactly as it was.
std::unique_ptr<settings::PreferenceStore> openSettings(const BootstrapOptions& options) {
    const QString file = !options.settingsFile.isEmpty() ? options.settingsFile
                         : !options.services.appSupportDir.isEmpty()
                             ? QDir(options.services.appSupportDir).filePath(QStringLiteral("settings.json"))
                             : settings::settingsFilePath();
    auto opened = settings::createSettingsStorage(file);
    if (opened)
        return std::move(opened).value();
    appLogger().error(QStringLiteral("Settings unavailable; changes last until the program ends"),
                      opened.error().message);
    return std::make_unique<settings::MemoryPreferenceStore>(
        settings::settingsAllowList(settings::defaultSettingsRegistry()));
}

}  // namespace

int bootstrap(QQmlApplicationEngine& engine, MethodMessenger* messenger, BootstrapOptions options) {
    // The style must be chosen before any view loads; a harness may have chosen it.
    if (QQuickStyle::name() != QLatin1String("Material"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    routeViewErrors(engine);

    auto licenses = std::make_unique<LicenseRegistry>();
    registerExtraLicenses(*licenses);

    initMediaEngine(options);

    std::unique_ptr<settings::PreferenceStore> store = openSettings(options);
    ui::loadAppFonts();

    // Parented to the engine: the services outlive every view and go down with it.
    auto* app = new Application(messenger, &engine);
    ServiceContainer& services = app->services();
    if (!options.services.messenger)
        options.services.messenger = messenger;
    declareAppServices(services, options.services, std::move(store));
    services.bind<LicenseRegistry>(std::move(licenses));
    // Reading a large library beside the first frame would delay it; the views show their
    // loading state until the library arrives. The application lets the reads go once the
    // frame is drawn.
    AppDatabase* library =
        services.isDeclared<AppDatabase>() ? &services.get<AppDatabase>() : nullptr;
    if (library)
        library->holdWatches();

    ui::AppContext::attach(engine, services);
    engine.load(QUrl(QString::fromLatin1(kRootView)));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        appLogger().error(QStringLiteral("Could not create the root view"));
        return 1;
    }
    app->attachWindow(*window);
    // Counted from here, not from before the views loaded: a slow load must not use it up.
    if (library) {
        QTimer::singleShot(options.libraryWaitsForTheFirstFrame, app,
                           [library] { library->releaseWatches(); });
    }

    QTimer::singleShot(0, app, [app] { app->startPlaybackServices(); });
    return 0;
}

}  // namespace lumora
