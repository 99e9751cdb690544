// The search page's results over a generated library of 100,000 tracks with the
// application's entries: from a new query to the results model answered on the UI thread
// with the shown tab built and its first screenful of rows read. Each sample is a search
// of its own (the query's entry is dropped with its model). Also the first search after
// one track write (the watched track list, on the same connection as the search, reads
// that row again and publishes a new list first), after a scan batch of 1,000 tracks and
// after a write of 10,000 tracks (which once made the search index read every track
// again).
//
// Counters: milliseconds "median" and "p95" of the samples; "tracks" matched; for the
// queries alone, "release_p95": milliseconds the UI thread takes to let the results go
// (the model, its rows and the answer they held), as when the next query replaces them.
// After a write, "index_median" and "index_p95": milliseconds from the query until the
// database thread is idle again, the index then holding the write (a first answer given
// from the index before the write is renewed by then when its matches changed).

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "features/search/search_results_entry.h"
#include "features/search/search_results_model.h"
#include "bench_app.h"
#include "large_library.h"
#include "ui/library/library_entries_model.h"
#include "ui/tracks/track_list_model.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace lumora;

constexpr int kScreenful = 15;
constexpr int kSamples = 25;

class Library {
public:
    static Library& instance() {
        static Library library;
        return library;
    }
    ServiceContainer& services() { return services_; }

