// What a change on disk costs the UI thread: the program started over a library of
// 100,000 tracks (by default) that also watches a folder of its own, with the Songs list
// and the library settings page opened once and the home page shown.
// 1,000 tagged FLAC files (50 album folders of 20) are copied into the watched folder,
// and once they are all in the library, deleted again.
//
// For each of the two changes: the UI thread's processor time from the first file written
// until it is idle again, the track lists the library published meanwhile (one a scan
// batch, or fewer when batches are merged) and that time per list, the UI thread's longest
// stall (the longest gap between two turns of its event loop), the time from the last
// change on disk, and from the last list published, until the UI thread is idle (its
// first 2 s with under 5 % of a processor in each 100 ms), and the UI thread's processor
// time from the last list (once the views have taken it) until then: work left over from
// the change, such as the end of the scan, which may come after the last list.
//
//   library_churn_bench [--tracks 100000] [--files 1000] [--runs 3]
//                       [--views songs,settings,search]
//       --views: the views made before the change (none: only the home page).
//   library_churn_bench --run <data folder> <watched folder> <staged files> <tracks> <views>
//       one run in a fresh process.
//
// Run it on one processor (taskset -c 7 library_churn_bench) to see a single core's figures.

#include "large_library.h"
#include "lived_in_library.h"
#include "started_program.h"

#include "core/service_container.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace lumora;
using bench::StartedProgram;
using Clock = std::chrono::steady_clock;

constexpr int kAlbumTracks = 20;
constexpr int kWindowMs = 100;
constexpr double kIdleShare = 0.05;
constexpr int kIdleMs = 2000;
constexpr int kPhaseLimitMs = 10 * 60000;

double msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---- the files -------------------------------------------------------------------------

// One second of silence (which FLAC stores in a few hundred bytes), tagged.
bool writeTaggedFlac(const QString& path, int album, int track) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const QByteArray title = QStringLiteral("Churn song %1-%2").arg(album).arg(track).toUtf8();
    const QByteArray artist = QStringLiteral("Churn artist %1").arg(album % 10).toUtf8();
    const QByteArray albumTitle = QStringLiteral("Churn album %1").arg(album).toUtf8();
    const QByteArray number = QByteArray::number(track);
    sf_set_string(file, SF_STR_TITLE, title.constData());
    sf_set_string(file, SF_STR_ARTIST, artist.constData());
    sf_set_string(file, SF_STR_ALBUM, albumTitle.constData());
    sf_set_string(file, SF_STR_TRACKNUMBER, number.constData());
    std::vector<short> silence(2 * 44100, 0);
    const bool written = sf_writef_short(file, silence.data(), 44100) == 44100;
    return sf_close(file) == 0 && written;
}

// The files, in album folders below dir.
bool stageFiles(const QString& dir, int files) {
    for (int i = 0; i < files; ++i) {
        const int album = i / kAlbumTracks;
        const QString folder = QDir(dir).filePath(QStringLiteral("Churn album %1").arg(album));
        if (!QDir().mkpath(folder) ||
            !writeTaggedFlac(QDir(folder).filePath(QStringLiteral("%1.flac").arg(i % kAlbumTracks + 1,
                                                                                  2, 10,
                                                                                  QLatin1Char('0'))),
                             album, i % kAlbumTracks + 1))
            return false;
    }
    return true;
}

// ---- the UI thread's load --------------------------------------------------------------

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Follows the UI thread's processor time from its own event loop, a turn every few
// milliseconds, and tells when it has gone quiet.
class UiLoad {
public:
    UiLoad() {
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
    }

    void start() {
        first_ = last_ = window_ = {Clock::now(), threadCpuMs()};
        longestGapMs_ = 0;
        ticks_.start();
    }
    void stop() { ticks_.stop(); }

    // From now on, looks for the first kIdleMs in which every kWindowMs took under
    // kIdleShare of a processor.
    void watchForIdle() {
        watching_ = true;
        quietFrom_.reset();
        window_ = last_;
    }
    // The start of that quiet stretch, with the processor time used by then; none yet.
    const std::optional<std::pair<Clock::time_point, double>>& idle() const noexcept {
        return idle_;
    }
    double startCpuMs() const noexcept { return first_.cpuMs; }
    double longestGapMs() const noexcept { return longestGapMs_; }

private:
    struct Sample {
        Clock::time_point at;
        double cpuMs;
    };

    void tick() {
        const Sample now{Clock::now(), threadCpuMs()};
        longestGapMs_ = std::max(longestGapMs_, msSince(last_.at, now.at));
        last_ = now;
        const double wall = msSince(window_.at, now.at);
        if (!watching_ || idle_ || wall < kWindowMs)
            return;
        if (now.cpuMs - window_.cpuMs > kIdleShare * wall)
            quietFrom_.reset();
        else if (!quietFrom_)
            quietFrom_ = window_;
        window_ = now;
        if (quietFrom_ && msSince(quietFrom_->at, now.at) >= kIdleMs)
            idle_ = std::pair(quietFrom_->at, quietFrom_->cpuMs);
    }

