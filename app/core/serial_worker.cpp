/*
 * Runs posted jobs on one thread that sleeps on wake_ until there is work, a stop or an idle
 * deadline. The loop holds mutex_ except while it waits or runs a job or idle task, so the queue
 * and flags change only under the lock. idle_ tells waitForIdle that the queue has drained.
 */
#include "serial_worker.h"

#include "app_logger.h"
#include "core/platform/thread_priority.h"

#include <pthread.h>

namespace lumora {

SerialWorker::SerialWorker(QString name, Priority priority) : name_(std::move(name)) {
    thread_ = std::thread([this, priority] { loop(priority); });
    // Thread names are limited to 15 bytes on Linux.
    pthread_setname_np(thread_.native_handle(), name_.left(15).toUtf8().constData());
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Blocks until the remaining jobs have run, so whatever they refer to must still exist.
    thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialWorker::setIdleTask(std::chrono::milliseconds after, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    idleAfter_ = after;
    idleTask_ = std::move(task);
}

void SerialWorker::waitForIdle() {
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, hence busy_. Called from a job on this worker, the
    // wait would never end.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool SerialWorker::isCurrentThread() const noexcept {
    return std::this_thread::get_id() == thread_.get_id();
}

void SerialWorker::loop(Priority priority) {
    if (priority == Priority::background)
        platform::lowerCurrentThreadPriority();
    std::unique_lock lock(mutex_);
    // Runs f with the lock released, reporting what it throws.
    const auto runUnlocked = [&](const std::function<void()>& f) {
        busy_ = true;
        lock.unlock();
        try {
            f();
        } catch (const std::exception& e) {
            appLogger().error(QStringLiteral("Background job failed on ") + name_,
                              QString::fromUtf8(e.what()));
        } catch (...) {
            appLogger().error(QStringLiteral("Background job failed on ") + name_);
        }
        lock.lock();
        busy_ = false;
    };
    for (;;) {
        const auto hasWork = [this] { return stopping_ || !queue_.empty(); };
        if (idleTaskDue_ && idleTask_) {
            // False means the whole quiet period passed without work; a job arriving earlier leads
            // on to the queue below.
            if (!wake_.wait_for(lock, idleAfter_, hasWork)) {
                idleTaskDue_ = false;
                // Copied because setIdleTask may replace the member while the lock is released.
                const std::function<void()> task = idleTask_;
                runUnlocked(task);
                if (queue_.empty())
                    idle_.notify_all();
                continue;
            }
        } else {
            wake_.wait(lock, hasWork);
        }
        // stopping_ counts only once the queue is empty, which is how queued jobs still run at
        // shutdown.
        if (queue_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto job = std::move(queue_.front());
        queue_.pop_front();
        runUnlocked(job);
        idleTaskDue_ = true;
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace lumora
