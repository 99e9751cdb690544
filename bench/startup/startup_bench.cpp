// Time from the application's entry point to the main window's first frame, and the
// program's resident memory, with an empty library and with one of 100,000 tracks. Each
// start runs in a fresh process, as a real start does:
//
//   startup_bench [runs [memory runs]]
//       both libraries: the start time (5 starts each, in turns) and the resident memory, idle and
//       with the library's Songs list scrolled to its end (3 starts each); prints medians
//   startup_bench --start
//       one start with the HOME it is given; prints milliseconds
//   startup_bench --memory idle|songs <tracks>
//       one start, left idle or with the Songs list of a library of <tracks> tracks opened
//       through the sidebar and its chip and scrolled to its end a screenful a frame; then
//       the event loop runs idle for 5 s; prints the peak (VmHWM) and settled (VmRSS)
//       resident sizes in KiB and the frames scrolled, then the allocator's figures: the
//       heap in use, the heap it holds from the system, and the resident size once it has
//       given back what it can (KiB)
//
// Memory starts run in a copy of a home that has started once, so that none inherits
// what an earlier one chose (the Songs filter is a stored preference).

#include "data/local/db/app_database.h"
#include "large_library.h"

#include "lumora/host_api.h"
#include "lumora/method_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern "C" int lumora_app_main(const LumoraHostContext* context);

namespace {

constexpr char kProgramName[] = "startup_bench";
// How long the event loop runs idle before the settled size is read.
constexpr int kSettleMs = 5000;
constexpr int kTimeStartMs = 60000;
// A memory start scrolls 100,000 rows a screenful a frame: minutes on a loaded machine.
constexpr int kMemoryStartMs = 20 * 60000;

// Runs the event loop until done() holds; false after timeoutMs.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void idleFor(int ms) {
    waitUntil([] { return false; }, ms);
}

// The application started as the host starts it, its window shown at 1280 x 800.
class StartedApp {
public:
    StartedApp(int& argc, char** argv) : application_(argc, argv) {
        QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    }

    // Milliseconds from the entry point to the first frame swapped; -1 when the start failed.
    qint64 start() {
        const LumoraHostContext context{
            LUMORA_HOST_API_VERSION, &engine_, &channels_, {QStringLiteral("--audio-output=null")}};
        QElapsedTimer clock;
        clock.start();
        if (lumora_app_main(&context) != 0)
            return -1;
        window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().value(0));
        if (!window_)
            return -1;
        qint64 firstFrame = -1;
        const auto c = QObject::connect(window_, &QQuickWindow::frameSwapped, window_, [&] {
            if (firstFrame < 0)
                firstFrame = clock.elapsed();
        });
        window_->resize(1280, 800);
        window_->show();
        waitUntil([&] { return firstFrame >= 0; }, 30000);
        QObject::disconnect(c);
        return firstFrame;
    }

    QQuickWindow& window() const { return *window_; }

private:
    QGuiApplication application_;
    lumora::MethodChannelRegistry channels_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
};

int timeOneStart(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    StartedApp app(argc, argv);
    const qint64 ms = app.start();
    if (ms < 0)
        return 1;
    std::printf("%lld\n", static_cast<long long>(ms));
    return 0;
}

// The shown item named name, searched through the visual tree: pages, loaded bodies and
// list delegates are not all QObject children of the window.
QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shownItem(child, name))
            return found;
    return nullptr;
}

QQuickItem* waitForItem(QQuickWindow& window, const char* name) {
    QQuickItem* item = nullptr;
    waitUntil([&] { return (item = shownItem(window.contentItem(), QString::fromLatin1(name))); },
              30000);
    if (!item)
        std::fprintf(stderr, "startup_bench: no shown item \"%s\"\n", name);
    return item;
}