    // Waits until the watched track list holds every track (after a write, the new one).
    void settle() {
        auto& tracks = services_.get<TracksByIdEntry>();
        QElapsedTimer clock;
        clock.start();
        while (tracks.value().size() < bench::kTracks && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Whatever the last write queued (list reloads, maps) runs before the next sample.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    Library() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        services_.get<ArtistsByIdEntry>();
        services_.get<AlbumsByIdEntry>();
        settle();
        if (services_.get<TracksByIdEntry>().value().size() != bench::kTracks)
            qFatal("the tracks did not load");
    }
    ~Library() { services_.releaseAll(); }

    QTemporaryDir dir_;
    ServiceContainer services_;
};

// One query from setQuery until the shown tab's first rows are read; the track count.
// releaseMs: the time letting the results go took afterwards.
qsizetype searchOnce(const QString& query, double& ms, double* releaseMs = nullptr) {
    Library& library = Library::instance();
    auto& family = library.services().get<search::SearchResultsFamily>();
    QElapsedTimer clock;
    clock.start();
    auto results = std::make_unique<search::SearchResultsModel>();
    results->bind(family, ui::TrackViewSources::from(library.services()));
    results->setQuery(query);
    while (!results->loaded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    QAbstractItemModel* shown = results->songs();
    if (results->tab() != search::SearchResultsModel::Songs)
        shown = results->entries();
    const auto roles = shown->roleNames().keys();
    for (int row = 0; row < std::min(kScreenful, shown->rowCount()); ++row)
        for (int role : roles)
            benchmark::DoNotOptimize(shown->data(shown->index(row, 0), role));
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const qsizetype songs = results->songCount();
    clock.restart();
    results.reset();
    if (releaseMs)
        *releaseMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return songs;
}

void report(benchmark::State& state, std::vector<double> samples, qsizetype tracks) {
    std::sort(samples.begin(), samples.end());
    state.counters["median"] = samples[samples.size() / 2];
    state.counters["p95"] = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
    state.counters["max"] = samples.back();
    state.counters["tracks"] = static_cast<double>(tracks);
}

void BM_QueryToResults(benchmark::State& state, const QString& query) {
    Library::instance();
    std::vector<double> samples;
    std::vector<double> releases;
    qsizetype tracks = 0;
    for (auto _ : state) {
        samples.clear();
        releases.clear();
        double ms = 0;
        double releaseMs = 0;
        searchOnce(query, ms);  // warm: the index is read once
        for (int i = 0; i < kSamples; ++i) {
            tracks = searchOnce(query, ms, &releaseMs);
            samples.push_back(ms);
            releases.push_back(releaseMs);
        }
    }
    report(state, samples, tracks);
    std::sort(releases.begin(), releases.end());
    state.counters["release_p95"] =
        releases[std::min(releases.size() - 1, releases.size() * 95 / 100)];
}

// Each sample writes first, waits until the write has been told everywhere it is
// watched, then searches: the index brings itself up to date inside the search.
void BM_FirstSearchAfterWrite(benchmark::State& state, const QString& sql, bool waitForLists) {
    Library& library = Library::instance();
    AppDatabase& database = library.services().get<AppDatabase>();
    const QString query = bench::words()[7].toUpper() + QLatin1Char(' ') + bench::words()[12];
    std::vector<double> samples;
    std::vector<double> current;
    qsizetype tracks = 0;
    double ms = 0;
    searchOnce(query, ms);
    int round = 0;
    const auto write = [&] {
        ++round;
        (void)database.runAndWait([&sql, round](db::Connection& c) {
            c.execute(sql.toStdString(), {-0.1 * round});
            return 0;
        });
        if (waitForLists)
            library.settle();
    };
    // The first writes after loading grow the heap (the track list a write publishes is a
    // new copy, in memory the process has not touched yet: about 95 ms each for the first
    // four); the steady state measured here no longer does.
    for (int i = 0; i < 4; ++i) {
        write();
        searchOnce(query, ms);
    }
    for (auto _ : state) {
        samples.clear();
        current.clear();
        for (int i = 0; i < 10; ++i) {
            write();
            QElapsedTimer clock;
            clock.start();
            tracks = searchOnce(query, ms);
            samples.push_back(ms);
            database.waitForIdle();
            current.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    report(state, samples, tracks);
    std::sort(current.begin(), current.end());
    state.counters["index_median"] = current[current.size() / 2];
    state.counters["index_p95"] = current[std::min(current.size() - 1, current.size() * 95 / 100)];
}

BENCHMARK_CAPTURE(BM_QueryToResults, a, QStringLiteral("a"))->Iterations(1);
BENCHMARK_CAPTURE(BM_QueryToResults, tra, QStringLiteral("tra"))->Iterations(1);
BENCHMARK_CAPTURE(BM_QueryToResults, folded_words,
                  bench::words()[7].toUpper() + QLatin1Char(' ') + bench::words()[12])
    ->Iterations(1);
// One track's row written; the search follows once the track list has been published.
BENCHMARK_CAPTURE(BM_FirstSearchAfterWrite, one_track,
                  QStringLiteral("UPDATE tracks SET rg_track_gain = ? WHERE id = 'tr_0'"), true)
    ->Iterations(1);
// The same, searching at once, while the track list is still being brought up to date.
BENCHMARK_CAPTURE(BM_FirstSearchAfterWrite, one_track_at_once,
                  QStringLiteral("UPDATE tracks SET rg_track_gain = ? WHERE id = 'tr_0'"), false)
    ->Iterations(1);
// A scan batch's worth: 1,000 tracks written in one job.
BENCHMARK_CAPTURE(BM_FirstSearchAfterWrite, scan_batch,
                  QStringLiteral("UPDATE tracks SET rg_track_gain = ? WHERE rowid % 100 = 0"),
                  true)
    ->Iterations(1);
// The same, searching at once.
BENCHMARK_CAPTURE(BM_FirstSearchAfterWrite, scan_batch_at_once,
                  QStringLiteral("UPDATE tracks SET rg_track_gain = ? WHERE rowid % 100 = 0"),
                  false)
    ->Iterations(1);
// Every tenth track written (10,000): more than a partial refresh once took, when the
// index read every track again.
BENCHMARK_CAPTURE(BM_FirstSearchAfterWrite, whole_reload,
                  QStringLiteral("UPDATE tracks SET rg_track_gain = ? WHERE rowid % 10 = 0"),
                  true)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
