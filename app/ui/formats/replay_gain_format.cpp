#include "ui/formats/replay_gain_format.h"

#include <cmath>
#include <cstdlib>

namespace lumora::ui {

QLocale numberLocale(l10n::Language language) {
    QLocale locale(language == l10n::Language::vietnamese ? QLocale::Vietnamese : QLocale::English);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString formatReplayGainDb(const QLocale& locale, double value, bool plus) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Tenths as a whole number, so that "has a fraction" is exact.
    const long long tenths = std::llround(value * 10.0);
    if (tenths == 0)
        return QStringLiteral("0");
    const long long magnitude = std::llabs(tenths);
    QString text = locale.toString(magnitude / 10);
    if (magnitude % 10 != 0)
        text += locale.decimalPoint() + locale.toString(magnitude % 10);
    if (tenths < 0)
        return QChar(0x2212) + text;
    return plus ? QLatin1Char('+') + text : text;
}

QString formatReplayGainPeak(const QLocale& locale, double value) {
    return locale.toString(value, 'f', 3);
}

}  // namespace lumora::ui
