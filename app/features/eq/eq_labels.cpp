/*
 * Turns band indexes and preset state into short texts, and ties one callback to the three sources
 * a shown preset name depends on.
 */
#include "features/eq/eq_labels.h"

#include "audio/engine/eq_math.h"
#include "audio/engine/eq_settings.h"
#include "l10n/language_controller.h"

namespace lumora::eq {

QString eqBandLabel(int index) {
    if (index < 0 || index >= engine::kEqBandCount)
        return {};
    // The cast drops any fraction: 31.25 would read "31".
    const int hz = static_cast<int>(engine::kEqBandFrequencies[static_cast<size_t>(index)]);
    if (hz < 1000)
        return QString::number(hz);
    if (hz % 1000 == 0)
        return QString::number(hz / 1000) + QLatin1Char('k');
    return QString::number(hz / 1000.0) + QLatin1Char('k');
}

QString eqPresetRowValue(const l10n::AppLocalizations& l10n, const QString& name, bool modified) {
    if (!modified)
        return name;
    return name + QStringLiteral(" · ") + l10n.text("eq.modified");
}

// Only later changes call back, so the caller reads the name once itself. Each connection keeps
// its own copy of the callback and ends when context is destroyed.
void watchEqPresetName(QObject* context, engine::EqSettingsController& controller,
                       l10n::LanguageController& language, const std::function<void()>& changed) {
    QObject::connect(&controller.holder(), &ValueHolderBase::changed, context, changed);
    QObject::connect(&controller.userPresetsHolder(), &ValueHolderBase::changed, context, changed);
    QObject::connect(&language, &l10n::LanguageController::languageChanged, context, changed);
}

}  // namespace lumora::eq
