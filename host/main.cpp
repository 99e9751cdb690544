// The lumora program: creates the main window and runs the application library in it.

#include "app_icon.h"
#include "app_library.h"
#include "audio_device_channel.h"
#include "host_channels.h"
#include "host_window.h"
#include "lumora/desktop_settings.h"
#include "single_instance.h"
#include "title_bar_theme.h"
#include "window_effects_channel.h"
#include "window_geometry.h"

#include <QDBusConnection>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr char kTitle[] = "Lumora";

void report(const QString& text) {
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(text));
}

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString placementFile() {
    return QDir(dataFolder()).filePath(QString::fromLatin1(lumora::host::kPlacementFileName));
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromLatin1(kTitle));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));
    QGuiApplication::setWindowIcon(lumora::host::appIcon());

    // One program per data folder: a second start asks the running one to show its window
    // and goes, before it reads or writes anything there.
    lumora::host::SingleInstance instance(dataFolder());
    switch (instance.claim()) {
        case lumora::host::SingleInstance::Claim::first:
            break;
        case lumora::host::SingleInstance::Claim::shownOther:
            report(QStringLiteral("already running with %1; it was asked to bring its window to "
                                  "the front")
                       .arg(dataFolder()));
            return 0;
        case lumora::host::SingleInstance::Claim::otherSilent:
            report(QStringLiteral("already running, but %1").arg(instance.errorString()));
            return 1;
        case lumora::host::SingleInstance::Claim::lockStuck:
            // Held from elsewhere, it may guard a program this machine cannot see; starting
            // beside it could save over its library and session.
            report(QStringLiteral("not started: %1").arg(instance.errorString()));
            return 1;
        case lumora::host::SingleInstance::Claim::unguarded:
            report(QStringLiteral("starting without a guard against a second start: %1")
                       .arg(instance.errorString()));
            break;
    }
    // Once the program is ending, a second start is no longer answered: it waits for the
    // lock to be released and starts itself, rather than showing a window about to go.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &instance,
                     &lumora::host::SingleInstance::stopAnswering);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &instance,
                     &lumora::host::SingleInstance::stopAnswering);
    // A second start may ask before the window is there; the desktop is asked to bring it
    // to the front once it is shown (it may only mark the window instead).
    QPointer<lumora::host::HostWindow> shown;
    bool askedEarly = false;
    auto bringToFront = [&shown] {
        shown->bringToFront();
        report(QStringLiteral(
            "a second start asked for this window; the desktop was asked to bring it to the front"));
    };
    QObject::connect(&instance, &lumora::host::SingleInstance::showRequested, &application,
                     [&shown, &askedEarly, bringToFront] {
                         if (shown)
                             bringToFront();
                         else
                             askedEarly = true;
                     });

    // The title bar follows the desktop's colour scheme.
    lumora::DesktopSettings desktop;
    desktop.followPortal(QDBusConnection::sessionBus());

    // The channels are answered from before the app starts (it asks for its window
    // effects while its views load) until after the engine has gone.
    lumora::host::WindowEffectsChannel windowEffects;
    lumora::host::AudioDeviceChannel audioDevice;
    lumora::host::TitleBarTheme titleBar(desktop, windowEffects);
    lumora::MethodChannelRegistry channels;
    lumora::host::registerHostChannels(channels);
    lumora::host::serveHostChannels(channels, windowEffects, audioDevice);

    QQmlApplicationEngine engine;
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    const LumoraHostContext context{LUMORA_HOST_API_VERSION, &engine, &channels, arguments};

    lumora::host::AppLibrary appLibrary(
        lumora::host::AppLibrary::pathBeside(QGuiApplication::applicationDirPath()));
    if (!appLibrary.load() || !appLibrary.start(context)) {
        report(appLibrary.errorString());
        return 1;
    }

    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        report(QStringLiteral("the root window could not be created"));
        return 1;
    }

    lumora::host::HostWindow host(*window, windowEffects, titleBar, placementFile());

    // A test hook: close the window once the first frame has been drawn, as a user
    // would, proving start-up and shut-down work.
    if (qEnvironmentVariableIsSet("LUMORA_EXIT_AFTER_FIRST_FRAME")) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &application, [window] { window->close(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    host.show();
    shown = &host;
    if (askedEarly)
        bringToFront();
    return QGuiApplication::exec();
}
