// Entering listening mode over the application's container, a library of 100,000 tracks
// and a queue of 10,000 of them, offscreen: from making the mode's body (stage, content,
// docked panel on the queue) in a 1280 x 800 window to its first drawn frame. Target:
// under 150 ms. The first entry, which loads the types and makes the services the views
// read, is reported as the counter first_ms.

#include "audio/engine/engine_player_controller.h"
#include "bench_app.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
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

constexpr int kQueueItems = 10000;

const char kListeningScene[] = R"(
import QtQuick
import Lumora

Window {
    width: 1280
    height: 800
    visible: true
    color: Theme.background
    ListeningModeBody {
        anchors.fill: parent
    }
}
)";

class ListeningScene {
public:
    // Made at first use; main() lets it go while the application still exists.
    static std::unique_ptr<ListeningScene>& slot() {
        static std::unique_ptr<ListeningScene> scene;
        return scene;
    }
    static ListeningScene& instance() {
        if (!slot())
            slot().reset(new ListeningScene);
        return *slot();
    }
    ~ListeningScene() {
        engine_.reset();
        services_.releaseAll();
    }

    // The first entry's milliseconds, types and services made on the way.
    double first() const noexcept { return first_; }

    // The milliseconds from making the window to its first frame.
    double enter() {
        QQmlComponent component(engine_.get());
        component.setData(kListeningScene, QUrl(QStringLiteral("qrc:/Lumora/ListeningBench.qml")));
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            qFatal("the scene did not load: %s", qPrintable(component.errorString()));
        bool drawn = false;
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(),
                         [&drawn] { drawn = true; });
        if (!bench::spinUntil([&drawn] { return drawn; }, 10000))
            qFatal("no frame was drawn");
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    }

private:
    ListeningScene() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        auto& tracks = services_.get<TracksByIdEntry>();
        if (!bench::spinUntil([&tracks] { return tracks.value().size() == bench::kTracks; }))
            qFatal("the tracks did not load");

        // A queue as the player reports it, the first item current, without playing it.
        auto& holder = services_.get<engine::EnginePlayerController>().stateHolder();
        player::PlayerState state = holder.value();
        int n = 0;
        for (auto it = tracks.value().cbegin(); it != tracks.value().cend() && n < kQueueItems;
             ++it, ++n)
            state.queue.append({QStringLiteral("q%1").arg(n + 1), it.key()});
        state.currentIndex = 0;
        state.duration = std::chrono::milliseconds(240000);
        holder.set(state);

        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        ui::AppContext::attach(*engine_, services_);
        // The first entry pays for loading the types and making the services the views
        // read; the figure is of entering again, as a user does, the first one a counter.
        first_ = enter();
    }

    QTemporaryDir dir_;
    ServiceContainer services_;
    std::unique_ptr<QQmlEngine> engine_;
    double first_ = 0;
};

void BM_EnterListeningMode(benchmark::State& state) {
    ListeningScene& scene = ListeningScene::instance();
    for (auto _ : state)
        state.SetIterationTime(scene.enter() / 1000.0);
    state.counters["first_ms"] = scene.first();
}
BENCHMARK(BM_EnterListeningMode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ListeningScene::slot().reset();
    return 0;
}
