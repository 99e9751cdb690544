/*
 * Connects a setting's definition to storage: reads, writes and normalisation go through its codec
 * with the default as fallback, while a row lacking a key or codec reads its default and stores
 * nothing.
 */
#include "core/settings/setting_def.h"

#include <algorithm>

namespace lumora::settings {

QString pageIdText(SettingsPageId id) {
    // Indexed by the enum's number, so the order must follow SettingsPageId: audio is 5 and gives
    // "settings.audio".
    static const char* const names[] = {"appearance", "names", "language", "library",
                                        "playback",   "audio", "about",    "experimental"};
    return QStringLiteral("settings.") + QLatin1String(names[static_cast<int>(id)]);
}

std::vector<SettingOption> enumOptions(const QStringList& names, ValueLabel label,
                                       ViewBlock leading, ViewBlock preview) {
    std::vector<SettingOption> options;
    options.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& n : names)
        options.push_back({n, label, leading, preview});
    return options;
}

bool SettingDef::existsOn(AppPlatform platform) const noexcept {
    return platforms.empty() ||
           std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
}

SettingValue SettingDef::read(const PreferenceStore& store) const noexcept {
    if (!isStored())
        return defaultValue;
    return codec->read(store, key, defaultValue);
}

Result<void> SettingDef::write(PreferenceStore& store, const SettingValue& value) const {
    if (!isStored())
        return {};
    // Normalising first hands the codec a value it can store, such as 0.7 for a transparency of
    // 0.9.
    return codec->write(store, key, codec->normalize(value, defaultValue));
}

SettingValue SettingDef::normalize(const SettingValue& value) const {
    return codec ? codec->normalize(value, defaultValue) : value;
}

}  // namespace lumora::settings
