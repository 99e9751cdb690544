#include "features/dev/save_file_request.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora::dev {

SaveFileRequest::SaveFileRequest(QString title, QString suggestedName,
                                 std::function<void(std::optional<QString>)> done)
    : title_(std::move(title)), suggestedName_(std::move(suggestedName)), done_(std::move(done)) {}

QUrl SaveFileRequest::suggestedFile() const {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(folder).filePath(suggestedName_));
}

void SaveFileRequest::accept(const QUrl& file) {
    path_ = file.isLocalFile() ? file.toLocalFile() : file.toString();
}

void SaveFileRequest::answer() {
    if (done_)
        done_(path_);
}

}  // namespace lumora::dev
