/*
 * Swaps Qt's process-wide message handler for one that stores the warnings of a single category,
 * and puts the earlier handler back on destruction.
 */
#include "log_capture.h"

namespace lumora::test {
namespace {
LogCapture* innermostCapture = nullptr;
}

LogCapture::LogCapture(const char* category)
    : category_(category), outer_(innermostCapture) {
    innermostCapture = this;
    previous_ = qInstallMessageHandler(&LogCapture::record);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous_);
    innermostCapture = outer_;
}

void LogCapture::record(QtMsgType type, const QMessageLogContext& context,
                        const QString& message) {
    LogCapture* capture = innermostCapture;
    if (!capture)
        return;
    // Debug and info messages of the captured category are dropped: neither stored nor passed to
    // the earlier handler.
    if (context.category && capture->category_ == context.category) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            capture->warnings_.append(message);
        return;
    }
    if (capture->previous_)
        capture->previous_(type, context, message);
}

}  // namespace lumora::test