    QTimer ticks_;
    Sample first_{};
    Sample last_{};
    Sample window_{};
    bool watching_ = false;
    std::optional<Sample> quietFrom_;
    std::optional<std::pair<Clock::time_point, double>> idle_;
    double longestGapMs_ = 0;
};

// ---- one run ---------------------------------------------------------------------------

struct PhaseResult {
    double cpuMs = -1;
    int lists = 0;
    double longestStallMs = -1;
    double idleAfterChangeMs = -1;
    double idleAfterListMs = -1;
    double cpuAfterListMs = -1;
};

// Runs change (on a thread of its own) and waits until the library holds tracks tracks and
// the UI thread is idle.
PhaseResult measure(StartedProgram& program, const std::function<bool()>& change, int tracks) {
    auto& entry = program.services().get<TracksEntry>();
    PhaseResult result;
    Clock::time_point lastList = Clock::now();
    double lastListCpuMs = threadCpuMs();
    QObject listening;
    // Heard after the views, which listened first.
    entry.holder().listen(&listening, [&](const QList<Track>&) {
        ++result.lists;
        lastList = Clock::now();
        lastListCpuMs = threadCpuMs();
    });
    UiLoad load;
    load.start();
    std::atomic<bool> changed = false;
    std::atomic<bool> changeFailed = false;
    Clock::time_point lastChange;
    std::thread writer([&] {
        changeFailed = !change();
        lastChange = Clock::now();
        changed = true;
    });
    const bool reached = bench::waitUntil(
        [&] { return changed && entry.value().size() == tracks; }, kPhaseLimitMs);
    writer.join();
    std::fprintf(stderr, "library_churn_bench: %d tracks after %.0f ms, %d lists\n",
                 static_cast<int>(entry.value().size()), msSince(lastChange, Clock::now()),
                 result.lists);
    if (!reached || changeFailed) {
        std::fprintf(stderr, "library_churn_bench: the library holds %lld tracks, not %d\n",
                     static_cast<long long>(entry.value().size()), tracks);
        return result;
    }
    load.watchForIdle();
    bench::waitUntil([&] { return load.idle().has_value(); }, kPhaseLimitMs);
    load.stop();
    if (!load.idle())
        return result;
    const auto [idleAt, cpuAtIdle] = *load.idle();
    result.cpuMs = cpuAtIdle - load.startCpuMs();
    result.longestStallMs = load.longestGapMs();
    result.idleAfterChangeMs = std::max(0.0, msSince(lastChange, idleAt));
    result.idleAfterListMs = std::max(0.0, msSince(lastList, idleAt));
    result.cpuAfterListMs = std::max(0.0, cpuAtIdle - lastListCpuMs);
    return result;
}

bool copyTree(const QString& from, const QString& to) {
    return bench::copyFolder(from, to);
}

