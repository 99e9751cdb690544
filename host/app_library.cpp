/*
 * Opens a shared library by path, looks up its one entry point and runs it with the host's
 * context. load() must succeed before start(), and each step that fails leaves its text in error_
 * for the caller to report.
 */
#include "app_library.h"

#include <QDir>

namespace lumora::host {

QString AppLibrary::pathBeside(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("data/app.so"));
}

AppLibrary::AppLibrary(const QString& path) : library_(path) {}

bool AppLibrary::load() {
    if (!library_.load()) {
        error_ = library_.errorString();
        return false;
    }
    // The cast must match the exported function's real signature, since resolve() looks it up by
    // name alone.
    entry_ = reinterpret_cast<LumoraAppEntry>(library_.resolve(LUMORA_APP_ENTRY_NAME));
    if (!entry_) {
        error_ = QStringLiteral("entry point %1 missing in %2")
                     .arg(QLatin1String(LUMORA_APP_ENTRY_NAME), library_.fileName());
        return false;
    }
    return true;
}

bool AppLibrary::start(const LumoraHostContext& context) {
    if (!entry_) {
        error_ = QStringLiteral("application library not loaded");
        return false;
    }
    if (entry_(&context) != 0) {
        error_ = QStringLiteral("application library failed to start");
        return false;
    }
    return true;
}

}  // namespace lumora::host
