/*
 * Turns a held button into steps: one at once, then, after a delay, one per period until
 * release().
 */
#include "features/sleep_timer/repeat_stepper.h"

#include "audio/player/clock.h"
#include "core/service_container.h"
#include "features/sleep_timer/sleep_timer_format.h"
#include "ui/context/app_context.h"

namespace lumora::sleep_timer {

RepeatStepper::RepeatStepper(QObject* parent) : QObject(parent) {}

RepeatStepper::~RepeatStepper() = default;

// Releasing first stops the timers of an earlier bind() and ends a hold before they are replaced.
void RepeatStepper::bind(player::Clock& clock) {
    release();
    delay_ = clock.createTimer();
    repeat_ = clock.createTimer();
}

void RepeatStepper::press() {
    if (!delay_)
        return;
    repeat_->stop();
    setHolding(true);
    emit step();
    // A release() made inside the step finds no delay running yet, so starting it now would repeat
    // with nothing held.
    if (!holding_)  // the step may have ended the hold (a disabled button)
        return;
    delay_->start(kRepeatDelay, false,
                  [this] { repeat_->start(kRepeatPeriod, true, [this] { emit step(); }); });
}

// Also runs before the first bind(), when both timers are still null.
void RepeatStepper::release() {
    if (delay_)
        delay_->stop();
    if (repeat_)
        repeat_->stop();
    setHolding(false);
}

void RepeatStepper::componentComplete() {
    if (delay_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services().get<player::Clock>());
}

void RepeatStepper::setHolding(bool holding) {
    if (holding_ == holding)
        return;
    holding_ = holding;
    emit holdingChanged();
}

}  // namespace lumora::sleep_timer
