#pragma once

#include "audio/analysis/lossless_analyzer.h"
#include "audio/analysis/queue_support.h"
#include "core/value_holder.h"
#include "domain/repositories.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora::audio {

enum class QualityQueueStatus { idle, running, paused };

struct QualityQueueState {
    QualityQueueStatus status = QualityQueueStatus::idle;
    QualityScope scope = LibraryScope{};
    int total = 0;
    int done = 0;
    int failed = 0;
    std::optional<QString> currentTrackId;
    std::optional<std::chrono::microseconds> eta;

    friend bool operator==(const QualityQueueState&, const QualityQueueState&) = default;
};

// The stored file location of a track, or none when the track does not exist.
using TrackLocator =
    std::function<void(const QString& trackId, QObject* receiver, Reply<std::optional<QString>>)>;

// Analyses the pending tracks of a scope one at a time and saves every result; a track
// whose analysis fails is recorded as failed.
class QualityCheckQueue final : public QObject {
public:
    QualityCheckQueue(QualityCheckRepository& repository, LosslessAnalysisRunner& analyzer,
                      TrackLocator locator, QueueClock clock, QObject* parent = nullptr);
    ~QualityCheckQueue() override;

    // Starts a run over scope, or resumes the run in progress (scope and force are then
    // ignored); done hears when that run ends.
    void start(const QualityScope& scope, bool force = false, RunDone done = {});
    void pause();
    void resume();

    // One analysis outside the queue's runs; a success is saved before done hears of it.
    void analyzeOne(const QString& trackId, std::shared_ptr<CancelToken> token, LosslessDone done,
                    AnalyzeOptions options = {{}, true});

    const QualityQueueState& state() const noexcept { return state_.value(); }
    ValueHolder<QualityQueueState>& stateHolder() noexcept { return state_; }

private:
    struct Run;

    void step(const std::shared_ptr<Run>& run);
    void analysed(const std::shared_ptr<Run>& run, LosslessAnalysisResult result);
    void counted(const std::shared_ptr<Run>& run, bool ok);
    void stopIdle(const std::shared_ptr<Run>& run);
    void finish(const std::shared_ptr<Run>& run, Result<void> result);
    bool current(const std::shared_ptr<Run>& run) const noexcept;
    void publish(QualityQueueState next) { state_.set(std::move(next)); }

    QualityCheckRepository& repository_;
    LosslessAnalysisRunner& analyzer_;
    TrackLocator locator_;
    QueueClock clock_;
    ValueHolder<QualityQueueState> state_;
    PauseGate gate_;
    std::shared_ptr<Run> run_;
    int runNumber_ = 0;
};

}  // namespace lumora::audio
