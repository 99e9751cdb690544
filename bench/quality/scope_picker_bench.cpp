// The quality scope picker's Folder tab over the generated library of 100,000 tracks in
// 5,000 album folders under one library folder (/music/<album>/<n>.flac): from the tab
// chosen until its 5,001 folders are listed with their statistics, with the application's
// entries (the watched tracks and library folders already loaded, as on the quality page).
// Target: under 100 ms.
//
// Counters: milliseconds "median" and "p95" of the samples; "folders" listed.

#include "audio/player/clock.h"
#include "bench_app.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"
#include "features/quality/quality_scope_picker.h"
#include "large_library.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

constexpr int kFolders = bench::kAlbums + 1;

class PickerLibrary {
public:
    ~PickerLibrary() { services_.releaseAll(); }

    ServiceContainer& services() { return services_; }

private:
    friend class bench::SceneSlot<PickerLibrary>;

    PickerLibrary() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        (void)services_.get<AppDatabase>().runAndWait([](db::Connection& c) {
            return db::insertRow<db::LibraryFoldersTable>(
                c, db::LibraryFoldersCompanion::insert(QStringLiteral("/music"), 1700000000000));
        });
        auto& tracks = services_.get<TracksEntry>();
        auto& folders = services_.get<LibraryFoldersEntry>();
        if (!bench::spinUntil([&] {
                return tracks.value().size() == bench::kTracks && folders.value().size() == 1;
            }))
            qFatal("the library did not load");
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
};

// From the Folder tab chosen until its rows are listed; the rows listed.
qsizetype openFolderTab(double& ms) {
    ServiceContainer& services = bench::SceneSlot<PickerLibrary>::instance().services();
    auto* picker = new quality::QualityScopePicker(
        quality::ScopePickerSources::of(services, services.get<player::Clock>()), LibraryScope{},
        [](std::optional<QualityScope>) {});
    // The picker opens on the albums, as the quality page's library scope opens it.
    if (!bench::spinUntil([&] { return picker->options()->rowCount() == bench::kAlbums; }))
        qFatal("the albums were not listed");
    QElapsedTimer clock;
    clock.start();
    picker->setKind(QStringLiteral("folder"));
    const bool listed = bench::spinUntil(
        [&] { return picker->options()->rowCount() == kFolders; }, 30 * 60000);
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const qsizetype rows = listed ? picker->options()->rowCount() : -1;
    delete picker;
    return rows;
}

void BM_FolderTab(benchmark::State& state) {
    std::vector<double> samples;
    qsizetype rows = 0;
    for (auto _ : state) {
        double ms = 0;
        rows = openFolderTab(ms);
        samples.push_back(ms);
    }
    state.counters["median"] = bench::percentile(samples, 0.5);
    state.counters["p95"] = bench::percentile(samples, 0.95);
    state.counters["folders"] = static_cast<double>(rows);
}
// One opening (the one a user meets first), then ten.
BENCHMARK(BM_FolderTab)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FolderTab)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SceneSlot<PickerLibrary>::release();
    return 0;
}
