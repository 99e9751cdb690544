#pragma once

#include "core/result.h"
#include "core/value_holder.h"

#include <QDateTime>
#include <QList>

#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace lumora::audio {

using QueueClock = std::function<QDateTime()>;
using RunDone = std::function<void(Result<void>)>;

// The durations of the last 8 items of a run and the time left that they predict.
class RecentDurations {
public:
    void add(std::chrono::microseconds elapsed) {
        durations_.append(elapsed);
        if (durations_.size() > kKept)
            durations_.removeFirst();
    }

    std::optional<std::chrono::microseconds> estimate(qint64 itemsLeft) const {
        if (durations_.isEmpty())
            return std::nullopt;
        const auto sum =
            std::accumulate(durations_.cbegin(), durations_.cend(), std::chrono::microseconds{0});
        return (sum / durations_.size()) * itemsLeft;
    }

private:
    static constexpr qsizetype kKept = 8;
    QList<std::chrono::microseconds> durations_;
};

inline std::chrono::microseconds elapsedBetween(const QDateTime& from, const QDateTime& to) {
    return std::chrono::milliseconds(from.msecsTo(to));
}

// Closed by pause: the run parks its next step here until the gate opens.
class PauseGate {
public:
    bool isClosed() const noexcept { return closed_; }
    void close() { closed_ = true; }
    // Runs step now when open, else when the gate opens.
    void pass(std::function<void()> step) {
        if (!closed_) {
            step();
            return;
        }
        waiting_ = std::move(step);
    }
    void open() {
        closed_ = false;
        if (auto step = std::exchange(waiting_, {}))
            step();
    }

private:
    bool closed_ = false;
    std::function<void()> waiting_;
};

// A run's status moves between running and paused, and the gate closes and opens with
// it. State is a queue state whose `status` has running and paused values.
template <class State>
void pauseRun(ValueHolder<State>& state, PauseGate& gate) {
    using Status = decltype(State::status);
    if (state.value().status != Status::running)
        return;
    gate.close();
    State next = state.value();
    next.status = Status::paused;
    state.set(std::move(next));
}

template <class State>
void resumeRun(ValueHolder<State>& state, PauseGate& gate) {
    using Status = decltype(State::status);
    if (state.value().status != Status::paused)
        return;
    State next = state.value();
    next.status = Status::running;
    state.set(std::move(next));
    gate.open();
}

// Ends a run: forgets it while it is still the current one, then answers everyone who
// waits for it. Run has a list of RunDone `waiters`. `run` is held by value, so that a
// call given the current run itself still has it after forgetting it.
template <class Run>
void finishRun(std::shared_ptr<Run>& current, std::shared_ptr<Run> run,
               const Result<void>& result) {
    if (current == run)
        current.reset();
    for (const RunDone& done : std::exchange(run->waiters, {}))
        done(result);
}

}  // namespace lumora::audio
