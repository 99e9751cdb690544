// The sleep timer's texts and steps, and its held step button and countdown on a
// hand-driven clock.
#include "manual_clock.h"
#include "test_strings.h"

#include "features/sleep_timer/repeat_stepper.h"
#include "features/sleep_timer/sleep_timer_format.h"
#include "features/sleep_timer/sleep_timer_ticker.h"
#include "ui/sheets/notices.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::sleep_timer {
namespace {

using namespace std::chrono_literals;
using l10n::AppLocalizations;
using l10n::Language;
using test::qs;

// The formatters take their language as an argument, so both can be checked side by side without
// switching an application-wide setting.
const AppLocalizations kEnglish(Language::english);
const AppLocalizations kVietnamese(Language::vietnamese);

// The cases sit on both sides of the hour. Whole hours drop the minutes, so 60 is "1 h", and
// Vietnamese leaves out the minute unit after an hour, so 90 is "1 giờ 30".
TEST(SleepTimerTexts, Minutes) {
    struct Case {
        int minutes;
        const char* english;
        const char* vietnamese;
    };
    const Case cases[] = {
        {5, "5 min", "5 phút"},       {59, "59 min", "59 phút"},
        {60, "1 h", "1 giờ"},         {90, "1 h 30 min", "1 giờ 30"},
        {720, "12 h", "12 giờ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatSleepMinutes(kEnglish, c.minutes), qs(c.english)) << c.minutes;
        EXPECT_EQ(formatSleepMinutes(kVietnamese, c.minutes), qs(c.vietnamese)) << c.minutes;
    }
}

TEST(SleepTimerTexts, CountdownClockAndTrackRemaining) {
    struct Countdown {
        std::chrono::milliseconds left;
        const char* text;
    };
    // Time left rounds up to a whole second, so 00:00 appears only when nothing is left: 1 ms
    // reads 00:01, and 59:59.001 carries over to 1:00:00. Negative time is held at zero, and the
    // hour field appears only once it is needed.
    const Countdown countdowns[] = {
        {-1ms, "00:00"},           {0ms, "00:00"},   {1ms, "00:01"},
        {4min + 59s, "04:59"},     {59min + 59s + 1ms, "1:00:00"},
        {12h, "12:00:00"},
    };
    for (const Countdown& c : countdowns)
        EXPECT_EQ(formatCountdown(c.left), qs(c.text)) << c.left.count();

    // The clock time drops its seconds instead of rounding: 07:05:59 stays 07:05.
    EXPECT_EQ(formatClockTime(QDateTime(QDate(2026, 1, 2), QTime(7, 5, 59))), qs("07:05"));
    EXPECT_EQ(formatClockTime(QDateTime(QDate(2026, 1, 2), QTime(23, 40))), qs("23:40"));

    // Unlike the countdown, a track's remainder rounds down: 3:17.9 less 0:10 is 3:07.9, shown as
    // 3:07. Minutes run past 60 without an hour field, and a position beyond the duration gives
    // 0:00.
    EXPECT_EQ(formatTrackRemaining(10s, 3min + 17s + 900ms), qs("3:07"));
    EXPECT_EQ(formatTrackRemaining(0s, 75min), qs("75:00"));
    EXPECT_EQ(formatTrackRemaining(4min, 3min), qs("0:00"));
}

TEST(SleepTimerTexts, Steps) {
    struct Case {
        int from;
        int up;
        int down;
    };
    // A step goes to the next multiple of five in its direction, not by a flat five: 7 goes up to
    // 10 or down to 5. The ends are 1 and 720, so 5 steps down to 1 rather than 0, and 720 stays
    // put going up.
    const Case cases[] = {
        {1, 5, 1}, {3, 5, 1}, {5, 10, 1}, {7, 10, 5}, {10, 15, 5}, {718, 720, 715}, {720, 720, 715},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sleepTimerStepUp(c.from), c.up) << c.from;
        EXPECT_EQ(sleepTimerStepDown(c.from), c.down) << c.from;
    }
}

TEST(SleepTimerTexts, StatusLine) {
    using audio::SleepTimerMode;
    const QDateTime at(QDate(2026, 1, 2), QTime(23, 35));
    struct Case {
        SleepTimerMode mode;
        bool endsAt;
        bool fade;
        bool finishTrack;
        const char* english;
        const char* vietnamese;
    };
    // These rows fix the precedence. Without an end time even the minutes mode reads as end of
    // track; fading hides the end time; and the fade suffix needs the fade on and finishTrack off.
    const Case cases[] = {
        {SleepTimerMode::endOfTrack, false, true, false, "Stops when this track ends",
         "Dừng khi bài này kết thúc"},
        {SleepTimerMode::minutes, false, true, false, "Stops when this track ends",
         "Dừng khi bài này kết thúc"},
        {SleepTimerMode::fading, true, true, false, "Fading out…", "Đang nhỏ dần…"},
        {SleepTimerMode::minutes, true, false, false, "Stops at 23:35", "Tắt lúc 23:35"},
        {SleepTimerMode::minutes, true, true, true, "Stops at 23:35", "Tắt lúc 23:35"},
        {SleepTimerMode::minutes, true, false, true, "Stops at 23:35", "Tắt lúc 23:35"},
        {SleepTimerMode::minutes, true, true, false,
         "Stops at 23:35 · fades over the last 30 seconds",
         "Tắt lúc 23:35 · nhỏ dần trong 30 giây cuối"},
    };
    for (const Case& c : cases) {
        audio::SleepTimerState state;
        state.mode = c.mode;
        if (c.endsAt)
            state.endsAt = at;
        state.fadeBeforeStop = c.fade;
        state.finishTrack = c.finishTrack;
        EXPECT_EQ(sleepTimerStatus(kEnglish, state), qs(c.english)) << c.english;
        EXPECT_EQ(sleepTimerStatus(kVietnamese, state), qs(c.vietnamese)) << c.vietnamese;
    }
}

TEST(SleepTimerTexts, StartedAndPresetColumns) {
    const QDateTime at(QDate(2026, 1, 2), QTime(23, 35));
    // The length is passed in beside the end time rather than worked out from the current time, so
    // this text needs no clock.
    EXPECT_EQ(sleepTimerStartedText(kEnglish, at, 45), qs("Music will stop at 23:35 (in 45 min)"));
    EXPECT_EQ(sleepTimerStartedText(kVietnamese, at, 90),
              qs("Nhạc sẽ tắt lúc 23:35 (sau 1 giờ 30)"));
    // The bound is inclusive: 1.3 still fits three columns, and anything above it falls to two.
    EXPECT_EQ(sleepPresetColumns(1.0), 3);
    EXPECT_EQ(sleepPresetColumns(1.3), 3);
    EXPECT_EQ(sleepPresetColumns(1.31), 2);
}

TEST(SleepTimerStepButton, HoldingRepeatsAfter450MsThenEvery90Ms) {
    player::test::ManualClock clock;
    RepeatStepper stepper;
    stepper.bind(clock);
    int minutes = 30;
    // The stepper only signals steps. The value and its limits live in the receiver, which works
    // out each step from the current value.
    QObject::connect(&stepper, &RepeatStepper::step, [&] { minutes = sleepTimerStepUp(minutes); });

    stepper.press();
    EXPECT_EQ(minutes, 35);
    clock.advance(449ms);
    EXPECT_EQ(minutes, 35);
    // The 450 ms wait only starts the repeating; the first repeat comes one 90 ms interval later,
    // at 540 ms.
    clock.advance(90ms);  // 539 ms
    EXPECT_EQ(minutes, 35);
    clock.advance(1ms);  // 540 ms
    EXPECT_EQ(minutes, 40);
    clock.advance(90ms);
    EXPECT_EQ(minutes, 45);
    // Ten intervals of 90 ms pass in a single advance and each must count: 45 + 10 × 5 = 95.
    clock.advance(900ms);
    EXPECT_EQ(minutes, 95);

    stepper.release();
    clock.advance(10s);
    EXPECT_EQ(minutes, 95);
    EXPECT_FALSE(stepper.holding());

    // A short tap steps once; a release before 450 ms stops the repeat from starting.
    stepper.press();
    clock.advance(300ms);
    stepper.release();
    clock.advance(10s);
    EXPECT_EQ(minutes, 100);

    // Held to the end of the range, it stays there.
    minutes = 700;
    stepper.press();
    // Four steps reach 720 from 700, the first on the press itself. Five seconds leaves time for
    // about 50 repeats, so the upper limit is well tested.
    clock.advance(5s);
    stepper.release();
    EXPECT_EQ(minutes, 720);
}

TEST(SleepTimerCountdown, RefreshesEverySecondFromTheTimersClock) {
    player::test::ManualClock clock;
    QDateTime now(QDate(2026, 1, 2), QTime(22, 50));
    SleepTimerTicker ticker;
    ticker.setEndsAt(now.addSecs(90));
    // Two time sources are bound: the manual clock fires the ticks, while the callback says what
    // time it is. Moving them separately shows which one a change comes from.
    ticker.bind(clock, [&] { return now; });
    EXPECT_EQ(ticker.text(), qs("01:30"));

    QSignalSpy texts(&ticker, &SleepTimerTicker::textChanged);
    now = now.addMSecs(1500);
    EXPECT_EQ(ticker.text(), qs("01:30"));  // not before the next tick
    // 88.5 seconds are left at this tick, which rounds up to 01:29.
    clock.advance(1s);
    EXPECT_EQ(ticker.text(), qs("01:29"));
    // The end is now 11.5 seconds in the past, and the text stops at zero.
    now = now.addSecs(100);
    clock.advance(1s);
    EXPECT_EQ(ticker.text(), qs("00:00"));
    EXPECT_EQ(texts.size(), 2);

    // Stopped, it reads nothing until it runs again.
    ticker.setRunning(false);
    ticker.setEndsAt(now.addSecs(60));
    // A new end time shows at once even while stopped; only the ticking is suspended.
    EXPECT_EQ(ticker.text(), qs("01:00"));
    now = now.addSecs(30);
    clock.advance(5s);
    EXPECT_EQ(ticker.text(), qs("01:00"));
    // Running again refreshes the text immediately, without waiting for a tick.
    ticker.setRunning(true);
    EXPECT_EQ(ticker.text(), qs("00:30"));
}

TEST(SleepTimerNotice, StaysUntilDismissedReplacedOrActedOn) {
    player::test::ManualClock clock;
    ui::Notices notices(clock);
    int cancelled = 0;
    auto showStarted = [&] {
        notices.showUntilDismissed(qs("Music will stop at 23:35 (in 45 min)"), qs("Cancel"),
                                   [&] { ++cancelled; });
    };

    showStarted();
    clock.advance(1h);
    EXPECT_TRUE(notices.shown());
    notices.triggerAction();
    EXPECT_FALSE(notices.shown());
    EXPECT_EQ(cancelled, 1);
    // The action goes with its notice, so a second trigger must not cancel twice.
    notices.triggerAction();
    EXPECT_EQ(cancelled, 1);

    showStarted();
    // Dismissing must not run the action; the final count of 1 covers this and both replacements
    // below.
    notices.dismiss();
    EXPECT_FALSE(notices.shown());

    // Replaced by a timed notice, it leaves with that one's time; one replacing a timed
    // notice is not cut short by the earlier time.
    showStarted();
    notices.show(qs("Something else"));
    clock.advance(ui::Notices::kDuration);
    EXPECT_FALSE(notices.shown());
    notices.show(qs("Something else"));
    showStarted();
    clock.advance(ui::Notices::kDuration * 2);
    EXPECT_TRUE(notices.shown());
    EXPECT_EQ(cancelled, 1);
}

// A notice hidden by a full-window screen keeps its whole time for when it shows again;
// one its owner withdraws goes, unless another notice has taken its place.
TEST(Notices, AHiddenNoticeWaitsAndAWithdrawnOneGoes) {
    player::test::ManualClock clock;
    ui::Notices notices(clock);
    notices.show(qs("Added to the queue"));
    notices.setHidden(true);
    clock.advance(ui::Notices::kDuration * 3);
    EXPECT_TRUE(notices.shown());
    notices.setHidden(false);
    // Hidden time did not count, so the full duration starts here, and the notice goes exactly on
    // its last millisecond.
    clock.advance(ui::Notices::kDuration - 1ms);
    EXPECT_TRUE(notices.shown());
    clock.advance(1ms);
    EXPECT_FALSE(notices.shown());

    notices.showUntilDismissed(qs("Music will stop at 23:35 (in 45 min)"), qs("Cancel"), [] {});
    // The serial identifies this one notice, letting its owner withdraw it later without touching
    // a successor.
    const int timers = notices.serial();
    ASSERT_NE(notices.scope(), nullptr);
    notices.show(qs("Path copied"));
    // This serial is out of date since the replacement, so the call changes nothing.
    notices.withdraw(timers);
    EXPECT_TRUE(notices.shown());
    EXPECT_EQ(notices.text(), qs("Path copied"));
    notices.withdraw(notices.serial());
    EXPECT_FALSE(notices.shown());
    EXPECT_EQ(notices.scope(), nullptr);
}

}  // namespace
}  // namespace lumora::sleep_timer
