/*
 * Fills the options a test left empty, then declares the application's services over them with
 * preferences kept in memory. The other calls turn asynchronous service work into blocking steps
 * that end once the answer has reached the calling thread.
 */
#include "app_fixture.h"

#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/library_scanner.h"

#include "wait.h"

#include <QObject>

namespace lumora::test {

AppServices::AppServices(AppServiceOptions options) : options_(std::move(options)) {
    if (options_.appSupportDir.isEmpty())
        options_.appSupportDir = appSupport_.path();
    if (options_.cacheDir.isEmpty())
        options_.cacheDir = appSupport_.path() + QStringLiteral("/cache");
    if (options_.audioOutput.isEmpty())
        options_.audioOutput = QStringLiteral("null");
    options_.followDesktopSettings = false;
    if (options_.analysisLibraryDir.isEmpty())
        options_.analysisLibraryDir = qEnvironmentVariable("LUMORA_DATA_DIR");
    auto store = std::make_unique<settings::MemoryPreferenceStore>(
        settings::settingsAllowList(settings::defaultSettingsRegistry()));
    // Taken before the move below empties store; prefs() reads through this pointer.
    prefs_ = store.get();
    declareAppServices(services_, options_, std::move(store));
}

AppServices::~AppServices() {
    services_.releaseAll();
}

bool AppServices::addFolder(const QString& folder, int timeoutMs) {
    QObject receiver;
    std::optional<bool> added;
    services_.get<LibraryScanner>().addFolder(
        folder, &receiver, [&](Result<AddedFolder> result) { added = result.ok(); });
    // No value yet means no answer, so a timeout and a failed scan both give false.
    return waitUntil([&] { return added.has_value(); }, timeoutMs) && *added;
}

bool AppServices::waitForDatabase() {
    services_.get<AppDatabase>().waitForIdle();
    return waitForPostedEvents();
}

}  // namespace lumora::test
