/*
 * Declares the queue that measures tracks in the background and the state value that describes its
 * progress. start opens a run or joins the present one, and pause and resume act on it between two
 * tracks. Changes go out through publish, which replaces the whole state in the holder, so a
 * listener sees the counts and the current track together. The repository and the runner are held
 * by reference and must outlive the queue.
 */
#pragma once

#include "audio/analysis/queue_support.h"
#include "audio/loudness/loudness_repository.h"
#include "audio/loudness/loudness_runner.h"
#include "core/value_holder.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora::audio {

enum class LoudnessQueueStatus { idle, running, paused };

// A handled track raises exactly one of done, failed and unsupported, so their sum never counts a
// track twice.
struct LoudnessQueueState {
    LoudnessQueueStatus status = LoudnessQueueStatus::idle;
    int total = 0;
    int done = 0;
    int failed = 0;
    int unsupported = 0;
    std::optional<QString> currentTrackId;
    std::optional<QString> currentTitle;
    std::optional<std::chrono::microseconds> eta;
    // Set when the runner reports that it cannot measure at all; the next run to begin clears it.
    bool unavailable = false;

    // With a total of 8, 3 done and 1 failed this gives 0.5. The zero check avoids dividing by
    // zero before a run has begun.
    double progress() const noexcept {
        return total == 0 ? 0.0 : static_cast<double>(done + failed + unsupported) / total;
    }

    friend bool operator==(const LoudnessQueueState&, const LoudnessQueueState&) = default;
};

// Measures every pending track one at a time and stores each outcome. There is no
// stop: destroying the queue cancels the measurement in progress.
class LoudnessQueue final : public QObject {
public:
    LoudnessQueue(LoudnessRepository& repository, LoudnessRunner& runner, QueueClock clock,
                  std::function<void()> onMeasured, QObject* parent = nullptr);
    ~LoudnessQueue() override;

    // Starts a run, or resumes the one in progress; done hears when that run ends.
    void start(RunDone done = {});
    void pause();
    void resume();

    const LoudnessQueueState& state() const noexcept { return state_.value(); }
    ValueHolder<LoudnessQueueState>& stateHolder() noexcept { return state_; }

private:
    struct Run;

    void begin(const std::shared_ptr<Run>& run, QList<LoudnessCandidate> candidates);
    void step(const std::shared_ptr<Run>& run);
    void measured(const std::shared_ptr<Run>& run, LoudnessOutcome outcome);
    void stored(const std::shared_ptr<Run>& run, LoudnessStatus status);
    void finish(const std::shared_ptr<Run>& run, Result<void> result);
    bool current(const std::shared_ptr<Run>& run) const noexcept;
    void publish(LoudnessQueueState next) { state_.set(std::move(next)); }

    LoudnessRepository& repository_;
    LoudnessRunner& runner_;
    QueueClock clock_;
    std::function<void()> onMeasured_;
    ValueHolder<LoudnessQueueState> state_;
    PauseGate gate_;
    std::shared_ptr<Run> run_;
    // Raised by a new run and by the destructor, so a run with an older number is recognised as
    // over.
    int runNumber_ = 0;
};

}  // namespace lumora::audio
