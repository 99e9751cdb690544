#pragma once

#include "async_result.h"

#include <QString>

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
    explicit SerialWorker(QString name);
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

    // Blocks until every job posted so far has run. Not for the UI thread's hot paths.
    void waitForIdle();

    bool isCurrentThread() const noexcept;
    const QString& name() const noexcept { return name_; }

private:
    void loop();

    QString name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lumora
