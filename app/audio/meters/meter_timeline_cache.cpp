/*
 * Shares timeline loads between callers and keeps a limited number of recent results. A request is
 * answered from the stored results or attached to a job for its path, and pump starts waiting jobs
 * while load slots are free. When a load ends, finished stores a lasting result, tells the lease
 * holders and pumps again. A job whose last lease goes is cancelled. The lists and counters have
 * no lock, so calls must stay on one thread.
 */
#include "meter_timeline_cache.h"

#include <QPointer>
#include <QTimer>

namespace lumora::audio {

void MeterCompletion::onComplete(std::function<void(const MeterTimelineResult&)> listener) {
    if (result_)
        listener(*result_);
    else
        listeners_.append(std::move(listener));
}

void MeterCompletion::complete(MeterTimelineResult result) {
    // The first result stands and later ones are ignored.
    if (result_)
        return;
    result_ = std::move(result);
    // The list is taken out before the loop, so a listener that registers another does not alter
    // the list being walked; the new one is answered at once.
    for (const auto& listener : std::exchange(listeners_, {}))
        listener(*result_);
}

void MeterLease::release() {
    if (released_)
        return;
    // Marked before the callback runs, so releasing again, even from inside it, does nothing.
    released_ = true;
    if (auto r = std::exchange(release_, {}))
        r();
}

MeterTimelineCache::MeterTimelineCache(MeterTimelineLoader& loader, QObject* parent)
    : QObject(parent), loader_(loader) {}

QStringList MeterTimelineCache::storedPaths() const {
    QStringList paths;
    for (const auto& entry : results_)
        paths << entry.first;
    return paths;
}

MeterLease MeterTimelineCache::acquire(const QString& path, bool preload) {
    for (qsizetype i = 0; i < results_.size(); ++i) {
        if (results_[i].first != path)
            continue;
        // A hit moves to the end of the list, and finished evicts from the front, so the least
        // recently used result goes first. No job stands behind such a lease, hence its empty
        // release callback.
        auto entry = results_.takeAt(i);
        auto done = std::make_shared<MeterCompletion>();
        done->complete(entry.second);
        results_.append(std::move(entry));
        return MeterLease(done, {});
    }
    std::shared_ptr<Job> job = jobs_.value(path);
    if (!job) {
        job = std::make_shared<Job>();
        job->path = path;
        jobs_.insert(path, job);
        waiting_.append(job);
    }
    ++job->leases;
    if (!preload)
        ++job->foregroundLeases;
    QPointer<MeterTimelineCache> self(this);
    MeterLease lease(job->completion, [self, job, preload] {
        --job->leases;
        if (!preload)
            --job->foregroundLeases;
        if (self && job->leases <= 0 && !job->finished)
            self->cancel(job);
    });
    // Runs after the leases are counted, because the foreground count decides which job starts and
    // the loader may answer immediately.
    pump();
    return lease;
}

void MeterTimelineCache::pump() {
    while (!disposed_ && running_ < kMaxRunning && !waiting_.isEmpty()) {
        // Takes the oldest job with a foreground lease, else the oldest of all. If a preload waits
        // ahead of a file now being played, the played file starts first.
        qsizetype pick = 0;
        for (qsizetype i = 0; i < waiting_.size(); ++i) {
            if (waiting_[i]->foregroundLeases > 0) {
                pick = i;
                break;
            }
        }
        auto job = waiting_.takeAt(pick);
        job->started = true;
        ++running_;
        run(job);
    }
}

void MeterTimelineCache::run(const std::shared_ptr<Job>& job) {
    loader_.load(job->path, job->token, this,
                 [this, job](MeterTimelineResult result) { finished(job, std::move(result)); });
}

void MeterTimelineCache::finished(const std::shared_ptr<Job>& job, MeterTimelineResult result) {
    --running_;
    job->finished = true;
    // After a cancellation the same path may already have a newer job, which must stay registered.
    if (jobs_.value(job->path) == job)
        jobs_.remove(job->path);
    // Failed, cancelled and unavailable results are not stored, so the next request for the path
    // loads again.
    const bool keep = std::holds_alternative<MeterTimelineLoaded>(result) ||
                      std::holds_alternative<MeterTimelineUnsupported>(result);
    if (!job->token.isCancelled() && keep) {
        results_.removeIf([&](const auto& entry) { return entry.first == job->path; });
        results_.append({job->path, result});
        while (results_.size() > kMaxResults)
            results_.removeFirst();
    }
    job->completion->complete(std::move(result));
    pump();
}

void MeterTimelineCache::cancel(const std::shared_ptr<Job>& job) {
    // Unregistered first, so a new request for the path starts a fresh job instead of joining the
    // cancelled one.
    if (jobs_.value(job->path) == job)
        jobs_.remove(job->path);
    job->token.cancel();
    // A started job keeps its load slot until the loader answers, and finished completes it then.
    if (job->started)
        return;
    waiting_.removeAll(job);
    job->finished = true;
    job->completion->complete(MeterTimelineCancelled{});
}

void MeterTimelineCache::setPreload(const std::optional<QString>& path) {
    // Raised even when the path is unchanged, so asking for the same file again also voids a
    // pending clear.
    ++preloadGeneration_;
    if (path == preloadPath_)
        return;
    std::optional<MeterLease> old = std::exchange(preloadLease_, std::nullopt);
    preloadPath_ = path;
    if (path && !disposed_)
        preloadLease_ = acquire(*path, /*preload=*/true);
    // Released only now, so a job both leases share is never cancelled in between.
    if (old)
        old->release();
}

// If this call sets the generation to 5 and another raises it to 6 before the timer fires, the
// timer finds a mismatch and leaves the preload alone.
void MeterTimelineCache::clearPreloadSoon() {
    const quint64 generation = ++preloadGeneration_;
    QTimer::singleShot(0, this, [this, generation] {
        if (preloadGeneration_ == generation)
            setPreload(std::nullopt);
    });
}

void MeterTimelineCache::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // A copy, because cancel removes entries from jobs_ during the loop. With disposed_ already
    // set, pump starts nothing more.
    const auto jobs = jobs_.values();
    for (const auto& job : jobs)
        cancel(job);
    preloadLease_.reset();
    preloadPath_.reset();
}

}  // namespace lumora::audio
