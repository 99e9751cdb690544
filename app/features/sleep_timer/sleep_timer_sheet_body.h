#pragma once

// The sleep timer's sheet: a picker while no timer runs, the running timer otherwise.
// Starting from the picker closes the sheet and reports in a snack bar that stays until
// dismissed; changing a running timer keeps the sheet open.

#include "audio/sleep/sleep_timer_controller.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace lumora {
class ServiceContainer;
}
namespace lumora::ui {
class Notices;
class PlayerStateBridge;
}  // namespace lumora::ui

namespace lumora::sleep_timer {

// The base is named in full so that QMLs type registration finds it.
class SleepTimerSheetBody final : public lumora::ui::DialogModel {
    Q_OBJECT
    // Whether the running view shows (the timer is not off).
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

    // The picker.
    Q_PROPERTY(QString description READ description NOTIFY optionsChanged FINAL)
    // [{ minutes, label, marked }] of the preset tiles, in order.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY presetsChanged FINAL)
    Q_PROPERTY(int custom READ custom NOTIFY customChanged FINAL)
    Q_PROPERTY(QString customText READ customText NOTIFY customChanged FINAL)
    Q_PROPERTY(QString endOfTrackSubtitle READ endOfTrackSubtitle NOTIFY endOfTrackChanged FINAL)

    // Both views.
    Q_PROPERTY(bool fadeBeforeStop READ fadeBeforeStop NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool finishTrack READ finishTrack NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool dsdNote READ dsdNote NOTIFY dsdNoteChanged FINAL)

    // The running view: a countdown to endsAt, or the fixed bigText.
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY timerChanged FINAL)
    Q_PROPERTY(QDateTime endsAt READ endsAt NOTIFY timerChanged FINAL)
    Q_PROPERTY(QString bigText READ bigText NOTIFY timerChanged FINAL)
    Q_PROPERTY(QString status READ status NOTIFY timerChanged FINAL)

public:
    explicit SleepTimerSheetBody(ServiceContainer& services, QObject* parent = nullptr);
    ~SleepTimerSheetBody() override;

    bool running() const noexcept { return state().mode != audio::SleepTimerMode::off; }
    QString description() const;
    QVariantList presets() const;
    int custom() const noexcept { return custom_; }
    QString customText() const;
    QString endOfTrackSubtitle() const { return endOfTrackSubtitle_; }
    bool fadeBeforeStop() const noexcept { return state().fadeBeforeStop; }
    bool finishTrack() const noexcept { return state().finishTrack; }
    bool dsdNote() const noexcept { return dsdNote_; }
    bool showsCountdown() const noexcept;
    QDateTime endsAt() const { return state().endsAt.value_or(QDateTime()); }
    QString bigText() const;
    QString status() const;

    // The number of preset columns at a text scale.
    Q_INVOKABLE int presetColumns(double textScale) const noexcept;

    // The picker: each start closes the sheet and shows a snack bar.
    Q_INVOKABLE void startMinutes(int minutes);
    Q_INVOKABLE void startCustom() { startMinutes(custom_); }
    Q_INVOKABLE void startEndOfTrack();
    Q_INVOKABLE void stepUp();
    Q_INVOKABLE void stepDown();

    // The running view: the sheet stays open, except after turnOff.
    Q_INVOKABLE void extend(int minutes);
    Q_INVOKABLE void endAtEndOfTrack();
    Q_INVOKABLE void turnOff();

    Q_INVOKABLE void setFadeBeforeStop(bool value);
    Q_INVOKABLE void setFinishTrack(bool value);

signals:
    void runningChanged();
    void optionsChanged();
    void presetsChanged();
    void customChanged();
    void endOfTrackChanged();
    void dsdNoteChanged();
    void timerChanged();

protected:
    void answer() override {}

private:
    const audio::SleepTimerState& state() const noexcept { return controller_.state(); }
    l10n::AppLocalizations l10n() const;
    void onState(const audio::SleepTimerState& next);
    void refreshEndOfTrack();
    void refreshDsd();
    void languageChanged();
    void showStarted(const QString& text);

    ServiceContainer& services_;
    audio::SleepTimerController& controller_;
    ui::PlayerStateBridge& player_;
    audio::SleepTimerState shown_;
    int custom_;
    QString endOfTrackSubtitle_;
    bool dsdNote_ = false;
};

// Opens the sheet through the container's LibraryDialogs; false when no view shows it.
bool showSleepTimerSheet(ServiceContainer& services);

}  // namespace lumora::sleep_timer
