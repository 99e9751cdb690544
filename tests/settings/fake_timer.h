/*
 * Stands in for real one-shot timers so that a test decides when time passes. Timers made by the
 * factory add themselves to the clock's list and leave it when destroyed; advancing the clock runs
 * those that fall due, earliest deadline first, inside the caller's own call. The clock must
 * outlive its factories and timers, since they hold its address.
 */
#pragma once

#include "core/settings/one_shot_timer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lumora::test {

using settings::OneShotTimer;
using settings::TimerFactory;

// A clock the test moves by hand; its timers fire when the clock passes their deadline.
class FakeClock {
public:
    TimerFactory factory() {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    void advance(std::chrono::milliseconds by) {
        const auto target = now_ + by;
        // Searches the list afresh each round, because a callback may start, stop or destroy
        // timers.
        for (;;) {
            Timer* next = nullptr;
            for (Timer* t : timers_)
                if (t->active_ && t->deadline_ <= target &&
                    (!next || t->deadline_ < next->deadline_))
                    next = t;
            if (!next)
                break;
            // A timer started inside the callback counts from this deadline, not from target.
            now_ = next->deadline_;
            next->active_ = false;
            // Moved out first, so the callback may restart or destroy its own timer.
            auto callback = std::move(next->callback_);
            callback();
        }
        now_ = target;
    }

    std::chrono::milliseconds now() const { return now_; }

private:
    class Timer final : public OneShotTimer {
    public:
        explicit Timer(FakeClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
        ~Timer() override {
            auto& ts = clock_.timers_;
            ts.erase(std::remove(ts.begin(), ts.end(), this), ts.end());
        }
        void start(std::chrono::milliseconds interval, std::function<void()> cb) override {
            deadline_ = clock_.now_ + interval;
            callback_ = std::move(cb);
            active_ = true;
        }
        void stop() noexcept override { active_ = false; }
        bool isActive() const noexcept override { return active_; }

        FakeClock& clock_;
        std::chrono::milliseconds deadline_{0};
        std::function<void()> callback_;
        bool active_ = false;
    };

    std::chrono::milliseconds now_{0};
    std::vector<Timer*> timers_;
};

}  // namespace lumora::test
