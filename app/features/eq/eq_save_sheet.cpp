/*
 * Runs the sheet that saves, renames or overwrites a user preset. The constructor settles which of
 * the three it is for the sheet's whole life; QML then feeds in a name or a target, and submit
 * makes the matching controller call. Success asks the sheet to close, while a refusal becomes an
 * error text and leaves it open for another try. The preset lists are read from the controller
 * each time, so they follow changes made meanwhile.
 */
#include "features/eq/eq_save_sheet.h"

#include "features/eq/eq_sheets.h"
#include "ui/formats/eq_format.h"

namespace lumora::eq {

using engine::EqPresetError;

EqSaveSheetBody::EqSaveSheetBody(engine::EqSettingsController& controller,
                                 l10n::AppLocalizations l10n,
                                 std::optional<engine::EqPreset> rename,
                                 std::function<void()> done, QObject* parent)
    : DialogModel(parent),
      controller_(controller),
      l10n_(l10n),
      rename_(std::move(rename)),
      done_(std::move(done)) {
    // Renaming takes no new place, so it works with a full list too; full_ and rename_ never apply
    // together.
    full_ = !rename_ && controller_.userPresets().size() >= engine::eq_presets::maxUserPresets;
    if (rename_) {
        initialName_ = rename_->name.value_or(QString());
    } else {
        initialName_ = cutPresetName(
            ui::eqPresetDisplayName(l10n_, controller_.settings().preset, controller_.userPresets()) +
            l10n_.text("eq.yoursSuffix"));
    }
    // The suggestion counts as typed, so submitting without touching the field uses it.
    name_ = initialName_;
    connect(&controller_.userPresetsHolder(), &ValueHolderBase::changed, this,
            &EqSaveSheetBody::presetsChanged);
}

QString EqSaveSheetBody::title() const {
    return l10n_.text(rename_ ? "eq.renameTitle" : "eq.saveTitle");
}

QString EqSaveSheetBody::fullText() const {
    return QStringLiteral("<b>%1</b> %2").arg(l10n_.text("eq.full"), l10n_.text("eq.full.pick"));
}

QString EqSaveSheetBody::slotsText() const {
    if (rename_)
        return {};
    const auto left = engine::eq_presets::maxUserPresets - controller_.userPresets().size();
    // With 7 of 10 places taken this says 3; the floor keeps a list above the limit from showing a
    // negative number.
    return l10n_.count("eq.slotsLeft", std::max<qsizetype>(0, left));
}

// Same order as targetNames, so one index picks the matching id and name.
QStringList EqSaveSheetBody::targetIds() const {
    QStringList ids;
    for (const engine::EqPreset& preset : controller_.userPresets())
        ids.append(preset.id);
    return ids;
}

QStringList EqSaveSheetBody::targetNames() const {
    QStringList names;
    for (const engine::EqPreset& preset : controller_.userPresets())
        names.append(preset.name.value_or(preset.id));
    return names;
}

QString EqSaveSheetBody::confirmText() const {
    return l10n_.text(full_ ? "eq.overwrite" : "eq.save");
}

void EqSaveSheetBody::setName(const QString& name) {
    name_ = name;
    // The name has no property of its own, so QML needs a signal only when an error disappears.
    if (error_.isEmpty())
        return;
    error_.clear();
    emit stateChanged();
}

void EqSaveSheetBody::chooseTarget(const QString& id) {
    if (target_ == id)
        return;
    target_ = id;
    emit stateChanged();
}

void EqSaveSheetBody::submit() {
    if (busy_ || isClosed())
        return;
    // Set before the controller is called, so a submit arriving during that call is ignored.
    busy_ = true;
    emit stateChanged();
    engine::EqPresetResult result;
    if (full_) {
        // canConfirm is already false in this case; the check covers a submit that comes in
        // anyway, and lifts busy_ so the sheet stays usable.
        if (target_.isEmpty()) {
            busy_ = false;
            emit stateChanged();
            return;
        }
        result = controller_.overwriteUserPreset(target_);
    } else if (rename_) {
        result = controller_.renameUserPreset(rename_->id, name_);
    } else {
        result = controller_.saveAsUserPreset(name_);
    }
    if (result.ok()) {
        // busy_ stays true on success, so a further submit cannot save a second time while the
        // sheet closes.
        emit closeRequested();
        return;
    }
    busy_ = false;
    // Relies on a failed result carrying an error; dereferencing an empty one would be undefined.
    error_ = errorTextOf(l10n_, *result.error);
    emit stateChanged();
}

void EqSaveSheetBody::cancel() {
    emit closeRequested();
}

QString EqSaveSheetBody::errorTextOf(const l10n::AppLocalizations& l10n, EqPresetError error) {
    switch (error) {
    case EqPresetError::nameEmpty:
        return l10n.text("eq.error.empty");
    case EqPresetError::nameTooLong:
        return l10n.text("eq.error.tooLong");
    case EqPresetError::nameTaken:
        return l10n.text("eq.error.taken");
    // Not something a different name would cure, so these share the general text. Listing them
    // without a default lets the compiler warn when a new error is added.
    case EqPresetError::builtIn:
    case EqPresetError::notFound:
    case EqPresetError::full:
        break;
    }
    return l10n.text("eq.error.other");
}

// done_ gets no argument, so the callback alone does not tell a save from a cancel.
void EqSaveSheetBody::answer() {
    if (done_)
        done_();
}

}  // namespace lumora::eq
