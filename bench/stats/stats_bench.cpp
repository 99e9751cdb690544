// The statistics over the application's container, a library of 100,000 tracks and a year
// of 200,000 plays, with the statistics clock in mid-December of that year.
//
// BM_StatsPageWarm/<kind>: from making the page's view model to every block filled, the
//   plays already in memory. Target: 250 ms.
// BM_StatsPageFirst/<kind>: the same with nothing in memory, as on the first open after
//   start. Target: 1 s.
// BM_StatsPageAfterPlay/<kind>: the same just after a play's listened time was written.
//   Target: 1 s.
// BM_WeekRowAfterPlay: the product page's week row, from writing a play's listened time to
//   the row's new totals. Target: 100 ms.
// Kinds: 0 week, 1 month, 2 year, 3 all.

#include "bench_app.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/local_queries.h"
#include "data/local/repositories/local_listening_repository.h"
#include "data/local/repositories/play_facts.h"
#include "features/stats/stats_entries.h"
#include "features/stats/stats_page_model.h"
#include "features/stats/stats_week_row.h"
#include "large_library.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace lumora;

// Wednesday, 17 December 2025, noon: every kind of period holds plays.
QDateTime statsBenchNow() {
    return QDateTime(QDate(2025, 12, 17), QTime(12, 0), Qt::LocalTime);
}

class StatsScene {
public:
    ~StatsScene() {
        listening_.reset();
        services_.releaseAll();
    }

    // The milliseconds from making the page's view model to every block filled.
    double open(StatsRangeKind kind) {
        services_.get<stats::StatsPeriodController>().selectKind(kind);
        QElapsedTimer clock;
        clock.start();
        stats::StatsPageModel page;
        page.bind(services_);
        // The blocks are asked in one order on one worker: the albums' ranking comes last.
        if (!bench::spinUntil(
                [&page] {
                    return page.loaded() && page.timelineShown() && page.hoursShown() &&
                           page.topTracks()->rowCount() > 0 && page.topArtists()->rowCount() > 0 &&
                           page.topAlbums()->rowCount() > 0;
                },
                60000))
            qFatal("the statistics page was not filled");
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    // Forgets the plays kept in memory, as a fresh start has none.
    void forgetFacts() {
        const auto forgotten = services_.get<AppDatabase>().runAndWait([](db::Connection& c) {
            c.derived<PlayFacts>() = PlayFacts{};
            return 0;
        });
        if (!forgotten.ok())
            qFatal("the database did not answer");
    }

    // Writes a new listened time for the latest play, as the player does on a pause.
    void writePlay(bool wait) {
        listened_ += std::chrono::milliseconds(1000);
        bool written = false;
        listening_->setListened(bench::kPlays, listened_, &receiver_,
                                [&written](Result<void>) { written = true; });
        if (wait && !bench::spinUntil([&written] { return written; }, 60000))
            qFatal("the play was not written");
    }

    // The milliseconds from writing a play to the week row's new totals.
    double weekRowAfterPlay() {
        if (!week_) {
            week_ = std::make_unique<stats::StatsWeekRow>(services_);
            if (!bench::spinUntil([this] { return week_->value().has_value(); }, 60000))
                qFatal("the week row was not filled");
        }
        bool changed = false;
        const auto connection = QObject::connect(week_.get(), &stats::StatsWeekRow::changed,
                                                 [&changed] { changed = true; });
        QElapsedTimer clock;
        clock.start();
        writePlay(false);
        week_->reload();
        if (!bench::spinUntil([&changed] { return changed; }, 60000))
            qFatal("the week row was not refreshed");
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(connection);
        return ms;
    }

private:
    friend class bench::SceneSlot<StatsScene>;

    StatsScene() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        services_.declare<stats::StatsClock>([](ServiceContainer&) {
            return std::make_unique<stats::StatsClock>([] { return statsBenchNow(); });
        });
        if (auto plays = bench::writeLargePlays(services_.get<AppDatabase>()); !plays)
            qFatal("cannot write the plays: %s", qPrintable(plays.error().message));
        listening_ = std::make_unique<LocalListeningRepository>(
            LocalQueries(services_.get<AppDatabase>(),
                         [] { return statsBenchNow().toMSecsSinceEpoch(); }));
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    QObject receiver_;
    std::unique_ptr<LocalListeningRepository> listening_;
    std::unique_ptr<stats::StatsWeekRow> week_;
    std::chrono::milliseconds listened_{0};
};

StatsRangeKind kindOf(const benchmark::State& state) {
    return static_cast<StatsRangeKind>(state.range(0));
}

void BM_StatsPageWarm(benchmark::State& state) {
    StatsScene& scene = bench::SceneSlot<StatsScene>::instance();
    scene.open(kindOf(state));
    for (auto _ : state)
        state.SetIterationTime(scene.open(kindOf(state)) / 1000.0);
}
BENCHMARK(BM_StatsPageWarm)->DenseRange(0, 3)->UseManualTime()->Iterations(10)->Unit(
    benchmark::kMillisecond);

void BM_StatsPageFirst(benchmark::State& state) {
    StatsScene& scene = bench::SceneSlot<StatsScene>::instance();
    for (auto _ : state) {
        state.PauseTiming();
        scene.forgetFacts();
        state.ResumeTiming();
        state.SetIterationTime(scene.open(kindOf(state)) / 1000.0);
    }
}
BENCHMARK(BM_StatsPageFirst)->DenseRange(0, 3)->UseManualTime()->Iterations(5)->Unit(
    benchmark::kMillisecond);

void BM_StatsPageAfterPlay(benchmark::State& state) {
    StatsScene& scene = bench::SceneSlot<StatsScene>::instance();
    for (auto _ : state) {
        state.PauseTiming();
        scene.writePlay(true);
        state.ResumeTiming();
        state.SetIterationTime(scene.open(kindOf(state)) / 1000.0);
    }
}
BENCHMARK(BM_StatsPageAfterPlay)->DenseRange(0, 3)->UseManualTime()->Iterations(5)->Unit(
    benchmark::kMillisecond);

void BM_WeekRowAfterPlay(benchmark::State& state) {
    StatsScene& scene = bench::SceneSlot<StatsScene>::instance();
    for (auto _ : state)
        state.SetIterationTime(scene.weekRowAfterPlay() / 1000.0);
}
BENCHMARK(BM_WeekRowAfterPlay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SceneSlot<StatsScene>::release();
    return 0;
}
