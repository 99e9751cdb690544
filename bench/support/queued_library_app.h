#pragma once

// What the benchmarks of the player's views stand on: the application's services over the
// generated library with a queue of its tracks as the player reports it, without playing
// it, and a QML engine over those services.

#include "core/service_container.h"

#include <QTemporaryDir>

#include <memory>

class QQmlEngine;

namespace lumora::bench {

class QueuedLibraryApp {
public:
    // The first queueLength tracks in the tracks entry's order as the queue, the first of
    // them current, 4 minutes long.
    explicit QueuedLibraryApp(int queueLength);
    ~QueuedLibraryApp();
    QueuedLibraryApp(const QueuedLibraryApp&) = delete;
    QueuedLibraryApp& operator=(const QueuedLibraryApp&) = delete;

    ServiceContainer& services() noexcept { return services_; }
    QQmlEngine& engine() noexcept { return *engine_; }

private:
    QTemporaryDir dir_;
    ServiceContainer services_;
    std::unique_ptr<QQmlEngine> engine_;
};

}  // namespace lumora::bench
