#pragma once

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"

#include "temp_dir.h"

#include <QStringList>

#include <cstdint>

namespace lumora::test {

// The application's whole container, as start-up declares it, over temporary folders:
// settings in memory, the null audio output, the analysis library of the build.
class AppServices {
public:
    explicit AppServices(AppServiceOptions options = {});
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    ServiceContainer& services() noexcept { return services_; }
    settings::MemoryPreferenceStore& prefs() noexcept { return *prefs_; }
    const AppServiceOptions& options() const noexcept { return options_; }
    QString appSupportDir() const { return options_.appSupportDir; }

    // Adds folder to the library and waits for the scan; false when it failed.
    bool addFolder(const QString& folder, int timeoutMs = 30000);

    // Waits until the library database has done every job queued so far (the watched
    // reads they set off included) and what it answered has arrived on this thread.
    bool waitForDatabase();

private:
    TempDir appSupport_;
    AppServiceOptions options_;
    ServiceContainer services_;
    settings::MemoryPreferenceStore* prefs_ = nullptr;
};

}  // namespace lumora::test
