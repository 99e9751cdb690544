#pragma once

#include "core/settings/setting_def.h"

#include <QString>

#include <optional>

namespace lumora::settings_views {

// From this logical window width on, every settings location shows the two-pane frame.
inline constexpr double kSettingsTwoPaneMinWidth = 1024.0;

bool settingsIsTwoPane(double windowWidth) noexcept;

// "audio" for the audio page: the page id's name, as locations and QML name pages.
QString pageName(settings::SettingsPageId id);
std::optional<settings::SettingsPageId> pageIdOfName(QStringView name);

}  // namespace lumora::settings_views
