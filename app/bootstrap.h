#pragma once

#include "app_services.h"

#include <QString>

#include <chrono>
#include <functional>

class QQmlApplicationEngine;

namespace lumora {

class MethodMessenger;

struct BootstrapOptions {
    AppServiceOptions services;
    // The settings file; empty: "settings.json" in the application-support folder.
    QString settingsFile;
    // Prepares libmpv; empty: the real preparation. A test puts a failing one here.
    std::function<void()> initMediaEngine;
    // How long the library's reads wait for the first frame before they go anyway: a
    // window that is never drawn (started hidden) must not keep them back.
    std::chrono::milliseconds libraryWaitsForTheFirstFrame{1000};
};

// Starts the application code inside the host's engine: process-wide hooks, the
// licences, libmpv, the settings, the service container and the root view, then
// (without waiting) the playback services; the library is read after the first frame.
// Returns 0 once the root view exists, 1 when it could not be created. Optional services
// that fail are logged and skipped.
int bootstrap(QQmlApplicationEngine& engine, MethodMessenger* messenger,
              BootstrapOptions options = {});

}  // namespace lumora
