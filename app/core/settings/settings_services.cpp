/*
 * Locates and opens the settings file, and tells the service container how to build the objects
 * that work on it. Each factory takes its dependencies from the container it is handed, so nothing
 * is constructed here.
 */
#include "core/settings/settings_services.h"

#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_registry.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora::settings {

QString settingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("settings.json"));
}

Result<std::unique_ptr<JsonPreferenceStore>> createSettingsStorage(const QString& filePath) {
    return JsonPreferenceStore::open(filePath, settingsAllowList(defaultSettingsRegistry()));
}

void declareSettingsServices(ServiceContainer& container, SettingsState::Options options) {
    container.declareBound<PreferenceStore>();
    // Options are captured by value, because the factory can run after this function has returned.
    container.declare<SettingsState>([options](ServiceContainer& c) {
        return std::make_unique<SettingsState>(c.get<PreferenceStore>(), options);
    });
    container.declare<LayoutPrefsController>([](ServiceContainer& c) {
        return std::make_unique<LayoutPrefsController>(c.get<PreferenceStore>());
    });
    // The palette is built on the notifier of the palette row, so resolving it also resolves the
    // settings state.
    container.declare<SelectedPalette>([](ServiceContainer& c) {
        return std::make_unique<SelectedPalette>(
            c.get<SettingsState>().notifier(SettingRow::palette));
    });
}

}  // namespace lumora::settings