bool removeFolders(const QString& dir) {
    bool ok = true;
    for (const QString& name : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ok = QDir(QDir(dir).filePath(name)).removeRecursively() && ok;
    return ok;
}

// The views a user has been to stay made in their tabs: the library's Songs list
// ("songs"), the library settings page ("settings") and the search page ("search"); the
// home page is shown.
bool visitPages(StartedProgram& program, const QStringList& views) {
    QQuickItem* root = program.window().contentItem();
    if (views.contains(QLatin1String("songs"))) {
        program.go(QStringLiteral("/library"));
        QQuickItem* chip = nullptr;
        if (!bench::waitUntil(
                [&] {
                    return (chip = bench::shownItem(root, QStringLiteral("library-chip-songs")));
                },
                30000))
            return false;
        // A press before the page's header has settled lands where the chip was.
        program.quieten(500);
        chip = bench::shownItem(root, QStringLiteral("library-chip-songs"));
        if (chip && !chip->property("selected").toBool())
            bench::click(*chip);
        if (!bench::waitUntil(
                [&] { return bench::shownItem(root, QStringLiteral("library-songs")); }, 30000))
            return false;
        program.quieten(500);
    }
    if (views.contains(QLatin1String("settings"))) {
        program.go(QStringLiteral("/settings/library"));
        program.quieten(500);
    }
    if (views.contains(QLatin1String("search"))) {
        // Before a query the search page browses every album.
        program.go(QStringLiteral("/search"));
        program.quieten(500);
    }
    program.go(QStringLiteral("/"));
    return true;
}

void print(const char* name, const PhaseResult& r) {
    std::printf("%s\t%.1f\t%d\t%.1f\t%.1f\t%.1f\t%.1f\n", name, r.cpuMs, r.lists,
                r.longestStallMs, r.idleAfterChangeMs, r.idleAfterListMs, r.cpuAfterListMs);
}

int runOnce(const QString& data, const QString& watched, const QString& staged, int tracks,
            const QStringList& views) {
    StartedProgram program(data);
    if (!program.settle(tracks, 1000, 10 * 60000)) {
        std::fprintf(stderr, "library_churn_bench: the library did not load\n");
        return 1;
    }
    if (!visitPages(program, views)) {
        std::fprintf(stderr, "library_churn_bench: the pages did not open\n");
        return 1;
    }
    auto& update = program.services().get<LibraryAutoUpdateEntry>();
    if (!bench::waitUntil(
            [&] {
                LibraryWatcher* watcher = update.updater().watcher();
                return watcher && watcher->isWatching(watched);
            },
            60000)) {
        std::fprintf(stderr, "library_churn_bench: the folder is not watched\n");
        return 1;
    }
    program.quieten(2000);
    const int files = static_cast<int>(
        QDir(staged).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() * kAlbumTracks);
    const PhaseResult added =
        measure(program, [&] { return copyTree(staged, watched); }, tracks + files);
    print("add", added);
    program.quieten(1000);
    const PhaseResult removed =
        measure(program, [&] { return removeFolders(watched); }, tracks);
    print("remove", removed);
    std::fflush(stdout);
    return added.cpuMs >= 0 && removed.cpuMs >= 0 ? 0 : 1;
}

// ---- the runs --------------------------------------------------------------------------

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString option(const QStringList& arguments, const char* name, const QString& fallback) {
    const qsizetype at = arguments.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

int runAll(int tracks, int files, int runs, const QString& views) {
    QTemporaryDir work;
    const QString watched = QDir(work.path()).filePath(QStringLiteral("watched"));
    const QString staged = QDir(work.path()).filePath(QStringLiteral("staged"));
    const QString prepared = QDir(work.path()).filePath(QStringLiteral("prepared"));
    if (!QDir().mkpath(watched) || !stageFiles(staged, files) ||
        !bench::prepareLivedInData(prepared, tracks, {watched})) {
        std::fprintf(stderr, "library_churn_bench: the files could not be made\n");
        return 1;
    }
    struct Figures {
        std::vector<double> cpu, perList, lists, stall, idleChange, idleList, cpuAfterList;
    };
    Figures figures[2];
    for (int r = 0; r < runs; ++r) {
        QTemporaryDir home;
        const QString data = QDir(home.path()).filePath(QStringLiteral("data"));
        if (!bench::copyFolder(prepared, data) || !removeFolders(watched))
            return 1;
        QProcess child;
        child.setProcessEnvironment(bench::childEnvironment(home.path()));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--run"), data, watched, staged, QString::number(tracks),
                     views});
        if (!child.waitForFinished(4 * kPhaseLimitMs) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            std::fprintf(stderr, "library_churn_bench: a run failed\n");
            return 1;
        }
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 7)
                continue;
            // Each run's own line, as the medians hide a run that went idle late.
            std::fprintf(stderr, "library_churn_bench: run %d: %s\n", r + 1, qPrintable(line));
            Figures& into = figures[f[0] == QLatin1String("add") ? 0 : 1];
            into.cpu.push_back(f[1].toDouble());
            into.lists.push_back(f[2].toDouble());
            into.perList.push_back(f[1].toDouble() / std::max(1.0, f[2].toDouble()));
            into.stall.push_back(f[3].toDouble());
            into.idleChange.push_back(f[4].toDouble());
            into.idleList.push_back(f[5].toDouble());
            into.cpuAfterList.push_back(f[6].toDouble());
        }
    }
    std::printf("%d files added, then removed, under a watched library of %d tracks, views "
                "made: %s; medians of %d runs\n",
                files, tracks, views.isEmpty() ? "none" : qPrintable(views), runs);
    std::printf("%-8s %12s %6s %10s %10s %12s %12s %12s\n", "", "UI cpu", "lists", "cpu/list",
                "longest", "idle after", "idle after", "UI cpu after");
    std::printf("%-8s %12s %6s %10s %10s %12s %12s %12s\n", "(ms)", "", "", "", "stall",
                "last change", "last list", "last list");
    const char* names[] = {"add", "remove"};
    for (int i = 0; i < 2; ++i) {
        const Figures& f = figures[i];
        std::printf("%-8s %12.1f %6.0f %10.1f %10.1f %12.1f %12.1f %12.1f\n", names[i],
                    median(f.cpu), median(f.lists), median(f.perList), median(f.stall),
                    median(f.idleChange), median(f.idleList), median(f.cpuAfterList));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    if (argc > 6 && QByteArray(argv[1]) == "--run") {
        QGuiApplication application(argc, argv);
        return runOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toInt(),
                       QString::fromUtf8(argv[6]).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int tracks = option(arguments, "--tracks", QStringLiteral("100000")).toInt();
    const int files = std::max(kAlbumTracks, option(arguments, "--files", QStringLiteral("1000")).toInt());
    const int runs = std::max(1, option(arguments, "--runs", QStringLiteral("3")).toInt());
    const QString views = option(arguments, "--views", QStringLiteral("songs,settings"));
    return runAll(tracks, files, runs, views);
}
