#pragma once

// How the equaliser's bands and preset row read as text (gains and preset names: the
// shared ui/formats/eq_format.h).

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
// The preset row's value: the name, then " · modified" when the settings are modified.
QString eqPresetRowValue(const l10n::AppLocalizations& l10n, const QString& name, bool modified);

// Calls changed whenever the shown preset name may differ: the chosen preset, the user
// presets or the language changed. Lives as long as context.
void watchEqPresetName(QObject* context, engine::EqSettingsController& controller,
                       l10n::LanguageController& language, const std::function<void()>& changed);

}  // namespace lumora::eq
