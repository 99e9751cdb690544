/*
 * Backs the sheet that starts, changes and cancels the sleep timer. The constructor subscribes to
 * the timer, the player, the current track, the signal info and the language. Updates are compared
 * with the last values so that only real changes emit signals, while a language change renews the
 * texts. The timer's getters read the controller live; shown_ is kept just to find what changed.
 * Starting also closes the sheet and posts a notice that lives on without it.
 */
#include "features/sleep_timer/sleep_timer_sheet_body.h"

#include "audio/engine/engine_providers.h"
#include "core/service_container.h"
#include "features/sleep_timer/sleep_timer_format.h"
#include "l10n/language_controller.h"
#include "ui/player/current_track_info.h"
#include "ui/player/player_state_bridge.h"
#include "ui/sheets/notices.h"

#include <QPointer>
#include <QVariantMap>

#include <chrono>

namespace lumora::sleep_timer {

namespace {

// No info, no mode or a string other than these two gives false.
bool isDsdBitstream(const std::optional<engine::SignalInfo>& info) {
    if (!info || !info->dsdMode)
        return false;
    return *info->dsdMode == QLatin1String("native") || *info->dsdMode == QLatin1String("dop");
}

}  // namespace

// shown_ and custom_ read controller_, and members are initialised in the order the header
// declares them, so controller_ must stay declared before both.
SleepTimerSheetBody::SleepTimerSheetBody(ServiceContainer& services, QObject* parent)
    : DialogModel(parent),
      services_(services),
      controller_(services.get<audio::SleepTimerController>()),
      player_(services.get<ui::PlayerStateBridge>()),
      shown_(controller_.state()),
      // Read once: stepping changes only the sheet's own value.
      custom_(controller_.state().lastMinutes) {
    controller_.stateHolder().listen(this, [this](const audio::SleepTimerState& s) { onState(s); });
    connect(&player_, &ui::PlayerStateBridge::positionChanged, this,
            &SleepTimerSheetBody::refreshEndOfTrack);
    connect(&player_, &ui::PlayerStateBridge::durationChanged, this,
            &SleepTimerSheetBody::refreshEndOfTrack);
    services.get<ui::CurrentTrackInfoEntry>().holder().listen(
        this, [this](const ui::CurrentTrackInfoEntry::Value&) { refreshEndOfTrack(); });
    services.get<engine::SignalInfoSource>().holder().listen(
        this, [this](const std::optional<engine::SignalInfo>&) { refreshDsd(); });
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &SleepTimerSheetBody::languageChanged);
    // Both values start from what the sources hold now instead of waiting for a first change.
    refreshEndOfTrack();
    refreshDsd();
}

SleepTimerSheetBody::~SleepTimerSheetBody() = default;

l10n::AppLocalizations SleepTimerSheetBody::l10n() const {
    return services_.get<l10n::LanguageController>().localizations();
}

QString SleepTimerSheetBody::description() const {
    return l10n().text(state().fadeBeforeStop ? "player.sleep.describeFade"
                                              : "player.sleep.describe");
}

QVariantList SleepTimerSheetBody::presets() const {
    const l10n::AppLocalizations texts = l10n();
    QVariantList tiles;
    // The mark follows the last duration used, so a custom one such as 25 marks no tile.
    for (const int minutes : kPresetMinutes) {
        tiles << QVariantMap{{QStringLiteral("minutes"), minutes},
                             {QStringLiteral("label"), formatSleepMinutes(texts, minutes)},
                             {QStringLiteral("marked"), minutes == state().lastMinutes}};
    }
    return tiles;
}

QString SleepTimerSheetBody::customText() const {
    return formatSleepMinutes(l10n(), custom_);
}

// Fading with a known end still counts down here, and status names the fading; a state without an
// end falls back to bigText.
bool SleepTimerSheetBody::showsCountdown() const noexcept {
    return state().mode != audio::SleepTimerMode::endOfTrack && state().endsAt.has_value();
}

QString SleepTimerSheetBody::bigText() const {
    return showsCountdown() ? QString() : l10n().text("player.sleep.endOfTrack");
}

QString SleepTimerSheetBody::status() const {
    return sleepTimerStatus(l10n(), state());
}

int SleepTimerSheetBody::presetColumns(double textScale) const noexcept {
    return sleepPresetColumns(textScale);
}

void SleepTimerSheetBody::startMinutes(int minutes) {
    const l10n::AppLocalizations texts = l10n();
    controller_.start(minutes);
    // Read after start so that it is the new end; without one no notice is shown. The minutes in
    // the text also come from the state, not from the argument.
    const std::optional<QDateTime> endsAt = state().endsAt;
    emit closeRequested();
    if (endsAt)
        showStarted(sleepTimerStartedText(texts, *endsAt, state().lastMinutes));
}

void SleepTimerSheetBody::startEndOfTrack() {
    const l10n::AppLocalizations texts = l10n();
    controller_.startEndOfTrack();
    emit closeRequested();
    showStarted(texts.text("player.sleep.startedEndOfTrack"));
}

