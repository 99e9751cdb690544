// Opening the full player over the application's container and a library of 100,000
// tracks with a 10,000-item queue, offscreen with the software renderer: from the call
// that opens it to the end of the first frame that shows it. Target: under 150 ms.
//
// BM_OpenFullPlayer: one opening per iteration (manual time); the page then slides out
// again, which is not counted.

#include "audio/engine/engine_player_controller.h"
#include "bench_app.h"
#include "features/full_player/full_player_opener.h"
#include "queued_library_app.h"
#include "ui/sheets/screen_host.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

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
    ~Scene() { window_.reset(); }

    // Opens the full player; the time until the first frame that shows it, in seconds.
    double open() {
        auto& screens = app_.services().get<ui::ScreenHost>();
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
        auto& screens = app_.services().get<ui::ScreenHost>();
        screens.closeTop();
        bench::spinUntil([&] { return screens.depth() == 0; }, 10000);
    }

private:
    friend class bench::SceneSlot<Scene>;

    Scene() : app_(kQueueLength) {
        auto& holder = app_.services().get<engine::EnginePlayerController>().stateHolder();
        player::PlayerState state = holder.value();
        state.playContext = player::PlayContext{player::PlayContextType::Queue, std::nullopt,
                                                QStringLiteral("Queue")};
        holder.set(state);

        QQmlComponent component(&app_.engine());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/Lumora/FullPlayerBench.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_)
            qFatal("the scene did not load: %s", qPrintable(component.errorString()));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    bench::QueuedLibraryApp app_;
    std::unique_ptr<QQuickWindow> window_;
};

void BM_OpenFullPlayer(benchmark::State& state) {
    Scene& scene = bench::SceneSlot<Scene>::instance();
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
    bench::SceneSlot<Scene>::release();
    return 0;
}
