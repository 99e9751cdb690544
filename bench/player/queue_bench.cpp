// The queue's edits with the queue views' rows attached, over the application's
// container and a library of 100,000 tracks: the player publishes the new state and the
// upcoming rows take it in (the leave transition starts; its frames are not counted).
//
// BM_RemoveOne: one item taken out of the middle of a 100,000-item queue. Target: under
// 5 ms.
// BM_ClearUpcoming: every item after the first of a 100,001-item queue removed in one
// state. Target: under 100 ms.

#include "audio/player/clock.h"
#include "audio/player/queueing_player_controller.h"
#include "bench_app.h"
#include "core/playback_event_log.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "features/queue/queue_list_model.h"
#include "features/queue/queue_split.h"
#include "features/queue/queue_view_model.h"
#include "large_library.h"
#include "ui/library/track_view_sources.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace lumora;

class Scene {
public:
    ~Scene() {
        view_.reset();
        player_.reset();
        services_.releaseAll();
    }

    // A queue of count of the library's tracks, the first one current.
    void fill(int count) { player_->playTracks(ids_.mid(0, count), std::nullopt, 0); }

    player::QueueingPlayerController& player() { return *player_; }
    queue::QueueViewModel& view() { return *view_; }
    const QStringList& ids() const { return ids_; }

private:
    friend class bench::SceneSlot<Scene>;

    Scene() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& tracks = services_.get<TracksByIdEntry>();
        QElapsedTimer clock;
        clock.start();
        while (tracks.value().size() < bench::kTracks && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (tracks.value().size() != bench::kTracks)
            qFatal("the tracks did not load");
        ids_ = tracks.value().keys();
        ids_ << ids_.first();

        // A player of the queue alone: the engine would try to play the generated files.
        player_ = std::make_unique<player::QueueingPlayerController>(nullptr, &eventLog_);
        ui::TrackViewSources sources = ui::TrackViewSources::from(services_);
        sources.player = player_.get();
        view_ = std::make_unique<queue::QueueViewModel>();
        view_->bind(sources, clock_, nullptr);
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    PlaybackEventLog eventLog_;
    player::SystemClock clock_;
    QStringList ids_;
    std::unique_ptr<player::QueueingPlayerController> player_;
    std::unique_ptr<queue::QueueViewModel> view_;
};

void BM_RemoveOne(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
    for (auto _ : state) {
        state.PauseTiming();
        scene.fill(100000);
        const QString uid = scene.player().state().queue[50000].uid;
        state.ResumeTiming();
        scene.player().removeFromQueue(uid);
        benchmark::DoNotOptimize(scene.view().upcoming()->count());
    }
}
BENCHMARK(BM_RemoveOne)->Unit(benchmark::kMillisecond)->Iterations(20);

// The player's share of BM_RemoveOne: the same removal with nothing watching the queue.
void BM_RemoveOnePlayerAlone(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
    PlaybackEventLog log;
    player::QueueingPlayerController alone(nullptr, &log);
    for (auto _ : state) {
        state.PauseTiming();
        alone.playTracks(scene.ids().mid(0, 100000), std::nullopt, 0);
        const QString uid = alone.state().queue[50000].uid;
        state.ResumeTiming();
        alone.removeFromQueue(uid);
        benchmark::DoNotOptimize(alone.state().queue.size());
    }
}
BENCHMARK(BM_RemoveOnePlayerAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClearUpcoming(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
    for (auto _ : state) {
        state.PauseTiming();
        scene.fill(100001);
        state.ResumeTiming();
        queue::clearUpcomingQueue(scene.player());
        benchmark::DoNotOptimize(scene.view().upcoming()->count());
    }
}
BENCHMARK(BM_ClearUpcoming)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SceneSlot<Scene>::release();
    return 0;
}
