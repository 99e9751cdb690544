/*
 * Turns the sleep timer's durations, times and state into display text, and moves the custom
 * duration along a 5-minute grid. The functions keep no state: wording comes from the l10n
 * argument, while clock and countdown digits are built here. The countdown rounds up and the
 * track's remainder truncates, so the two can differ by a second for the same milliseconds.
 */
#include "features/sleep_timer/sleep_timer_format.h"

#include <algorithm>

namespace lumora::sleep_timer {

namespace {

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int clampCustom(int minutes) noexcept {
    return std::clamp(minutes, audio::SleepTimerController::kMinMinutes,
                      audio::SleepTimerController::kMaxMinutes);
}

}  // namespace

QString formatSleepMinutes(const l10n::AppLocalizations& l10n, int minutes) {
    if (minutes < 60)
        return l10n.text("player.sleep.minutes").arg(minutes);
    // 90 fills the two placeholders with 1 and 30; 120 leaves no rest and takes the shorter text.
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return l10n.text("player.sleep.hours").arg(hours);
    return l10n.text("player.sleep.hoursMinutes").arg(hours).arg(rest);
}

QString formatClockTime(const QDateTime& time) {
    const QTime local = time.toLocalTime().time();
    return twoDigits(local.hour()) + QLatin1Char(':') + twoDigits(local.minute());
}

QString formatCountdown(std::chrono::milliseconds remaining) {
    const qint64 ms = remaining.count();
    // Rounding up keeps the last partial second at 00:01: 298001 ms become 299 s, shown as 04:59.
    const qint64 seconds = ms <= 0 ? 0 : (ms + 999) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds =
        twoDigits(seconds % 3600 / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    if (hours == 0)
        return minutesSeconds;
    return QString::number(hours) + QLatin1Char(':') + minutesSeconds;
}

QString formatTrackRemaining(std::chrono::milliseconds position,
                             std::chrono::milliseconds duration) {
    // A position past the duration gives 0:00.
    const qint64 left = std::max<qint64>(0, (duration - position).count() / 1000);
    return QString::number(left / 60) + QLatin1Char(':') + twoDigits(left % 60);
}

int sleepTimerStepUp(int minutes) noexcept {
    // Integer division drops to the multiple below, so 5 and 7 both go to 10 before the clamp.
    return clampCustom((minutes / kCustomStep + 1) * kCustomStep);
}

int sleepTimerStepDown(int minutes) noexcept {
    // A value on the grid goes down a full step, 10 to 5; one between goes only to the multiple
    // below, 7 to 5.
    const int down =
        minutes % kCustomStep == 0 ? minutes - kCustomStep : minutes / kCustomStep * kCustomStep;
    return clampCustom(down);
}

QString sleepTimerStatus(const l10n::AppLocalizations& l10n, const audio::SleepTimerState& state) {
    using audio::SleepTimerMode;
    // Checked first, so a state without an end does not reach the dereference below.
    if (state.mode == SleepTimerMode::endOfTrack || !state.endsAt)
        return l10n.text("player.sleep.status.endOfTrack");
    if (state.mode == SleepTimerMode::fading)
        return l10n.text("player.sleep.fading");
    const QString clock = formatClockTime(*state.endsAt);
    if (!state.fadeBeforeStop || state.finishTrack)
        return l10n.text("player.sleep.status.stopsAt").arg(clock);
    return l10n.text("player.sleep.status.stopsAtFading").arg(clock);
}

QString sleepTimerStartedText(const l10n::AppLocalizations& l10n, const QDateTime& endsAt,
                              int minutes) {
    return l10n.text("player.sleep.started")
        .arg(formatClockTime(endsAt), formatSleepMinutes(l10n, minutes));
}

int sleepPresetColumns(double textScale) noexcept {
    return 14.0 * textScale > 18.2 ? 2 : 3;
}

}  // namespace lumora::sleep_timer
