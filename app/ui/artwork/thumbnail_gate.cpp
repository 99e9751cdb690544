/*
 * Limits how many jobs run at once on a pool it does not own. enter() starts a job if a slot is
 * free and queues it otherwise; when a job ends, leave() gives its slot to the front of the queue.
 * One mutex guards the counters and the queue, and jobs are run outside it. close() does not wait
 * for running jobs, which still call leave(), so the owner must drain the pool before destroying
 * the gate.
 */
#include "ui/artwork/thumbnail_gate.h"

#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace lumora::ui {

// At least one slot, as with none a queued job would never be started.
ThumbnailGate::ThumbnailGate(QThreadPool& pool, int capacity)
    : pool_(pool), slots_(std::max(1, capacity)) {}

ThumbnailGate::~ThumbnailGate() {
    close();
}

// Tickets count from 1 and only identify a job; its place in the queue comes from when it enters.
ThumbnailGate::Ticket ThumbnailGate::reserve() {
    std::lock_guard lock(mutex_);
    return ++nextTicket_;
}

ThumbnailGate::Ticket ThumbnailGate::enter(Job job) {
    const Ticket ticket = reserve();
    enter(ticket, std::move(job));
    return ticket;
}

void ThumbnailGate::enter(Ticket ticket, Job job) {
    std::unique_lock lock(mutex_);
    if (closed_) {
        lock.unlock();
        job(false);
        return;
    }
    if (running_ < slots_) {
        // Counted under the lock, before the pool runs the job, so two callers cannot take the
        // same slot.
        ++running_;
        peak_ = std::max(peak_, running_);
        lock.unlock();
        start(std::move(job));
    } else {
        queue_.push_back({ticket, std::move(job)});
    }
}

bool ThumbnailGate::withdraw(Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(queue_.begin(), queue_.end(),
                                 [ticket](const Waiting& w) { return w.ticket == ticket; });
    if (it == queue_.end())
        return false;
    queue_.erase(it);
    return true;
}

void ThumbnailGate::close() {
    std::vector<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (Waiting& w : queue_)
            dropped.push_back(std::move(w.job));
        queue_.clear();
    }
    // Run on the closing thread after unlocking, so a job may call the gate again.
    for (Job& job : dropped)
        job(false);
}

int ThumbnailGate::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

int ThumbnailGate::waiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

int ThumbnailGate::peakRunning() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

void ThumbnailGate::start(Job job) {
    pool_.start([this, job = std::move(job)] {
        // A failure is the job's to report; the slot is handed on either way.
        try {
            job(true);
        } catch (...) {
        }
        leave();
    });
}

void ThumbnailGate::leave() {
    Job next;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) {
            --running_;
            return;
        }
        // running_ stays as it is on a handover: with 2 running and 1 queued, it is still 2
        // afterwards.
        next = std::move(queue_.front().job);
        queue_.pop_front();
    }
    start(std::move(next));  // the waiting job takes over this slot
}

}  // namespace lumora::ui
