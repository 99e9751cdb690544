#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace lumora::player {

// A one-shot or periodic timer. Restarting replaces the previous schedule.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(std::chrono::milliseconds interval, bool repeating,
                       std::function<void()> fire) = 0;
    virtual void stop() noexcept = 0;
    virtual bool isActive() const noexcept = 0;
};

// Monotonic time and timers for the player services, so their delays can be driven
// by a test without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    // Time elapsed since an arbitrary fixed point; never follows the wall clock.
    virtual std::chrono::microseconds elapsed() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The real clock: a stopwatch started with the object, and Qt timers on the
// creating thread's event loop.
class SystemClock final : public Clock {
public:
    SystemClock() { stopwatch_.start(); }
    std::chrono::microseconds elapsed() const override {
        return std::chrono::microseconds(stopwatch_.nsecsElapsed() / 1000);
    }
    std::unique_ptr<Timer> createTimer() override;

private:
    QElapsedTimer stopwatch_;
};

}  // namespace lumora::player
