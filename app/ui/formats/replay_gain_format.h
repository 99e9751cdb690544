#pragma once

#include "l10n/app_localizations.h"

#include <QLocale>
#include <QString>

namespace lumora::ui {

// The number conventions of an interface language: "." as the decimal separator in
// English, "," in Vietnamese, never a group separator.
QLocale numberLocale(l10n::Language language);

// A gain in dB as ReplayGain texts show it, without the unit: rounded to one decimal
// (halves away from zero); "0" when that is zero; else one decimal only when the rounded
// value has a fraction, "+" before positive values when plus is set and the minus sign
// U+2212 before negative ones. 6.54 → "+6.5", -0.06 → "−0.1", 0.04 → "0", 2.0 → "+2".
QString formatReplayGainDb(const QLocale& locale, double value, bool plus = true);
// A linear peak with three decimals: 0.98765 → "0.988" ("0,988" in Vietnamese).
QString formatReplayGainPeak(const QLocale& locale, double value);

inline QString formatReplayGainDb(l10n::Language language, double value, bool plus = true) {
    return formatReplayGainDb(numberLocale(language), value, plus);
}
inline QString formatReplayGainPeak(l10n::Language language, double value) {
    return formatReplayGainPeak(numberLocale(language), value);
}

}  // namespace lumora::ui
