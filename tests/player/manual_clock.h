/*
 * Gives tests a clock whose timers run synchronously inside advance(). Each timer shares its State
 * with the clock, which holds it weakly, so a destroyed timer simply drops out of the search.
 * Timers keep a plain pointer to the clock, which must therefore outlive them.
 */
#pragma once

#include "audio/player/clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lumora::player::test {

// A clock that only moves when told to; advancing it fires the timers that fall due,
// in time order, each at its own due time.
class ManualClock final : public Clock {
public:
    std::chrono::microseconds elapsed() const override { return now_; }

    std::unique_ptr<Timer> createTimer() override {
        auto state = std::make_shared<State>();
        states_.push_back(state);
        return std::make_unique<ManualTimer>(this, state);
    }

    void advance(std::chrono::microseconds by) {
        const auto target = now_ + by;
        // The search starts afresh after each callback, because a callback may start, stop or
        // create timers. With a 30 s repeating timer, advancing 45 s from zero fires at 30 s,
        // moves the due time to 60 s and ends at 45 s. A repeating interval must be above zero, or
        // the loop would not end.
        for (;;) {
            std::shared_ptr<State> next;
            for (const auto& weak : states_) {
                auto s = weak.lock();
                // The strict comparison lets the timer created first win when two are due at the
                // same moment.
                if (s && s->active && s->due <= target && (!next || s->due < next->due))
                    next = s;
            }
            if (!next)
                break;
            // The reading and the timer's state are updated before the callback, which therefore
            // sees its own due time and can stop or restart the timer without being overwritten
            // afterwards.
            now_ = next->due;
            if (next->repeating)
                next->due += next->interval;
            else
                next->active = false;
            // Copied because the callback may call start() on the same timer, which replaces the
            // stored function while it would still be running.
            auto fire = next->fire;
            fire();
        }
        now_ = target;
    }

    // Moves the reading without firing anything (also backwards).
    void set(std::chrono::microseconds now) { now_ = now; }

private:
    struct State {
        bool active = false;
        bool repeating = false;
        std::chrono::microseconds due{0};
        std::chrono::microseconds interval{0};
        std::function<void()> fire;
    };

    class ManualTimer final : public Timer {
    public:
        ManualTimer(ManualClock* clock, std::shared_ptr<State> state)
            : clock_(clock), state_(std::move(state)) {}
        ~ManualTimer() override { state_->active = false; }
        void start(std::chrono::milliseconds interval, bool repeating,
                   std::function<void()> fire) override {
            state_->active = true;
            state_->repeating = repeating;
            state_->interval = interval;
            state_->due = clock_->now_ + interval;
            state_->fire = std::move(fire);
        }
        void stop() noexcept override { state_->active = false; }
        bool isActive() const noexcept override { return state_->active; }

    private:
        ManualClock* clock_;
        std::shared_ptr<State> state_;
    };

    std::chrono::microseconds now_{0};
    std::vector<std::weak_ptr<State>> states_;
};

}  // namespace lumora::player::test
