/*
 * Implements the one-shot timer on QTimer, holding one callback that is dropped when it fires, is
 * replaced or is stopped.
 */
#include "core/settings/one_shot_timer.h"

#include <QTimer>

namespace lumora::settings {

namespace {

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        // Capturing this is sound because timer_ is a member: its destruction ends the connection.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Moved out first: the callback may restart this timer.
            auto callback = std::move(callback_);
            callback_ = nullptr;
            if (callback)
                callback();
        });
    }

    void start(std::chrono::milliseconds interval, std::function<void()> callback) override {
        callback_ = std::move(callback);
        timer_.start(interval);
    }

    void stop() noexcept override {
        timer_.stop();
        // Releases whatever the callback captured now, not at the next start.
        callback_ = nullptr;
    }

    bool isActive() const noexcept override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace

TimerFactory qtTimerFactory() {
    return [] { return std::make_unique<QtOneShotTimer>(); };
}

}  // namespace lumora::settings
