// What the library and ReplayGain pages recompute on each change of the library's folders
// or tracks, over the application's 100,000-track library (located /music/<album>/<n>.flac)
// and 10 library folders: the root, eight album folders inside it and one outside.
// Target: 10 ms a change.
//
// BM_FolderCountsAndCoverage: the folders' track counts plus the ReplayGain coverage.
// BM_FolderCounts, BM_Coverage: each on its own.
// BM_LibraryPageChange: the library settings page's four blocks (folders, actions, scan
// progress, last scan) made by their own views over the application's container, and the
// work all of them do for one new track list, as a scan batch publishes it.

#include "bench_app.h"
#include "core/service_container.h"
#include "data/local/scan/scan_types.h"
#include "data/providers/data_entries.h"
#include "features/settings/library_blocks.h"
#include "features/settings/replay_gain_page_model.h"
#include "large_library.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/scan/scanner_providers.h"
#include "ui/context/app_context.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace lumora;

class CountsLibrary {
public:
    ~CountsLibrary() { services_.releaseAll(); }

    const QList<Track>& tracks() { return services_.get<TracksEntry>().value(); }
    const std::vector<LibraryFolder>& folders() const noexcept { return folders_; }
    ServiceContainer& services() noexcept { return services_; }

private:
    friend class bench::SceneSlot<CountsLibrary>;

    CountsLibrary() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& tracks = services_.get<TracksEntry>();
        if (!bench::spinUntil([&tracks] { return tracks.value().size() == bench::kTracks; }))
            qFatal("the tracks did not load");
        folders_.push_back({1, QStringLiteral("/music"), std::nullopt});
        for (int i = 0; i < 8; ++i)
            folders_.push_back({i + 2, QStringLiteral("/music/%1").arg(i * 600), std::nullopt});
        folders_.push_back({10, QStringLiteral("/elsewhere/music"), std::nullopt});
        // The same folders in the library, for the page's own blocks.
        (void)services_.get<AppDatabase>().runAndWait([this](db::Connection& c) {
            for (const LibraryFolder& folder : folders_) {
                db::insertRow<db::LibraryFoldersTable>(
                    c, db::LibraryFoldersCompanion::insert(folder.path, 1700000000000));
            }
            return 0;
        });
        auto& stored = services_.get<LibraryFoldersEntry>();
        if (!bench::spinUntil([&] { return stored.value().size() == folders_.size(); }))
            qFatal("the folders did not load");
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    std::vector<LibraryFolder> folders_;
};

void BM_FolderCountsAndCoverage(benchmark::State& state) {
    CountsLibrary& library = bench::SceneSlot<CountsLibrary>::instance();
    for (auto _ : state) {
        auto counts = settings_views::folderTrackCounts(library.folders(), library.tracks());
        auto coverage = settings_views::replayGainCoverage(library.tracks());
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(coverage);
    }
}
BENCHMARK(BM_FolderCountsAndCoverage)->Unit(benchmark::kMillisecond);

void BM_FolderCounts(benchmark::State& state) {
    CountsLibrary& library = bench::SceneSlot<CountsLibrary>::instance();
    for (auto _ : state) {
        auto counts = settings_views::folderTrackCounts(library.folders(), library.tracks());
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_FolderCounts)->Unit(benchmark::kMillisecond);

void BM_Coverage(benchmark::State& state) {
    CountsLibrary& library = bench::SceneSlot<CountsLibrary>::instance();
    for (auto _ : state) {
        auto coverage = settings_views::replayGainCoverage(library.tracks());
        benchmark::DoNotOptimize(coverage);
    }
}
BENCHMARK(BM_Coverage)->Unit(benchmark::kMillisecond);

void BM_LibraryPageChange(benchmark::State& state) {
    CountsLibrary& library = bench::SceneSlot<CountsLibrary>::instance();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ui::AppContext::attach(engine, library.services());
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Lumora\n"
                      "Column { width: 800; LibraryFolders {} LibraryActions {} "
                      "LibraryScanProgress {} LibraryLastScanned {} }",
                      QUrl(QStringLiteral("qrc:/Lumora/BenchLibraryPage.qml")));
    std::unique_ptr<QObject> page(component.create());
    if (!page)
        qFatal("%s", qPrintable(component.errorString()));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto& tracks = library.services().get<TracksEntry>().holder();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // A new list, as each scan batch publishes one: every block that follows the
        // tracks takes it in.
        tracks.replace(QList<Track>(tracks.value()));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_LibraryPageChange)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SceneSlot<CountsLibrary>::release();
    return 0;
}
