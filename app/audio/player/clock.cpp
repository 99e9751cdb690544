/*
 * Implements the timer interface on a QTimer whose timeout runs a stored callback.
 */
#include "audio/player/clock.h"

#include <QTimer>

namespace lumora::player {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Copied first: the callback may restart or stop this very timer.
            auto fire = fire_;
            if (fire)
                fire();
        });
    }

    void start(std::chrono::milliseconds interval, bool repeating,
               std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.setSingleShot(!repeating);
        // Starting a running QTimer restarts it, so a second call leaves a single schedule with
        // the new interval and callback.
        timer_.start(interval);
    }
    // The callback stays stored, with whatever it captured, until the next start or destruction.
    void stop() noexcept override { timer_.stop(); }
    bool isActive() const noexcept override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

}  // namespace

std::unique_ptr<Timer> SystemClock::createTimer() {
    return std::make_unique<QtTimer>();
}

}  // namespace lumora::player