void SleepTimerSheetBody::showStarted(const QString& text) {
    if (!services_.isDeclared<ui::Notices>())
        return;
    // The action outlives the sheet: it reaches the timer through the container.
    ServiceContainer& services = services_;
    ui::Notices& notices = services.get<ui::Notices>();
    notices.showUntilDismissed(
        text, l10n().text("player.sleep.cancel"),
        [&services] { services.get<audio::SleepTimerController>().cancel(); });
    // The notice says when the music stops: once the timer is off (turned off, cancelled
    // elsewhere, ended) or stops at another time, that is no longer so.
    const int serial = notices.serial();
    const std::optional<QDateTime> endsAt = state().endsAt;
    // Tied to the notices' scope and not to this, so the watch goes on after the sheet has closed.
    controller_.stateHolder().listen(
        notices.scope(), [&notices, serial, endsAt](const audio::SleepTimerState& now) {
            // With an end of 23:35, an update to 23:40 withdraws the notice; a change to fading
            // with the same end leaves it up.
            if (now.mode == audio::SleepTimerMode::off || now.endsAt != endsAt)
                notices.withdraw(serial);
        });
}

void SleepTimerSheetBody::stepUp() {
    // At the top of the range the clamp returns the same value and no signal goes out. The timer
    // itself is untouched until a start.
    const int next = sleepTimerStepUp(custom_);
    if (next == custom_)
        return;
    custom_ = next;
    emit customChanged();
}

void SleepTimerSheetBody::stepDown() {
    const int next = sleepTimerStepDown(custom_);
    if (next == custom_)
        return;
    custom_ = next;
    emit customChanged();
}

void SleepTimerSheetBody::extend(int minutes) {
    controller_.extend(minutes);
}

void SleepTimerSheetBody::endAtEndOfTrack() {
    // The same controller call as in startEndOfTrack, but the sheet stays open and no notice is
    // posted.
    controller_.startEndOfTrack();
}

void SleepTimerSheetBody::turnOff() {
    controller_.cancel();
    emit closeRequested();
}

void SleepTimerSheetBody::setFadeBeforeStop(bool value) {
    controller_.setFadeBeforeStop(value);
}

void SleepTimerSheetBody::setFinishTrack(bool value) {
    controller_.setFinishTrack(value);
}

void SleepTimerSheetBody::onState(const audio::SleepTimerState& next) {
    // shown_ takes the new state before a signal goes out, so if a handler changes the timer
    // again, that change is compared with this state and not an older one.
    const audio::SleepTimerState before = std::exchange(shown_, next);
    if ((before.mode == audio::SleepTimerMode::off) != (next.mode == audio::SleepTimerMode::off))
        emit runningChanged();
    if (before.fadeBeforeStop != next.fadeBeforeStop || before.finishTrack != next.finishTrack)
        emit optionsChanged();
    if (before.lastMinutes != next.lastMinutes)
        emit presetsChanged();
    // The two options count here as well, since the status line is worded by them.
    if (before.mode != next.mode || before.endsAt != next.endsAt ||
        before.fadeBeforeStop != next.fadeBeforeStop || before.finishTrack != next.finishTrack)
        emit timerChanged();
}

void SleepTimerSheetBody::refreshEndOfTrack() {
    const l10n::AppLocalizations texts = l10n();
    const ui::CurrentTrackInfoEntry::Value& current =
        services_.get<ui::CurrentTrackInfoEntry>().value();
    QString next;
    if (!current) {
        next = texts.text("player.sleep.endOfTrackNone");
    } else {
        // Both placeholders are filled in one call, so a title that contains %2 is not itself
        // replaced.
        next = texts.text("player.sleep.endOfTrackLeft")
                   .arg(current->track.title,
                        formatTrackRemaining(std::chrono::milliseconds(player_.position()),
                                             std::chrono::milliseconds(player_.duration())));
    }
    // The position can move without changing the text: in a track of 200 s, positions 12.1 s and
    // 12.9 s both leave 3:07, so the second emits nothing.
    if (next == endOfTrackSubtitle_)
        return;
    endOfTrackSubtitle_ = std::move(next);
    emit endOfTrackChanged();
}

void SleepTimerSheetBody::refreshDsd() {
    const bool next = isDsdBitstream(services_.get<engine::SignalInfoSource>().holder().value());
    if (next == dsdNote_)
        return;
    dsdNote_ = next;
    emit dsdNoteChanged();
}

void SleepTimerSheetBody::languageChanged() {
    // This text is stored and has to be rebuilt; the others are built when read, so their signals
    // are enough.
    refreshEndOfTrack();
    emit optionsChanged();
    emit presetsChanged();
    emit customChanged();
    emit timerChanged();
}

bool showSleepTimerSheet(ServiceContainer& services) {
    return services.get<ui::LibraryDialogs>().present(QStringLiteral("sleepTimer"),
                                                      new SleepTimerSheetBody(services));
}

}  // namespace lumora::sleep_timer
