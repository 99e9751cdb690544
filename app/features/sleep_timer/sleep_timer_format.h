#pragma once

// How the sleep timer reads as text, and how its custom duration steps.

#include "audio/sleep/sleep_timer_controller.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <chrono>

namespace lumora::sleep_timer {

// The durations offered as tiles, in minutes, in order.
inline constexpr std::array<int, 6> kPresetMinutes{5, 15, 30, 45, 60, 90};
inline constexpr int kCustomStep = 5;
// What a held step button waits before it repeats, then between repeats.
inline constexpr std::chrono::milliseconds kRepeatDelay{450};
inline constexpr std::chrono::milliseconds kRepeatPeriod{90};

// "45 min", "1 h", "1 h 30 min" / "45 phút", "1 giờ", "1 giờ 30".
QString formatSleepMinutes(const l10n::AppLocalizations& l10n, int minutes);
// The local hour and minute on a 24-hour clock: "07:05".
QString formatClockTime(const QDateTime& time);
// Whole seconds rounded up, never negative: "04:59", "1:00:00".
QString formatCountdown(std::chrono::milliseconds remaining);
// What is left of a track in truncated whole seconds: "3:07", "75:00".
QString formatTrackRemaining(std::chrono::milliseconds position,
                             std::chrono::milliseconds duration);

// The next multiple of 5 up, or down, within the custom range.
int sleepTimerStepUp(int minutes) noexcept;
int sleepTimerStepDown(int minutes) noexcept;

// The running view's line under the big value.
QString sleepTimerStatus(const l10n::AppLocalizations& l10n, const audio::SleepTimerState& state);

// The snack bar after a start: "Music will stop at 23:35 (in 45 min)".
QString sleepTimerStartedText(const l10n::AppLocalizations& l10n, const QDateTime& endsAt,
                              int minutes);

// Two preset columns once 14-pixel text grows past 18.2 pixels, else three.
int sleepPresetColumns(double textScale) noexcept;

}  // namespace lumora::sleep_timer