// A press and a release at the item's centre, delivered as the window system delivers them.
void click(QQuickWindow& window, const QQuickItem& item) {
    const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

bool nextFrame(QQuickWindow& window) {
    bool swapped = false;
    const auto c =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    window.update();
    const bool shown = waitUntil([&] { return swapped; }, 10000);
    QObject::disconnect(c);
    return shown;
}

// Opens the library tab from the sidebar and its Songs filter from the chip, as a user
// does, waits for all rows (the sort bar, the tracks and the end gap; one empty-state row
// without tracks), then scrolls a screenful a frame until the list's end is shown, so that
// every row's delegate is made once. Returns the frames scrolled; -1 when it failed.
int scrollSongsToEnd(QQuickWindow& window, int tracks) {
    QQuickItem* library = waitForItem(window, "sidebar-item-2");
    if (!library)
        return -1;
    click(window, *library);
    QQuickItem* chip = waitForItem(window, "library-chip-songs");
    if (!chip)
        return -1;
    // A large library's page is still laying out its header when the chip first shows; a
    // press before it settles lands where the chip was.
    QPointF at = chip->mapToScene(QPointF());
    for (int stable = 0; stable < 3;) {
        if (!nextFrame(window))
            return -1;
        const QPointF now = chip->mapToScene(QPointF());
        stable = now == at ? stable + 1 : 0;
        at = now;
    }
    click(window, *chip);
    QQuickItem* list = waitForItem(window, "library-songs");
    if (!list)
        return -1;
    const int rows = tracks == 0 ? 1 : tracks + 2;
    if (!waitUntil([&] { return list->property("count").toInt() == rows; }, 120000)) {
        std::fprintf(stderr, "startup_bench: the songs list shows %d rows, not %d\n",
                     list->property("count").toInt(), rows);
        return -1;
    }
    // The page puts a list back at its top while its header is still growing.
    idleFor(1000);
    int steps = 0;
    while (!list->property("atYEnd").toBool()) {
        list->setProperty("contentY", list->property("contentY").toReal() + list->height());
        if (!nextFrame(window) || ++steps > 2 * rows) {
            std::fprintf(stderr, "startup_bench: the songs list did not reach its end\n");
            return -1;
        }
    }
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    nextFrame(window);
    return steps;
}

struct ResidentKiB {
    long long peak = -1;     // VmHWM
    long long settled = -1;  // VmRSS
};

ResidentKiB residentNow() {
    ResidentKiB resident;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        const auto value = [&] { return std::stoll(line.substr(line.find(':') + 1)); };
        if (line.rfind("VmHWM:", 0) == 0)
            resident.peak = value();
        else if (line.rfind("VmRSS:", 0) == 0)
            resident.settled = value();
    }
    return resident;
}

int measureOneStart(int argc, char** argv) {
    const QByteArray situation = argv[2];
    const int tracks = QByteArray(argv[3]).toInt();
    QStandardPaths::setTestModeEnabled(true);
    StartedApp app(argc, argv);
    if (app.start() < 0)
        return 1;
    const int frames = situation == "songs" ? scrollSongsToEnd(app.window(), tracks) : 0;
    if (frames < 0)
        return 1;
    idleFor(kSettleMs);
    const ResidentKiB resident = residentNow();
    if (resident.peak < 0 || resident.settled < 0)
        return 1;
    // What of the settled size is the allocator's free memory rather than the program's.
    const struct mallinfo2 heap = mallinfo2();
    malloc_trim(0);
    const ResidentKiB trimmed = residentNow();
    std::printf("%lld %lld %d %lld %lld %lld\n", resident.peak, resident.settled, frames,
                static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024),
                static_cast<long long>((heap.arena + heap.hblkhd) / 1024), trimmed.settled);
    return 0;
}

// The folder a start with this home keeps its library in.
QString appSupportOf(const QString& home) {
    return QDir(home).filePath(QStringLiteral(".qttest/share/") + QLatin1String(kProgramName));
}

// One child's standard output, or nothing after printing why it failed.
std::optional<QString> runChild(const QString& program, const QString& home,
                                const QStringList& arguments, int timeoutMs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(program, arguments);
    if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "startup_bench: a start (%s) failed: %s\n",
                     qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median start time in each of homes, runs starts each. The homes take turns, so a
// machine that grows busier or quieter meanwhile weighs on each alike; empty on failure.
std::vector<double> medianStarts(const QString& program, const QStringList& homes, int runs) {
    std::vector<std::vector<double>> times(homes.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype h = 0; h < homes.size(); ++h) {
            const auto out = runChild(program, homes[h], {QStringLiteral("--start")}, kTimeStartMs);
            if (!out)
                return {};
            times[h].push_back(out->toDouble());
        }
    }
    std::vector<double> medians;
    for (const auto& t : times)
        medians.push_back(median(t));
    return medians;
}

