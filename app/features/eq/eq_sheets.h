#pragma once

// The equaliser's preset sheets: the preset choice (user presets, then the built-in
// ones), the rename/delete actions of a user preset, and the save sheet. Each opens for
// the page that asked and does its follow-up only while that page still lives.

#include "audio/engine/eq_settings.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/sheet_models.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace lumora {
class ServiceContainer;
}

namespace lumora::eq {

// The preset sheet's options: the user presets in stored order under "Yours" with the
// count of used places, then the built-in ones under "Built-in"; the current one marked
// "modified" when the settings are. The first user preset tells, under its label, that
// a long press on a user preset (which runs onLongPress) renames or deletes it.
QList<ui::ChoiceOption> eqPresetOptions(
    const l10n::AppLocalizations& l10n, const engine::EqSettings& settings,
    const QList<engine::EqPreset>& userPresets,
    const std::function<void(const engine::EqPreset&)>& onLongPress);

// At most maxUnits UTF-16 units, never ending inside a surrogate pair.
QString cutPresetName(const QString& name, int maxUnits = engine::EqSettingsController::maxNameLength);

void showEqPresetSheet(ServiceContainer& services, QObject* page);
void showEqPresetActions(ServiceContainer& services, QObject* page, const engine::EqPreset& preset);
// done runs once the sheet has closed, whatever its outcome.
void showEqSaveSheet(ServiceContainer& services, QObject* page,
                     std::optional<engine::EqPreset> rename = std::nullopt,
                     std::function<void()> done = {});

}  // namespace lumora::eq
