#pragma once

#include <QString>

#include <functional>
#include <mutex>

namespace lumora {

// The console logger through which services report failures they absorb. Every
// entry has a fixed message, and optionally the error and a stack trace.
class AppLogger {
public:
    enum class Level { Warning, Error };

    struct Entry {
        Level level;
        QString message;
        QString error;
        QString stackTrace;
    };
    using Sink = std::function<void(const Entry&)>;

    void warning(const QString& message, const QString& error = {},
                 const QString& stackTrace = {}) noexcept;
    void error(const QString& message, const QString& error = {},
               const QString& stackTrace = {}) noexcept;

    // Replaces the console (tests capture entries); an empty sink restores it.
    void setSink(Sink sink);

    static QString format(const Entry& entry);

private:
    void write(Entry entry) noexcept;

    std::mutex mutex_;
    Sink sink_;
};

// The process-wide logger, created on first use; safe from any thread.
AppLogger& appLogger() noexcept;

}  // namespace lumora
