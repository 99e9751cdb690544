/*
 * Holds the width rule for the two-pane frame and converts between page ids and their short names.
 */
#include "features/settings/settings_layout.h"

namespace lumora::settings_views {

bool settingsIsTwoPane(double windowWidth) noexcept {
    return windowWidth >= kSettingsTwoPaneMinWidth;
}

QString pageName(settings::SettingsPageId id) {
    // Drops the prefix by length: "settings.audio" becomes "audio".
    return settings::pageIdText(id).mid(QStringLiteral("settings.").size());
}

// Tries each id from 0 up to experimental, which must therefore stay the last value of an enum
// without gaps.
std::optional<settings::SettingsPageId> pageIdOfName(QStringView name) {
    for (int i = 0; i <= static_cast<int>(settings::SettingsPageId::experimental); ++i) {
        const auto id = static_cast<settings::SettingsPageId>(i);
        if (pageName(id) == name)
            return id;
    }
    return std::nullopt;
}

}  // namespace lumora::settings_views
