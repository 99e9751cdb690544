#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::ui {

// The per-frame heartbeat of everything the views animate in C++ (theme changes, the
// spinning disc, meters). Frames run only while something subscribes; each delivers
// the clock's time, so an animation computes its state from time, not from a count
// of frames. Tests drive it through a manual player clock, or call tick() directly.
// UI thread only.
class FrameClock final {
public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    using Callback = std::function<void(std::chrono::microseconds now)>;

    // Ends its subscription when it goes; may outlive the clock.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        bool active() const noexcept;
        void reset() noexcept;

    private:
        friend class FrameClock;
        struct State;
        Subscription(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}

        std::weak_ptr<State> state_;
        int id_ = 0;
    };

    explicit FrameClock(player::Clock& clock);
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    std::chrono::microseconds now() const;

    // Calls onFrame on every frame until the subscription ends. A callback may
    // subscribe or end subscriptions, its own included.
    [[nodiscard]] Subscription subscribe(Callback onFrame);

    // Delivers one frame now to every subscriber.
    void tick();

    bool running() const noexcept;
    int subscriberCount() const noexcept;

private:
    void updateTimer();

    player::Clock& clock_;
    std::unique_ptr<player::Timer> timer_;
    std::shared_ptr<Subscription::State> state_;
};

}  // namespace lumora::ui
