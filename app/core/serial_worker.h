#pragma once

#include "async_result.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lumora {

// One background thread running jobs one at a time in the order they were posted.
// The library database lives on one of these, so its connection is only ever used
// from a single thread. Results come back on the UI thread.
class SerialWorker {
public:
    enum class Priority {
        normal,
        // Gives way to the UI thread when both want a processor (see
        // platform::lowerCurrentThreadPriority).
        background,
    };

    explicit SerialWorker(QString name, Priority priority = Priority::normal);
    // Runs the jobs still queued, then stops the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues job; it runs after every job posted before it.
    void post(std::function<void()> job);

    // Queues job and calls done(Result<R>) on the UI thread with what it returned
    // or threw. Nothing is delivered when receiver is destroyed before then.
    template <class F, class Done>
    void run(F job, QObject* receiver, Done done) {
        QPointer<QObject> target(receiver);
        post([job = std::move(job), target, done = std::move(done)]() mutable {
            auto result = detail::captureResult(job);
            detail::deliver(target, std::move(done), std::move(result));
        });
    }

    // Runs task on the worker once no job has come for `after` since the last one ran,
    // and again only after more jobs: lets a worker give back, when things are quiet,
    // what it keeps to get through bursts of work. Set before the first job is posted.
    void setIdleTask(std::chrono::milliseconds after, std::function<void()> task);

    // Blocks until every job posted so far has run (an idle task that has begun, too).
    // Not for the UI thread's hot paths.
    void waitForIdle();

    bool isCurrentThread() const noexcept;
    const QString& name() const noexcept { return name_; }

private:
    void loop(Priority priority);

    QString name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::function<void()> idleTask_;
    std::chrono::milliseconds idleAfter_{0};
    bool idleTaskDue_ = false;  // a job ran since the idle task last did
    std::thread thread_;
};

}  // namespace lumora
