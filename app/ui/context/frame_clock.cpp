#include "ui/context/frame_clock.h"

#include "audio/player/clock.h"

#include <vector>

namespace lumora::ui {

struct FrameClock::Subscription::State {
    FrameClock* owner = nullptr;
    std::map<int, Callback> callbacks;
    int nextId = 1;
};

FrameClock::Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
}

FrameClock::Subscription& FrameClock::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

FrameClock::Subscription::~Subscription() {
    reset();
}

bool FrameClock::Subscription::active() const noexcept {
    const auto state = state_.lock();
    return state && state->callbacks.contains(id_);
}

void FrameClock::Subscription::reset() noexcept {
    if (const auto state = state_.lock()) {
        state->callbacks.erase(id_);
        if (state->owner)
            state->owner->updateTimer();
    }
    state_.reset();
    id_ = 0;
}

FrameClock::FrameClock(player::Clock& clock)
    : clock_(clock), timer_(clock.createTimer()), state_(std::make_shared<Subscription::State>()) {
    state_->owner = this;
}

FrameClock::~FrameClock() {
    state_->owner = nullptr;
    timer_->stop();
}

std::chrono::microseconds FrameClock::now() const {
    return clock_.elapsed();
}

FrameClock::Subscription FrameClock::subscribe(Callback onFrame) {
    const int id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(onFrame));
    updateTimer();
    return Subscription(state_, id);
}

void FrameClock::tick() {
    const auto time = now();
    // Callbacks may end subscriptions (their own or others') or add new ones: walk a
    // snapshot of the ids and skip those gone meanwhile; new ones start next frame.
    std::vector<int> ids;
    ids.reserve(state_->callbacks.size());
    for (const auto& [id, callback] : state_->callbacks)
        ids.push_back(id);
    const auto state = state_;  // keeps the map alive even if this clock goes meanwhile
    for (int id : ids) {
        const auto it = state->callbacks.find(id);
        if (it == state->callbacks.end())
            continue;
        const Callback callback = it->second;
        callback(time);
    }
}

bool FrameClock::running() const noexcept {
    return timer_->isActive();
}

int FrameClock::subscriberCount() const noexcept {
    return static_cast<int>(state_->callbacks.size());
}

void FrameClock::updateTimer() {
    const bool wanted = !state_->callbacks.empty();
    if (wanted && !timer_->isActive())
        timer_->start(kFrameInterval, true, [this] { tick(); });
    else if (!wanted && timer_->isActive())
        timer_->stop();
}

}  // namespace lumora::ui
