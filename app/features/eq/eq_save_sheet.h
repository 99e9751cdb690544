#pragma once

#include "audio/engine/eq_settings.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora::eq {

// The save sheet (QML: EqSaveSheetModel): a name for a new user preset or a renamed one,
// or, once all ten places are taken, the preset to overwrite. The controller decides;
// its refusals show under the field and the sheet stays open.
class EqSaveSheetBody final : public lumora::ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(bool full READ full CONSTANT FINAL)
    Q_PROPERTY(bool renaming READ renaming CONSTANT FINAL)
    // The full message, its first sentence marked bold for a StyledText.
    Q_PROPERTY(QString fullText READ fullText CONSTANT FINAL)
    Q_PROPERTY(QString initialName READ initialName CONSTANT FINAL)
    // "3 slots left (up to 10 of your presets)."; empty when renaming.
    Q_PROPERTY(QString slotsText READ slotsText NOTIFY presetsChanged FINAL)
    Q_PROPERTY(QStringList targetIds READ targetIds NOTIFY presetsChanged FINAL)
    Q_PROPERTY(QStringList targetNames READ targetNames NOTIFY presetsChanged FINAL)
    Q_PROPERTY(QString target READ target NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT FINAL)

public:
    EqSaveSheetBody(engine::EqSettingsController& controller, l10n::AppLocalizations l10n,
                    std::optional<engine::EqPreset> rename, std::function<void()> done,
                    QObject* parent = nullptr);

    QString title() const;
    bool full() const noexcept { return full_; }
    bool renaming() const noexcept { return rename_.has_value(); }
    QString initialName() const { return initialName_; }
    QString fullText() const;
    QString slotsText() const;
    QStringList targetIds() const;
    QStringList targetNames() const;
    QString target() const { return target_; }
    QString errorText() const { return error_; }
    bool busy() const noexcept { return busy_; }
    bool canConfirm() const noexcept { return !busy_ && (!full_ || !target_.isEmpty()); }
    QString confirmText() const;

    // Typing clears a shown error.
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void chooseTarget(const QString& id);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancel();

    static QString errorTextOf(const l10n::AppLocalizations& l10n, engine::EqPresetError error);

signals:
    void presetsChanged();
    void stateChanged();

protected:
    void answer() override;

private:
    engine::EqSettingsController& controller_;
    l10n::AppLocalizations l10n_;
    std::optional<engine::EqPreset> rename_;
    std::function<void()> done_;
    bool full_ = false;
    QString initialName_;
    QString name_;
    QString target_;
    QString error_;
    bool busy_ = false;
};

}  // namespace lumora::eq