struct ResidentMiB {
    double peak = -1;
    double settled = -1;
    int frames = 0;  // scrolled, in the last start
    double heapInUse = -1;
    double heapHeld = -1;
    double trimmed = -1;  // resident once the allocator gave back its free memory
};

// Medians of runs memory starts, each in a fresh copy of home.
ResidentMiB medianResident(const QString& program, const QString& home, const char* situation,
                           int tracks, int runs) {
    std::vector<double> peaks;
    std::vector<double> settled;
    std::vector<double> inUse;
    std::vector<double> held;
    std::vector<double> trimmed;
    int frames = 0;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir copy;
        if (!lumora::bench::copyFolder(home, copy.path())) {
            std::fprintf(stderr, "startup_bench: the home could not be copied\n");
            return {};
        }
        const auto out = runChild(
            program, copy.path(),
            {QStringLiteral("--memory"), QString::fromLatin1(situation), QString::number(tracks)},
            kMemoryStartMs);
        const QStringList fields = out ? out->split(QLatin1Char(' ')) : QStringList();
        if (fields.size() != 6)
            return {};
        peaks.push_back(fields[0].toDouble() / 1024);
        settled.push_back(fields[1].toDouble() / 1024);
        frames = fields[2].toInt();
        inUse.push_back(fields[3].toDouble() / 1024);
        held.push_back(fields[4].toDouble() / 1024);
        trimmed.push_back(fields[5].toDouble() / 1024);
    }
    return {median(peaks), median(settled), frames, median(inUse), median(held), median(trimmed)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--start")
        return timeOneStart(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "--memory")
        return measureOneStart(argc, argv);

    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const int memoryRuns = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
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
    const QStringList homes{empty.path(), large.path()};
    if (medianStarts(program, homes, 1).empty())
        return 1;
    const std::vector<double> starts = medianStarts(program, homes, runs);
    if (starts.empty())
        return 1;
    const double emptyMs = starts[0];
    const double largeMs = starts[1];
    std::printf("entry point to first frame, median of %d starts, in turns:\n", runs);
    std::printf("  empty library          %7.1f ms\n", emptyMs);
    std::printf("  100,000-track library  %7.1f ms  (%+.1f %%)\n", largeMs,
                100.0 * (largeMs - emptyMs) / emptyMs);
    std::fflush(stdout);

    struct Library {
        const char* name;
        QString home;
        int tracks;
    };
    const Library libraries[] = {{"empty library", empty.path(), 0},
                                 {"100,000-track library", large.path(), lumora::bench::kTracks}};
    std::printf("\nresident memory after %d s idle, median of %d starts (MiB):\n", kSettleMs / 1000,
                memoryRuns);
    std::printf("                         idle              Songs scrolled to end\n");
    std::printf("                         peak    settled   peak    settled\n");
    bool measured = true;
    int scrolled = 0;
    ResidentMiB idles[2];
    for (int i = 0; i < 2; ++i) {
        const Library& library = libraries[i];
        const ResidentMiB idle =
            medianResident(program, library.home, "idle", library.tracks, memoryRuns);
        const ResidentMiB songs =
            medianResident(program, library.home, "songs", library.tracks, memoryRuns);
        std::printf("  %-22s %7.1f %7.1f   %7.1f %7.1f\n", library.name, idle.peak, idle.settled,
                    songs.peak, songs.settled);
        std::fflush(stdout);
        measured = measured && idle.peak > 0 && songs.peak > 0;
        scrolled = songs.frames;
        idles[i] = idle;
    }
    std::printf("  (the 100,000 songs scrolled a screenful a frame: %d frames)\n", scrolled);
    std::printf(
        "\nthe idle start's heap (MiB): in use, held from the system, resident once\n"
        "the allocator has given back its free memory:\n");
    for (int i = 0; i < 2; ++i)
        std::printf("  %-22s %7.1f %7.1f %7.1f\n", libraries[i].name, idles[i].heapInUse,
                    idles[i].heapHeld, idles[i].trimmed);
    return emptyMs > 0 && largeMs > 0 && measured ? 0 : 1;
}
