/*
 * Loads the generated library, puts a queue straight into the player's state, then attaches a QML
 * engine to the services. The queue is made from the loaded tracks, so the wait for them has to
 * come first.
 */
#include "queued_library_app.h"

#include "audio/engine/engine_player_controller.h"
#include "bench_app.h"
#include "data/providers/data_entries.h"
#include "large_library.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

namespace lumora::bench {

QueuedLibraryApp::QueuedLibraryApp(int queueLength) {
    declareLargeLibraryApp(services_, dir_.path());
    auto& tracks = services_.get<TracksByIdEntry>();
    if (!spinUntil([&tracks] { return tracks.value().size() == kTracks; }))
        qFatal("the tracks did not load");

    auto& holder = services_.get<engine::EnginePlayerController>().stateHolder();
    // The state is changed as a copy and set once, so the queue, index and duration arrive
    // together.
    player::PlayerState state = holder.value();
    state.queue.clear();
    int n = 0;
    for (auto it = tracks.value().cbegin(); it != tracks.value().cend() && n < queueLength;
         ++it, ++n)
        state.queue.push_back({QStringLiteral("q%1").arg(n), it.key()});
    state.currentIndex = 0;
    state.duration = std::chrono::milliseconds(240000);
    holder.set(state);

    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    ui::AppContext::attach(*engine_, services_);
}

QueuedLibraryApp::~QueuedLibraryApp() {
    // The engine is attached to the services, so it goes before they are released.
    engine_.reset();
    services_.releaseAll();
}

}  // namespace lumora::bench
