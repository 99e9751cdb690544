// Opening the full player over the application's container and a library of 100,000
// tracks with a 10,000-item queue, offscreen with the software renderer: from the call
// that opens it to the end of the first frame that shows it. Target: under 150 ms.
//
// BM_OpenFullPlayer: one opening per iteration (manual time); the page then slides out
// again, which is not counted.

#include "audio/engine/engine_player_controller.h"
#include "bench_app.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "features/full_player/full_player_opener.h"
#include "large_library.h"
#include "ui/context/app_context.h"
#include "ui/sheets/screen_host.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace lumora;

constexpr int kQueueLength = 10000;

const char kScene[] = R"(
import QtQuick
import Lumora

Window {
    width: 480
    height: 900
    visible: true
    color: Theme.background
    ScreenLayer {
        anchors.fill: parent
    }
}
)";

class Scene {
public:
    // Made at first use; main() lets it go while the application still exists.
    static std::unique_ptr<Scene>& slot() {
        static std::unique_ptr<Scene> scene;
        return scene;
    }
    static Scene& instance() {
        if (!slot())
            slot().reset(new Scene);
        return *slot();
    }
    ~Scene() {
        window_.reset();
        engine_.reset();
        services_.releaseAll();
    }

    // Opens the full player; the time until the first frame that shows it, in seconds.
    double open() {
        auto& screens = services_.get<ui::ScreenHost>();
        bool framed = false;
        bool shown = false;
        const auto connection =
            QObject::connect(window_.get(), &QQuickWindow::frameSwapped, [&] { framed = shown; });
        QElapsedTimer clock;
        clock.start();
        full_player::showFullPlayer(screens);
        shown = window_->findChild<QQuickItem*>(QStringLiteral("full-player")) != nullptr;
        window_->contentItem()->update();
        bench::spinUntil([&] {
            shown = shown || window_->findChild<QQuickItem*>(QStringLiteral("full-player"));
            return framed;
        }, 10000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        QObject::disconnect(connection);
        if (!framed)
            qFatal("the full player was not drawn");
        return seconds;
    }

    void close() {
        auto& screens = services_.get<ui::ScreenHost>();
        screens.closeTop();
        bench::spinUntil([&] { return screens.depth() == 0; }, 10000);
    }

private:
    Scene() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& tracks = services_.get<TracksByIdEntry>();
        QElapsedTimer clock;
        clock.start();
        while (tracks.value().size() < bench::kTracks && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (tracks.value().size() != bench::kTracks)
            qFatal("the tracks did not load");

        // A queue as the player reports it, without playing it.
        const QStringList ids = tracks.value().keys().mid(0, kQueueLength);
        auto& holder = services_.get<engine::EnginePlayerController>().stateHolder();
        player::PlayerState state = holder.value();
        state.queue.clear();
        for (int i = 0; i < ids.size(); ++i)
            state.queue.push_back({QStringLiteral("q%1").arg(i), ids[i]});
        state.currentIndex = 0;
        state.duration = std::chrono::milliseconds(240000);
        state.playContext = player::PlayContext{player::PlayContextType::Queue, std::nullopt,
                                                QStringLiteral("Queue")};
        holder.set(state);

        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        ui::AppContext::attach(*engine_, services_);
        QQmlComponent component(engine_.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/Lumora/FullPlayerBench.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_)
            qFatal("the scene did not load: %s", qPrintable(component.errorString()));
        clock.restart();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};

void BM_OpenFullPlayer(benchmark::State& state) {
    Scene& scene = Scene::instance();
    for (auto _ : state) {
        state.SetIterationTime(scene.open());
        state.PauseTiming();
        scene.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFullPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scene::slot().reset();
    return 0;
}
