#pragma once

#include "app_logger.h"
#include "result.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <exception>
#include <type_traits>
#include <utility>

namespace lumora::detail {

// Runs job and turns an exception into an Error, so nothing escapes a worker thread.
template <class F>
auto captureResult(F& job) -> Result<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    try {
        if constexpr (std::is_void_v<R>) {
            job();
            return {};
        } else {
            return job();
        }
    } catch (const std::exception& e) {
        return Error{QString::fromUtf8(e.what())};
    } catch (...) {
        return Error{QStringLiteral("unknown error")};
    }
}

// Runs a callback on the UI thread's behalf: what it throws is logged and goes no
// further, so one failing listener never ends the program.
template <class F>
void guardUncaught(F&& callback) noexcept {
    try {
        callback();
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Uncaught platform error"), QString::fromUtf8(e.what()));
    } catch (...) {
        appLogger().error(QStringLiteral("Uncaught platform error"),
                          QStringLiteral("unknown error"));
    }
}

// Hands result to done on the UI thread, where receivers live; dropped when the
// receiver is gone by then. The receiver is only looked at on the UI thread, so a
// receiver destroyed while the job ran is never touched.
template <class R, class Done>
void deliver(const QPointer<QObject>& receiver, Done&& done, Result<R>&& result) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [receiver, d = std::forward<Done>(done), r = std::move(result)]() mutable {
            if (receiver)
                guardUncaught([&] { d(std::move(r)); });
        },
        Qt::QueuedConnection);
}

}  // namespace lumora::detail
