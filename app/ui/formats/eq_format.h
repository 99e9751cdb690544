#pragma once

#include "audio/engine/eq_presets.h"
#include "l10n/app_localizations.h"
#include "ui/formats/replay_gain_format.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace lumora::ui {

// An equaliser gain in dB without the unit: "0" for zero, else "+" or the minus sign
// U+2212 and the magnitude, whole numbers without decimals, others with one in the
// language's decimal separator (6 → "+6", -1.5 → "−1.5", 3.5 → "+3,5" in Vietnamese).
QString formatEqDb(const QLocale& locale, double db);
// The same without a leading "+": the preamp only ever cuts, so a sign on positive
// values would read as a boost (2 → "2", -3.5 → "−3.5").
QString formatEqPreampDb(const QLocale& locale, double db);

inline QString formatEqDb(l10n::Language language, double db) {
    return formatEqDb(numberLocale(language), db);
}
inline QString formatEqPreampDb(l10n::Language language, double db) {
    return formatEqPreampDb(numberLocale(language), db);
}

// A preset as the equaliser's views name it: the user preset of that id (its id when it
// has no name), else the built-in preset's label ("Flat" for an unknown id).
QString eqPresetDisplayName(const l10n::AppLocalizations& l10n, const QString& id,
                            const QList<engine::EqPreset>& userPresets);

}  // namespace lumora::ui
