// What the library and ReplayGain pages recompute on each change of the library's folders
// or tracks, over the application's 100,000-track library (located /music/<album>/<n>.flac)
// and 10 library folders: the root, eight album folders inside it and one outside.
// Target: 10 ms a change.
//
// BM_FolderCountsAndCoverage: the folders' track counts plus the ReplayGain coverage.
// BM_FolderCounts, BM_Coverage: each on its own.

#include "bench_app.h"
#include "core/service_container.h"
#include "data/local/scan/scan_types.h"
#include "data/providers/data_entries.h"
#include "features/settings/library_blocks.h"
#include "features/settings/replay_gain_page_model.h"
#include "large_library.h"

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
