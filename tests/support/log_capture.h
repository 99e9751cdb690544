#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace lumora::test {

// Keeps the warnings and worse of one logging category while it lives, instead of
// printing them; every other message goes on to the handler before it.
class LogCapture {
public:
    explicit LogCapture(const char* category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& warnings() const noexcept { return warnings_; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QByteArray category_;
    QStringList warnings_;
    QtMessageHandler previous_ = nullptr;
    LogCapture* outer_ = nullptr;
};

}  // namespace lumora::test
