// The UI thread's work for one position report of the player (four a second while a
// track plays) with the player bar and the mini player on screen, offscreen, over the
// application's container and a library of 100,000 tracks. Target: under 0.5 ms.
//
// BM_PositionUpdate: the new state published and every binding it wakes re-evaluated.
// BM_PositionUpdateAndFrame: the same, then the events it posts handled, which includes
// the frame the software renderer draws for the moved seek bar and progress line.

#include "app_services.h"
#include "audio/engine/engine_player_controller.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "bench_app.h"
#include "large_library.h"
#include "ui/context/app_context.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace lumora;

const char kScene[] = R"(
import QtQuick
import Lumora

Window {
    width: 1280
    height: 800
    visible: true
    color: Theme.background
    PlayerBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 72
    }
    MiniPlayer {
        width: 480
        height: implicitHeight
    }
}
)";

class Scene {
public:
    ~Scene() {
        window_.reset();
        engine_.reset();
        services_.releaseAll();
    }

    // Publishes the next position, 250 ms on.
    void step() {
        position_ = (position_ + 250) % 240000;
        state_.position = std::chrono::milliseconds(position_);
        holder().set(state_);
    }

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

        // A current track as the player reports it, without playing it.
        state_ = holder().value();
        state_.queue = {{QStringLiteral("q1"), QStringLiteral("tr_1")}};
        state_.currentIndex = 0;
        state_.duration = std::chrono::milliseconds(240000);
        state_.isPlaying = true;
        holder().set(state_);

        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        ui::AppContext::attach(*engine_, services_);
        QQmlComponent component(engine_.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/Lumora/PlayerBench.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_)
            qFatal("the scene did not load: %s", qPrintable(component.errorString()));
        clock.restart();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    ValueHolder<player::PlayerState>& holder() {
        return services_.get<engine::EnginePlayerController>().stateHolder();
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    player::PlayerState state_;
    qint64 position_ = 0;
};

void BM_PositionUpdate(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
    for (auto _ : state)
        scene.step();
}
BENCHMARK(BM_PositionUpdate)->Unit(benchmark::kMicrosecond);

void BM_PositionUpdateAndFrame(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
    for (auto _ : state) {
        scene.step();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PositionUpdateAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SceneSlot<Scene>::release();
    return 0;
}
