/*
 * Turns each warning or error into an entry and hands it to the installed sink or, without one,
 * writes it as text to stderr. One mutex covers the sink and the output, so entries from different
 * threads do not mix.
 */
#include "app_logger.h"

#include <cstdio>

namespace lumora {

void AppLogger::warning(const QString& message, const QString& error,
                        const QString& stackTrace) noexcept {
    write({Level::Warning, message, error, stackTrace});
}

void AppLogger::error(const QString& message, const QString& error,
                      const QString& stackTrace) noexcept {
    write({Level::Error, message, error, stackTrace});
}

void AppLogger::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

QString AppLogger::format(const Entry& entry) {
    QString text = entry.level == Level::Error ? QStringLiteral("[lumora] ERROR: ")
                                               : QStringLiteral("[lumora] WARNING: ");
    text += entry.message;
    if (!entry.error.isEmpty())
        text += QStringLiteral("\n  error: ") + entry.error;
    if (!entry.stackTrace.isEmpty())
        text += QStringLiteral("\n  stack:\n") + entry.stackTrace;
    return text;
}

void AppLogger::write(Entry entry) noexcept {
    // Covers what a sink throws as well: an exception leaving this noexcept function would
    // terminate the program.
    try {
        std::lock_guard lock(mutex_);
        if (sink_) {
            // Runs with the non-recursive mutex held, so a sink must not log here or call setSink.
            sink_(entry);
            return;
        }
        const QByteArray line = format(entry).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    } catch (...) {
        // A logger that cannot log has nowhere left to report to.
    }
}

AppLogger& appLogger() noexcept {
    static AppLogger logger;
    return logger;
}

}  // namespace lumora
