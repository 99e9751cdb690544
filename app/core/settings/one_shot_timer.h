#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace lumora::settings {

// A restartable single-shot timer; tests replace it with one they fire by hand.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Starts (or restarts) the timer; callback runs once when it elapses.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> callback) = 0;
    virtual void stop() noexcept = 0;
    virtual bool isActive() const noexcept = 0;
};

using TimerFactory = std::function<std::unique_ptr<OneShotTimer>()>;

// Timers on the calling thread's Qt event loop.
TimerFactory qtTimerFactory();

}  // namespace lumora::settings
