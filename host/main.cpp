// The lumora program: creates the main window and runs the application library in it.

#include "app_library.h"
#include "host_channels.h"
#include "window_geometry.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include <cstdio>

namespace {

constexpr char kTitle[] = "Lumora";

void report(const QString& text) {
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(text));
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromLatin1(kTitle));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));

    lumora::MethodChannelRegistry channels;
    lumora::host::registerHostChannels(channels);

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

    window->setTitle(QString::fromLatin1(kTitle));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(lumora::host::defaultWindowGeometry(screen->availableGeometry()));

    // A test hook: quit once the first frame has been drawn, proving start-up works.
    if (qEnvironmentVariableIsSet("LUMORA_EXIT_AFTER_FIRST_FRAME")) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &application,
                         [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    window->show();
    return QGuiApplication::exec();
}
