#include "ui/formats/eq_format.h"

#include <cmath>

namespace lumora::ui {

QString formatEqDb(const QLocale& locale, double db) {
    if (!std::isfinite(db) || db == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::abs(db);
    const QString digits = magnitude == std::floor(magnitude)
                               ? locale.toString(static_cast<long long>(magnitude))
                               : locale.toString(magnitude, 'f', 1);
    return (db < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + digits;
}

QString formatEqPreampDb(const QLocale& locale, double db) {
    QString text = formatEqDb(locale, db);
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    return text;
}

QString eqPresetDisplayName(const l10n::AppLocalizations& l10n, const QString& id,
                            const QList<engine::EqPreset>& userPresets) {
    for (const engine::EqPreset& preset : userPresets) {
        if (preset.id == id)
            return preset.name.value_or(preset.id);
    }
    return engine::eq_presets::label(l10n.localeName(), id);
}

}  // namespace lumora::ui
