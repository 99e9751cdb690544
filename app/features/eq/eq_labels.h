#pragma once

// How the equaliser's bands, gains and presets read as text.

#include "audio/engine/eq_presets.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace lumora::engine {
class EqSettingsController;
}
namespace lumora::l10n {
class LanguageController;
}

namespace lumora::eq {

// A band's centre frequency: "31" … "500", then "1k" … "16k".
QString eqBandLabel(int index);
// "0"; else "+" or the minus sign U+2212 and the magnitude, one decimal only when it has
// a fraction ("+6", "−1.5"; Vietnamese "−1,5").
QString formatEqDb(l10n::Language language, double db);
// The preset's name as the settings page shows it: a user preset's name (its id when it
// has none), else the built-in label ("Flat" for an id that is neither).
QString eqPresetName(const l10n::AppLocalizations& l10n, const QString& id,
                     const QList<engine::EqPreset>& userPresets);
// The preset row's value: the name, then " · modified" when the settings are modified.
QString eqPresetRowValue(const l10n::AppLocalizations& l10n, const QString& name, bool modified);

// Calls changed whenever the shown preset name may differ: the chosen preset, the user
// presets or the language changed. Lives as long as context.
void watchEqPresetName(QObject* context, engine::EqSettingsController& controller,
                       l10n::LanguageController& language, const std::function<void()>& changed);

}  // namespace lumora::eq
