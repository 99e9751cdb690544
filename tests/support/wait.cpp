/*
 * Runs the calling thread's event loop in short slices while a test waits; the wait for posted
 * events is built on the condition wait.
 */
#include "wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <memory>

namespace lumora::test {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs,
               std::source_location where) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            // The condition may have come true since the loop tested it, so it gets a last look
            // before the wait is given up.
            if (condition())
                return true;
            std::fprintf(stderr, "waitUntil: gave up after %d ms at %s:%u\n", timeoutMs,
                         where.file_name(), static_cast<unsigned>(where.line()));
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

bool waitForPostedEvents(int timeoutMs) {
    // Posted after them, so delivered after them.
    auto delivered = std::make_shared<bool>(false);
    QObject marker;
    // The queued call belongs to marker, so after a timeout it is dropped with marker and does not
    // run late.
    QMetaObject::invokeMethod(
        &marker, [delivered] { *delivered = true; }, Qt::QueuedConnection);
    return waitUntil([&] { return *delivered; }, timeoutMs);
}

void letTimePass(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

}  // namespace lumora::test
