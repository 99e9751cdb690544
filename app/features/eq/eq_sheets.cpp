/*
 * Builds and opens the equaliser's sheets from the settings controller's current state. The preset
 * sheet and a user preset's action sheet form a loop: a long press opens the actions, and leaving
 * them opens the preset sheet again, built afresh so that it reads the presets as they then are. A
 * rename takes a detour through the save sheet, which runs the reopening step itself. Callbacks
 * hold the page in a QPointer, since it may be destroyed while a sheet is up.
 */
#include "features/eq/eq_sheets.h"

#include "core/service_container.h"
#include "features/eq/eq_save_sheet.h"
#include "l10n/language_controller.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/sheet_host.h"

#include <QPointer>

#include <memory>

namespace lumora::eq {

using engine::EqPreset;

namespace {

l10n::AppLocalizations eqSheetTexts(ServiceContainer& services) {
    return services.get<l10n::LanguageController>().localizations();
}

}  // namespace

QList<ui::ChoiceOption> eqPresetOptions(const l10n::AppLocalizations& l10n,
                                        const engine::EqSettings& settings,
                                        const QList<EqPreset>& userPresets,
                                        const std::function<void(const EqPreset&)>& onLongPress) {
    // An empty note means no mark, so with unmodified settings even the current preset goes
    // unmarked.
    const QString modified = settings.modified ? l10n.text("eq.modified") : QString();
    auto mark = [&](const QString& id) { return id == settings.preset ? modified : QString(); };
    QList<ui::ChoiceOption> options;
    for (const EqPreset& preset : userPresets) {
        ui::ChoiceOption option;
        option.value = preset.id;
        option.label = preset.name.value_or(preset.id);
        option.note = mark(preset.id);
        // Only the first option carries the section's heading and hint. With no user presets the
        // loop never runs, and the "yours" section is absent.
        if (options.isEmpty()) {
            option.sectionTitle = l10n.text("eq.sheet.yours");
            option.sectionNote = QStringLiteral("%1/%2").arg(userPresets.size()).arg(
                engine::eq_presets::maxUserPresets);
            option.previewText = l10n.text("eq.sheet.holdNote");
        }
        // Both captures are copies: the option is used after this call, when the reference
        // parameters may no longer be valid.
        if (onLongPress)
            option.onLongPress = [onLongPress, preset] { onLongPress(preset); };
        options.append(option);
    }
    bool first = true;
    for (const EqPreset& preset : engine::eq_presets::builtIns()) {
        ui::ChoiceOption option;
        option.value = preset.id;
        option.label = engine::eq_presets::label(l10n.localeName(), preset.id);
        option.note = mark(preset.id);
        // std::exchange returns the old value, so the condition holds on the first pass alone.
        if (std::exchange(first, false))
            option.sectionTitle = l10n.text("eq.sheet.builtIn");
        options.append(option);
    }
    return options;
}

// For example, "ab" followed by an emoji is 4 units long. With maxUnits 3 the last unit kept would
// be the emoji's high surrogate, so end drops from 3 to 2 and "ab" remains.
QString cutPresetName(const QString& name, int maxUnits) {
    if (name.size() <= maxUnits)
        return name;
    qsizetype end = maxUnits;
    // The test for end > 0 comes first, as a limit of 0 would otherwise read index -1.
    if (end > 0 && name.at(end - 1).isHighSurrogate())
        --end;  // the pair's second half lies beyond the cut
    return name.left(end);
}

void showEqPresetSheet(ServiceContainer& services, QObject* page) {
    auto& controller = services.get<engine::EqSettingsController>();
    const l10n::AppLocalizations l10n = eqSheetTexts(services);
    QPointer<QObject> opener(page);
    auto options = eqPresetOptions(l10n, controller.settings(), controller.userPresets(),
                                   [&services, opener](const EqPreset& preset) {
                                       if (opener)
                                           showEqPresetActions(services, opener, preset);
                                   });
    // A dismissed sheet answers no value and leaves the preset as it was. The controller is
    // captured by reference and so must outlive the sheet.
    services.get<ui::SheetHost>().showChoiceSheet(
        l10n.text("eq.preset"), options, QVariant(controller.settings().preset), page,
        [&controller](std::optional<QVariant> picked) {
            if (picked)
                controller.setPreset(picked->toString());
        });
}

void showEqPresetActions(ServiceContainer& services, QObject* page, const EqPreset& preset) {
    const l10n::AppLocalizations l10n = eqSheetTexts(services);
    QPointer<QObject> opener(page);
    // Each way out of the action sheet ends by bringing the preset sheet back; a rename
    // does so once its own sheet has closed.
    auto renaming = std::make_shared<bool>(false);
    // Shared by the close callback and the rename's save sheet, so both routes lead back in the
    // same way.
    auto reopen = [&services, opener] {
        if (opener)
            showEqPresetSheet(services, opener);
    };
    // The flag is a shared_ptr because the rename action and the close callback are separate
    // lambdas that must see the same value. This relies on the tapped action running before the
    // close callback.
    QList<ui::ActionItem> items{
        {{QStringLiteral("edit"), false}, l10n.text("eq.action.rename"),
         [&services, opener, preset, renaming, reopen] {
             *renaming = true;
             if (opener)
                 showEqSaveSheet(services, opener, preset, reopen);
         },
         false, QStringLiteral("eq-action-rename")},
        {{QStringLiteral("delete"), false}, l10n.text("eq.action.delete"),
         [&services, id = preset.id] {
             // Needs only the id and no page, so the deletion goes through even when the opener is
             // gone.
             services.get<engine::EqSettingsController>().deleteUserPreset(id);
         },
         false, QStringLiteral("eq-action-delete")},
    };
    ui::SheetHeader header;
    header.title = preset.name.value_or(preset.id);
    // After a delete or a dismissal the preset sheet returns from here. After a rename it must
    // not, or it would open while the save sheet is still up.
    services.get<ui::SheetHost>().showActionSheet(items, header, page, [renaming, reopen] {
        if (!*renaming)
            reopen();
    });
}

void showEqSaveSheet(ServiceContainer& services, QObject* page, std::optional<EqPreset> rename,
                     std::function<void()> done) {
    // The follow-up needs both a living page and a non-empty done; the default argument leaves
    // done empty.
    QPointer<QObject> opener(page);
    auto* body = new EqSaveSheetBody(services.get<engine::EqSettingsController>(),
                                     eqSheetTexts(services), std::move(rename),
                                     [opener, done = std::move(done)] {
                                         if (opener && done)
                                             done();
                                     });
    services.get<ui::LibraryDialogs>().present(QStringLiteral("eqSave"), body);
}

}  // namespace lumora::eq
