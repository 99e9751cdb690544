// Time from the application's entry point to the main window's first frame, with an
// empty library and with one of 100,000 tracks. Each start runs in a fresh process, as a
// real start does:
//
//   startup_bench [runs]           runs both libraries (5 starts each) and prints medians
//   startup_bench --start <home>   one start with HOME=<home>; prints milliseconds

#include "data/local/db/app_database.h"
#include "large_library.h"

#include "lumora/host_api.h"
#include "lumora/method_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

extern "C" int lumora_app_main(const LumoraHostContext* context);

namespace {

constexpr char kProgramName[] = "startup_bench";

int oneStart(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    lumora::MethodChannelRegistry channels;
    QQmlApplicationEngine engine;
    const LumoraHostContext context{LUMORA_HOST_API_VERSION, &engine, &channels,
                                    {QStringLiteral("--audio-output=null")}};
    QElapsedTimer clock;
    clock.start();
    if (lumora_app_main(&context) != 0)
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &application, [&] {
        std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window->resize(1280, 800);
    window->show();
    QTimer::singleShot(30000, &application, [] { QCoreApplication::exit(2); });
    return QGuiApplication::exec();
}

// The folder a start with this home keeps its library in.
QString appSupportOf(const QString& home) {
    return QDir(home).filePath(QStringLiteral(".qttest/share/") + QLatin1String(kProgramName));
}

double medianStart(const QString& program, const QString& home, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(program, {QStringLiteral("--start")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "startup_bench: a start failed: %s\n",
                         child.readAllStandardError().constData());
            return -1;
        }
        times.push_back(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--start")
        return oneStart(argc, argv);

    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const QString program = QCoreApplication::applicationFilePath();

    QTemporaryDir empty;
    QTemporaryDir large;
    {
        QDir().mkpath(appSupportOf(large.path()));
        auto database = lumora::AppDatabase::inDirectory(appSupportOf(large.path()));
        if (auto written = lumora::bench::writeLargeLibrary(*database); !written) {
            std::fprintf(stderr, "startup_bench: %s\n", qPrintable(written.error().message));
            return 1;
        }
    }
    // A first start of each warms the disk cache and lets the library upgrade once.
    medianStart(program, empty.path(), 1);
    medianStart(program, large.path(), 1);
    const double emptyMs = medianStart(program, empty.path(), runs);
    const double largeMs = medianStart(program, large.path(), runs);
    std::printf("entry point to first frame, median of %d starts:\n", runs);
    std::printf("  empty library          %7.1f ms\n", emptyMs);
    std::printf("  100,000-track library  %7.1f ms  (%+.1f %%)\n", largeMs,
                100.0 * (largeMs - emptyMs) / emptyMs);
    return emptyMs > 0 && largeMs > 0 ? 0 : 1;
}
