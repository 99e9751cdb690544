#pragma once

#include "async_result.h"

#include <QPointer>
#include <QThreadPool>

namespace lumora {

// Runs one short-lived job (tag reading, folder counting) on the shared thread pool
// and calls done(Result<R>) on the UI thread. Nothing is delivered when receiver
// is destroyed before the job finishes.
template <class F, class Done>
void runInBackground(F job, QObject* receiver, Done done, QThreadPool* pool = nullptr) {
    QPointer<QObject> target(receiver);
    (pool ? pool : QThreadPool::globalInstance())
        ->start([job = std::move(job), target, done = std::move(done)]() mutable {
            auto result = detail::captureResult(job);
            detail::deliver(target, std::move(done), std::move(result));
        });
}

}  // namespace lumora
