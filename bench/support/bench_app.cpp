/*
 * Puts the application's services over the generated library, and lets benchmarks wait on the
 * event loop and read a percentile. The services are declared first, because the library is
 * written through the database taken from their container.
 */
#include "bench_app.h"

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "large_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace lumora::bench {

void declareLargeLibraryApp(ServiceContainer& services, const QString& dir) {
    AppServiceOptions options;
    options.appSupportDir = dir;
    options.audioOutput = QStringLiteral("null");
    options.followDesktopSettings = false;
    declareAppServices(services, options,
                       std::make_unique<settings::MemoryPreferenceStore>(
                           settings::settingsAllowList(settings::defaultSettingsRegistry())));
    if (auto written = writeLargeLibrary(services.get<AppDatabase>()); !written)
        qFatal("cannot build the library: %s", qPrintable(written.error().message));
}

bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // done() is asked before the clock, so a condition that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    // With 200 values, p = 0.5 reads index 100; p = 1 gives 200, past the end, and is held at 199,
    // the largest.
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

}  // namespace lumora::bench
