/*
 * Works through the pending tracks as a loop of asynchronous steps. start creates a Run and asks
 * the repository for candidates, begin publishes the totals, and step, measured and stored then
 * hand one track at a time around until the list is used up or an error, a cancellation or a
 * missing library ends the run. What the outside sees lives in state_, while the bookkeeping of
 * the pass lives in the Run that the callbacks share. A callback checks current before it goes on,
 * because the run may have ended or the queue may be closing while it waited.
 */
#include "loudness_queue.h"

#include <type_traits>

namespace lumora::audio {

// Callbacks hold the run by shared pointer, so it outlasts run_ being emptied. next moves on in
// stored alone, so candidates.at(next) is the same track in step and in measured.
struct LoudnessQueue::Run {
    int number = 0;
    CancelToken token;
    QList<RunDone> waiters;
    QList<LoudnessCandidate> candidates;
    qsizetype next = 0;
    QDateTime itemStarted;
    RecentDurations durations;
};

LoudnessQueue::LoudnessQueue(LoudnessRepository& repository, LoudnessRunner& runner,
                             QueueClock clock, std::function<void()> onMeasured, QObject* parent)
    : QObject(parent),
      repository_(repository),
      runner_(runner),
      clock_(std::move(clock)),
      onMeasured_(std::move(onMeasured)) {}

// Raising the number and emptying run_ come first: a callback set off by the cancel or by opening
// the gate then finds its run no longer current and returns.
LoudnessQueue::~LoudnessQueue() {
    ++runNumber_;
    if (auto run = std::exchange(run_, {}))
        run->token.cancel();
    gate_.open();
}

bool LoudnessQueue::current(const std::shared_ptr<Run>& run) const noexcept {
    return run_ == run && run->number == runNumber_;
}

void LoudnessQueue::start(RunDone done) {
    // A second start never lists the tracks again: the caller joins the waiters of the present
    // run, which also resumes if it was paused.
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
    // Set before the repository is asked, since the reply is dropped unless run_ already points to
    // this run.
    run_ = run;
    repository_.pending(this, [this, run](Result<QList<LoudnessCandidate>> pending) {
        if (!current(run))
            return;
        if (!pending.ok()) {
            finish(run, pending.error());
            return;
        }
        begin(run, std::move(*pending));
    });
}

void LoudnessQueue::begin(const std::shared_ptr<Run>& run, QList<LoudnessCandidate> candidates) {
    run->candidates = std::move(candidates);
    // A fresh state, so the counts and the unavailable flag of an earlier run do not carry over.
    LoudnessQueueState s;
    s.status = LoudnessQueueStatus::running;
    s.total = static_cast<int>(run->candidates.size());
    publish(s);
    step(run);
}

void LoudnessQueue::step(const std::shared_ptr<Run>& run) {
    // Pausing takes effect here, between tracks; a measurement already under way goes on and its
    // outcome is stored.
    gate_.pass([this, run] {
        if (!current(run))
            return;
        // An empty candidate list also ends here, on the first step, with a total of 0.
        if (run->next >= run->candidates.size()) {
            LoudnessQueueState s = state();
            s.status = LoudnessQueueStatus::idle;
            s.currentTrackId.reset();
            s.currentTitle.reset();
            s.eta.reset();
            publish(s);
            finish(run, {});
            return;
        }
        const LoudnessCandidate& candidate = run->candidates.at(run->next);
        LoudnessQueueState s = state();
        s.currentTrackId = candidate.id;
        s.currentTitle = candidate.title;
        publish(s);
        // Read inside the gate, so a pause before this track does not lengthen the estimate. It
        // precedes the location check because stored reads it on both paths.
        run->itemStarted = clock_();
        if (!candidate.location) {
            // Nothing stored: the track stays pending for the next run.
            stored(run, LoudnessStatus::failed);
            return;
        }
        runner_.measure(
            *candidate.location, run->token, this,
            [this, run](LoudnessOutcome outcome) { measured(run, std::move(outcome)); });
    });
}

void LoudnessQueue::measured(const std::shared_ptr<Run>& run, LoudnessOutcome outcome) {
    if (!current(run))
        return;
    const QString id = run->candidates.at(run->next).id;
    // Builds the reply for a save. The track is counted after the save has succeeded; a save error
    // ends the whole run with that error.
    auto afterSave = [this, run](LoudnessStatus status) {
        return [this, run, status](Result<void> saved) {
            if (!current(run))
                return;
            if (!saved.ok()) {
                finish(run, saved.error());
                return;
            }
            stored(run, status);
        };
    };
    // Without the library the remaining tracks would fare no better, so the run ends without an
    // error. No status is saved, which leaves the track as it was.
    if (std::holds_alternative<LoudnessUnavailable>(outcome)) {
        LoudnessQueueState s = state();
        s.status = LoudnessQueueStatus::idle;
        s.currentTrackId.reset();
        s.currentTitle.reset();
        s.eta.reset();
        s.unavailable = true;
        publish(s);
        finish(run, {});
    } else if (std::holds_alternative<LoudnessCancelled>(outcome)) {
        finish(run, {});
    } else if (std::holds_alternative<LoudnessFailed>(outcome)) {
        repository_.saveStatus(id, LoudnessStatus::failed, this, afterSave(LoudnessStatus::failed));
    } else if (std::holds_alternative<LoudnessUnsupported>(outcome)) {
        repository_.saveStatus(id, LoudnessStatus::unsupported, this,
                               afterSave(LoudnessStatus::unsupported));
    } else {
        repository_.saveMeasured(id, std::get<LoudnessSuccess>(outcome).measure, this,
                                 afterSave(LoudnessStatus::ok));
    }
}

void LoudnessQueue::stored(const std::shared_ptr<Run>& run, LoudnessStatus status) {
    if (status == LoudnessStatus::ok && onMeasured_)
        onMeasured_();
    LoudnessQueueState s = state();
    switch (status) {
        case LoudnessStatus::ok:
            ++s.done;
            break;
        case LoudnessStatus::failed:
            ++s.failed;
            break;
        case LoudnessStatus::unsupported:
            ++s.unsupported;
            break;
    }
    run->durations.add(elapsedBetween(run->itemStarted, clock_()));
    // With a total of 10, 3 done, 1 failed and 1 unsupported, the estimate is asked for the 5
    // tracks left.
    s.eta = run->durations.estimate(s.total - s.done - s.failed - s.unsupported);
    publish(s);
    ++run->next;
    // Queued, so a long stretch of tracks without files never deepens the stack.
    QMetaObject::invokeMethod(
        this, [this, run] { step(run); }, Qt::QueuedConnection);
}

void LoudnessQueue::finish(const std::shared_ptr<Run>& run, Result<void> result) {
    finishRun(run_, run, result);
}

void LoudnessQueue::pause() {
    pauseRun(state_, gate_);
}

void LoudnessQueue::resume() {
    resumeRun(state_, gate_);
}

}  // namespace lumora::audio
