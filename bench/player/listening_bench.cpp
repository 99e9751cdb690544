// Entering listening mode over the application's container, a library of 100,000 tracks
// and a queue of 10,000 of them, offscreen: from making the mode's body (stage, content,
// docked panel on the queue) in a 1280 x 800 window to its first drawn frame. Target:
// under 150 ms. The first entry, which loads the types and makes the services the views
// read, is reported as the counter first_ms.

#include "bench_app.h"
#include "queued_library_app.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>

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

    // The first entry's milliseconds, types and services made on the way.
    double first() const noexcept { return first_; }

    // The milliseconds from making the window to its first frame.
    double enter() {
        QQmlComponent component(&app_.engine());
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
    friend class bench::SceneSlot<ListeningScene>;

    ListeningScene() : app_(kQueueItems) {
        // The first entry pays for loading the types and making the services the views
        // read; the figure is of entering again, as a user does, the first one a counter.
        first_ = enter();
    }

    bench::QueuedLibraryApp app_;
    double first_ = 0;
};

void BM_EnterListeningMode(benchmark::State& state) {
    ListeningScene& scene = bench::SceneSlot<ListeningScene>::instance();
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
    bench::SceneSlot<ListeningScene>::release();
    return 0;
}
