// The track list over a generated library of 100,000 tracks, with the application's
// entries: the model made with every track and its first screenful of rows read, one
// track changed in the list of every track until its row is told, a new current track,
// and one track written to the database until its row is told (the database's reading
// of the changed track and its delivery of the new list included).
//
// Counters: "rows" is the number of rows a change signalled.

#include "app_services.h"
#include "audio/player/queueing_player_controller.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "bench_app.h"
#include "large_library.h"
#include "ui/tracks/track_list_model.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;
using ui::TrackListModel;

constexpr int kScreenful = 15;

// The application's container over the generated library, loaded once per run.
class Library {
public:
    static Library& instance() {
        static Library library;
        return library;
    }
    ServiceContainer& services() { return services_; }
    const QStringList& ids() const { return ids_; }
    ui::TrackViewSources sources() { return ui::TrackViewSources::from(services_); }

private:
    Library() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& tracks = services_.get<TracksByIdEntry>();
        services_.get<ArtistsByIdEntry>();
        services_.get<AlbumsByIdEntry>();
        QElapsedTimer clock;
        clock.start();
        while (tracks.value().size() < bench::kTracks && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (tracks.value().size() != bench::kTracks)
            qFatal("the tracks did not load");
        for (int i = 0; i < bench::kTracks; ++i)
            ids_ << QStringLiteral("tr_%1").arg(i);
    }
    ~Library() { services_.releaseAll(); }

    QTemporaryDir dir_;
    ServiceContainer services_;
    QStringList ids_;
};

void readScreenful(TrackListModel& model) {
    const auto roles = model.roleNames().keys();
    for (int row = 0; row < kScreenful; ++row)
        for (int role : roles)
            benchmark::DoNotOptimize(model.data(model.index(row), role));
}

int signalledRows(TrackListModel& model, const std::function<void()>& change) {
    int rows = 0;
    const auto c = QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& a, const QModelIndex& b) { rows += b.row() - a.row() + 1; });
    change();
    QObject::disconnect(c);
    return rows;
}

void BM_ModelReadyWithFirstScreenful(benchmark::State& state) {
    Library& library = Library::instance();
    const ui::TrackViewSources sources = library.sources();
    for (auto _ : state) {
        TrackListModel model(sources);
        model.setTrackIds(library.ids());
        readScreenful(model);
        if (model.count() != bench::kTracks)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ModelReadyWithFirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(10);

// A new list of every track with one of them changed, as the database delivers it after a
// write of one row, handed to the application's tracks entry: the by-id entry and the
// list follow until the row is told.
void changeOneTrack(benchmark::State& state, TrackListModel* model) {
    Library& library = Library::instance();
    auto& list = library.services().get<TracksEntry>();
    int n = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<Track> next = list.value();
        next[(n++ * 7919) % next.size()].title += QStringLiteral(" (edit)");
        state.ResumeTiming();
        if (model)
            rows = signalledRows(*model, [&] { list.holder().set(std::move(next)); });
        else
            list.holder().set(std::move(next));
    }
    if (model)
        state.counters["rows"] = rows;
}

void BM_OneTrackChangeApplied(benchmark::State& state) {
    Library& library = Library::instance();
    TrackListModel model(library.sources());
    model.setTrackIds(library.ids());
    changeOneTrack(state, &model);
}
BENCHMARK(BM_OneTrackChangeApplied)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same publication without a model: what the entries' own work costs, which the row
// update above includes.
void BM_OneTrackChangeWithoutModel(benchmark::State& state) {
    changeOneTrack(state, nullptr);
}
BENCHMARK(BM_OneTrackChangeWithoutModel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CurrentTrackChange(benchmark::State& state) {
    Library& library = Library::instance();
    player::QueueingPlayerController player;
    ui::TrackViewSources sources = library.sources();
    sources.player = &player;
    TrackListModel model(sources);
    model.setTrackIds(library.ids());
    player.playTracks({QStringLiteral("tr_10"), QStringLiteral("tr_99990")}, std::nullopt, 0);
    const QStringList uids{player.state().queue[0].uid, player.state().queue[1].uid};
    int n = 0;
    int rows = 0;
    for (auto _ : state)
        rows = signalledRows(model, [&] { player.jumpTo(uids[++n % 2]); });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CurrentTrackChange)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Writes a new title of one track and waits until the model tells its row: the number of
// rows told, or -1 when the row was never told.
int writeUntilTold(AppDatabase& database, TrackListModel& model, int n) {
    const int row = (n * 104729) % bench::kTracks;
    const QString id = QStringLiteral("tr_%1").arg(row);
    const QString title = QStringLiteral("Written %1").arg(n);
    bool told = false;
    int rows = 0;
    const auto c = QObject::connect(&model, &QAbstractItemModel::dataChanged,
                                    [&](const QModelIndex& a, const QModelIndex& b) {
                                        rows += b.row() - a.row() + 1;
                                        told = told || (a.row() <= row && row <= b.row());
                                    });
    QObject receiver;
    database.run(
        [id, title](db::Connection& c) {
            return c.execute("UPDATE tracks SET title = ? WHERE id = ?", {title, id});
        },
        &receiver, [](Result<int>) {});
    QElapsedTimer clock;
    clock.start();
    while (!told && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(c);
    return told ? rows : -1;
}

void BM_TrackWriteToRowUpdated(benchmark::State& state) {
    Library& library = Library::instance();
    TrackListModel model(library.sources());
    model.setTrackIds(library.ids());
    AppDatabase& database = library.services().get<AppDatabase>();
    int n = 0;
    // The first writes after loading grow the heap (the new lists need memory the process
    // has not touched yet), which the steady state measured here no longer does.
    for (int i = 0; i < 3; ++i)
        writeUntilTold(database, model, n++);
    int rows = 0;
    for (auto _ : state) {
        rows = writeUntilTold(database, model, n++);
        if (rows < 0)
            state.SkipWithError("the row was never told");
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TrackWriteToRowUpdated)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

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
