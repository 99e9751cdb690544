#pragma once

#include "core/settings/setting_value.h"
#include "core/settings/settings_texts.h"

namespace lumora::settings::labels {

// Labels of setting values, each given the value's stored name (or language code).
// An unknown name gives an empty text.
QString themeMode(const Localizer& l10n, QStringView mode);
QString font(const Localizer& l10n, QStringView font);
QString coverStyle(const Localizer& l10n, QStringView style);
QString playerMeter(const Localizer& l10n, QStringView mode);
QString bitPerfectBadge(const Localizer& l10n, QStringView mode);
QString nameMode(const Localizer& l10n, QStringView mode);
// "en" and "vi" name themselves; anything else, or nothing, is "System default".
QString language(const Localizer& l10n, const SettingValue& code);

// The transparency slider's label: "Off" at zero, else a whole percentage.
QString transparency(const Localizer& l10n, double value);

}  // namespace lumora::settings::labels
