#include "features/eq/eq_labels.h"

#include "audio/engine/eq_math.h"
#include "audio/engine/eq_settings.h"
#include "l10n/language_controller.h"
#include "ui/formats/replay_gain_format.h"

namespace lumora::eq {

QString eqBandLabel(int index) {
    if (index < 0 || index >= engine::kEqBandCount)
        return {};
    const int hz = static_cast<int>(engine::kEqBandFrequencies[static_cast<size_t>(index)]);
    if (hz < 1000)
        return QString::number(hz);
    if (hz % 1000 == 0)
        return QString::number(hz / 1000) + QLatin1Char('k');
    return QString::number(hz / 1000.0) + QLatin1Char('k');
}

QString formatEqDb(l10n::Language language, double db) {
    // Gains sit on a 0.5 dB grid, so one decimal is exact.
    return ui::formatReplayGainDb(language, db, true);
}

QString eqPresetName(const l10n::AppLocalizations& l10n, const QString& id,
                     const QList<engine::EqPreset>& userPresets) {
    for (const engine::EqPreset& preset : userPresets) {
        if (preset.id == id)
            return preset.name.value_or(preset.id);
    }
    return engine::eq_presets::label(l10n.localeName(), id);
}

QString eqPresetRowValue(const l10n::AppLocalizations& l10n, const QString& name, bool modified) {
    if (!modified)
        return name;
    return name + QStringLiteral(" · ") + l10n.text("eq.modified");
}

void watchEqPresetName(QObject* context, engine::EqSettingsController& controller,
                       l10n::LanguageController& language, const std::function<void()>& changed) {
    QObject::connect(&controller.holder(), &ValueHolderBase::changed, context, changed);
    QObject::connect(&controller.userPresetsHolder(), &ValueHolderBase::changed, context, changed);
    QObject::connect(&language, &l10n::LanguageController::languageChanged, context, changed);
}

}  // namespace lumora::eq
