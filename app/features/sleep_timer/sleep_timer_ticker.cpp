/*
 * Keeps a countdown text current while running is set. bind stores the clocks and calls schedule,
 * which starts or stops the timer; each tick and each new end time run refresh, which emits only
 * when the text differs. Before bind there is no clock to read, so the text stays 00:00.
 */
#include "features/sleep_timer/sleep_timer_ticker.h"

#include "audio/player/clock.h"
#include "audio/sleep/sleep_providers.h"
#include "core/service_container.h"
#include "features/sleep_timer/sleep_timer_format.h"
#include "ui/context/app_context.h"

#include <chrono>

namespace lumora::sleep_timer {

namespace {
constexpr std::chrono::seconds kTickerPeriod{1};
}

SleepTimerTicker::SleepTimerTicker(QObject* parent)
    : QObject(parent), text_(formatCountdown(std::chrono::milliseconds(0))) {}

// Defined here, where player::Timer is a complete type, as the unique_ptr member needs.
SleepTimerTicker::~SleepTimerTicker() = default;

void SleepTimerTicker::bind(player::Clock& clock, audio::WallClock now) {
    // Set before schedule, which may refresh at once and reads it.
    now_ = std::move(now);
    timer_ = clock.createTimer();
    schedule();
}

void SleepTimerTicker::setRunning(bool running) {
    if (running == running_)
        return;
    running_ = running;
    emit runningChanged();
    schedule();
}

void SleepTimerTicker::schedule() {
    if (!timer_)
        return;
    if (!running_) {
        timer_->stop();
        return;
    }
    timer_->start(kTickerPeriod, true, [this] { refresh(); });
    // Brings the text up to date without waiting a full period.
    refresh();
}

void SleepTimerTicker::setEndsAt(const QDateTime& endsAt) {
    if (endsAt == endsAt_)
        return;
    endsAt_ = endsAt;
    emit endsAtChanged();
    refresh();
}

void SleepTimerTicker::componentComplete() {
    if (timer_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    bind(services.get<player::Clock>(), services.get<audio::SleepTimerClock>().now);
}

void SleepTimerTicker::refresh() {
    std::chrono::milliseconds left{0};
    // Measured against the clock each time, so late ticks add no drift; an end in the past gives a
    // negative span, which formatCountdown shows as 00:00.
    if (now_ && endsAt_.isValid())
        left = std::chrono::milliseconds(now_().msecsTo(endsAt_));
    QString next = formatCountdown(left);
    if (next == text_)
        return;
    text_ = std::move(next);
    emit textChanged();
}

}  // namespace lumora::sleep_timer
