/*
 * Keeps the message text of each log entry, in order of arrival, for a test to compare.
 */
#pragma once

#include "core/app_logger.h"

#include <QStringList>

namespace lumora::player::test {

// Collects the application logger's entries while it lives.
class LogCapture {
public:
    LogCapture() {
        appLogger().setSink([this](const AppLogger::Entry& e) { messages_ << e.message; });
    }
    // The sink holds a pointer to this object, so it is cleared before messages_ is destroyed.
    ~LogCapture() { appLogger().setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const { return messages_; }

private:
    QStringList messages_;
};

}  // namespace lumora::player::test
