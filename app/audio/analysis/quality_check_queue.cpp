/*
 * Works through pending track ids one at a time: find the file, analyse it, store the outcome,
 * count it, then queue the next step. The run's state sits in a shared Run object that its
 * callbacks hold, and a callback first checks that its run is still the current one, so a late
 * answer changes nothing. Progress is published as whole copies of the queue state, whose status
 * also decides whether pause and resume act. Single analyses bypass the run and its state and
 * share only the repository, analyzer and locator.
 */
#include "quality_check_queue.h"

namespace lumora::audio {

struct QualityCheckQueue::Run {
    int number = 0;
    CancelToken token;
    QList<RunDone> waiters;
    QStringList ids;
    // Index of the item in hand. Only counted moves it on, so analysed can still look up the id
    // through it.
    qsizetype next = 0;
    QDateTime itemStarted;
    RecentDurations durations;
};

QualityCheckQueue::QualityCheckQueue(QualityCheckRepository& repository,
                                     LosslessAnalysisRunner& analyzer, TrackLocator locator,
                                     QueueClock clock, QObject* parent)
    : QObject(parent),
      repository_(repository),
      analyzer_(analyzer),
      locator_(std::move(locator)),
      clock_(std::move(clock)) {}

QualityCheckQueue::~QualityCheckQueue() {
    // The run is taken out of run_ before its token is cancelled, so a callback that the
    // cancelling sets off already fails current().
    ++runNumber_;
    if (auto run = std::exchange(run_, {}))
        run->token.cancel();
    // Releases a step parked by a pause; it returns at its current() check because run_ is empty
    // by now.
    gate_.open();
}

bool QualityCheckQueue::current(const std::shared_ptr<Run>& run) const noexcept {
    return run_ == run && run->number == runNumber_;
}

void QualityCheckQueue::start(const QualityScope& scope, bool force, RunDone done) {
    // A second start joins the run in progress: its done is added to the waiters, and resume does
    // nothing unless the run is paused.
    if (run_) {
        if (done)
            run_->waiters.append(std::move(done));
        resume();
        return;
    }
    auto run = std::make_shared<Run>();
    run->number = ++runNumber_;
    if (done)
        run->waiters.append(std::move(done));
    // Set before the query, since the reply is ignored unless its run is the current one.
    run_ = run;
    repository_.pendingTrackIds(force, scope, this, [this, run, scope](Result<QStringList> ids) {
        if (!current(run))
            return;
        if (!ids.ok()) {
            finish(run, ids.error());
            return;
        }
        run->ids = std::move(*ids);
        // Built from scratch rather than copied from state(), so the counts and the estimate of an
        // earlier run go back to zero and none.
        QualityQueueState s;
        s.status = QualityQueueStatus::running;
        s.scope = scope;
        s.total = static_cast<int>(run->ids.size());
        publish(s);
        step(run);
    });
}

void QualityCheckQueue::step(const std::shared_ptr<Run>& run) {
    // Pausing takes effect here, between items: an analysis already under way finishes and is
    // counted, and the following step waits in the gate.
    gate_.pass([this, run] {
        if (!current(run))
            return;
        // An empty list ends here on the first step, as 0 >= 0.
        if (run->next >= run->ids.size()) {
            stopIdle(run);
            return;
        }
        const QString id = run->ids.at(run->next);
        QualityQueueState s = state();
        s.currentTrackId = id;
        publish(s);
        // Read after the gate has let the step through, so time spent parked does not lengthen the
        // item's duration.
        run->itemStarted = clock_();
        locator_(id, this, [this, run](Result<std::optional<QString>> location) {
            if (!current(run))
                return;
            if (!location.ok()) {
                finish(run, location.error());
                return;
            }
            // A track that does not exist counts as failed, but no failure is recorded for it.
            if (!*location) {
                counted(run, false);
                return;
            }
            analyzer_.analyze(**location, run->token, this, [this, run](LosslessAnalysisResult r) {
                analysed(run, std::move(r));
            });
        });
    });
}

void QualityCheckQueue::analysed(const std::shared_ptr<Run>& run, LosslessAnalysisResult result) {
    if (!current(run))
        return;
    if (std::holds_alternative<LosslessAnalysisCancelled>(result)) {
        finish(run, {});
    } else if (std::holds_alternative<LosslessAnalysisUnavailable>(result)) {
        // An unavailable analyzer ends the run for all remaining items, and the one in hand counts
        // neither as done nor as failed.
        stopIdle(run);
    } else if (auto* success = std::get_if<LosslessAnalysisSuccess>(&result)) {
        // The item is counted only once the save has succeeded; a save error ends the whole run
        // and goes to the waiters.
        repository_.save(run->ids.at(run->next), success->analysis, this,
                         [this, run](Result<void> saved) {
                             if (!current(run))
                                 return;
                             if (!saved.ok()) {
                                 finish(run, saved.error());
                                 return;
                             }
                             counted(run, true);
                         });
    } else {
        // Remembered, so that the track is not offered as new again until its file
        // changes; the count does not wait for it.
        repository_.recordFailure(run->ids.at(run->next), this, [](Result<void>) {});
        counted(run, false);
    }
}

void QualityCheckQueue::counted(const std::shared_ptr<Run>& run, bool ok) {
    QualityQueueState s = state();
    ++(ok ? s.done : s.failed);
    run->durations.add(elapsedBetween(run->itemStarted, clock_()));
    // Uses the counts just raised: with total 10, done 3 and failed 1, six items are left, and an
    // average of 2 s predicts 12 s.
    s.eta = run->durations.estimate(s.total - s.done - s.failed);
    publish(s);
    ++run->next;
    // Queued, so a long stretch of missing tracks never deepens the stack.
    QMetaObject::invokeMethod(
        this, [this, run] { step(run); }, Qt::QueuedConnection);
}

// The idle state is published before the waiters are answered, so they find it in place; the done
// and failed counts stay readable.
void QualityCheckQueue::stopIdle(const std::shared_ptr<Run>& run) {
    QualityQueueState s = state();
    s.status = QualityQueueStatus::idle;
    s.currentTrackId.reset();
    s.eta.reset();
    publish(s);
    finish(run, {});
}

// run_ is emptied before the waiters are called, so a waiter that calls start gets a new run
// instead of joining the ended one.
void QualityCheckQueue::finish(const std::shared_ptr<Run>& run, Result<void> result) {
    finishRun(run_, run, result);
}

void QualityCheckQueue::pause() {
    pauseRun(state_, gate_);
}

// The running status is published before the gate opens, because the parked step runs inside that
// call and copies the state.
void QualityCheckQueue::resume() {
    resumeRun(state_, gate_);
}

void QualityCheckQueue::analyzeOne(const QString& trackId, std::shared_ptr<CancelToken> token,
                                   LosslessDone done, AnalyzeOptions options) {
    // Shared because the failure path, the analysis callback and the save callback all need done,
    // and one of them calls it.
    auto shared = std::make_shared<LosslessDone>(std::move(done));
    locator_(trackId, this,
             [this, trackId, token = std::move(token), shared,
              options = std::move(options)](Result<std::optional<QString>> location) mutable {
                 // A failed lookup and a missing track look the same to the caller: both are
                 // reported as an I/O error.
                 if (!location.ok() || !*location) {
                     (*shared)(LosslessAnalysisFailed{LosslessAnalysisError::ioError});
                     return;
                 }
                 analyzer_.analyze(
                     **location, *token, this,
                     [this, trackId, shared](LosslessAnalysisResult result) {
                         auto* success = std::get_if<LosslessAnalysisSuccess>(&result);
                         if (!success) {
                             (*shared)(std::move(result));
                             return;
                         }
                         // Copied out first, because success points into result, which the save
                         // callback takes over by move. The answer waits for the save but does not
                         // depend on its outcome.
                         const LosslessAnalysis analysis = success->analysis;
                         repository_.save(trackId, analysis, this,
                                          [shared, result = std::move(result)](Result<void>) {
                                              (*shared)(result);
                                          });
                     },
                     std::move(options));
             });
}

}  // namespace lumora::audio
