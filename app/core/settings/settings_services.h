#pragma once

#include "core/result.h"
#include "core/service_container.h"
#include "core/settings/json_preference_store.h"
#include "core/settings/settings_state.h"

#include <memory>

namespace lumora::settings {

// The settings file in the per-user application-support directory.
QString settingsFilePath();

// Opens the preference store with the allow-list of every stored setting plus the
// audio engine's two output keys. Start-up binds the result into the container.
Result<std::unique_ptr<JsonPreferenceStore>> createSettingsStorage(
    const QString& filePath = settingsFilePath());

// Declares the settings entries: the preference store (bound by start-up; using it
// unbound is a programming error), the notifiers, the layout controller and the
// selected palette.
void declareSettingsServices(ServiceContainer& container, SettingsState::Options options = {});

}  // namespace lumora::settings
