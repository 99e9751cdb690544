/*
 * Carries one file or folder request from its setup to its callback. Either dialog's result comes
 * in through accept(), which stores the path and requests the close; answer() then passes on what
 * was stored.
 */
#include "ui/sheets/file_dialog_request.h"

#include "core/platform/file_names.h"
#include "ui/sheets/file_chooser.h"

#include <QDir>

namespace lumora::ui {

QString pickedPath(const QUrl& url) {
    return url.isLocalFile() ? platform::localFilePath(url) : url.toString();
}

FileDialogRequest::FileDialogRequest(Setup setup, Done done)
    : setup_(std::move(setup)), done_(std::move(done)) {}

FileDialogRequest::~FileDialogRequest() = default;

QUrl FileDialogRequest::startFolder() const {
    return platform::fileUrl(setup_.startFolder);
}

QUrl FileDialogRequest::suggestedFile() const {
    if (setup_.suggestedName.isEmpty())
        return {};
    return platform::fileUrl(QDir(setup_.startFolder).filePath(setup_.suggestedName));
}

FileChooser* FileDialogRequest::chooser() {
    if (!chooser_) {
        FileChooser::Mode mode = FileChooser::Folders;
        if (setup_.mode == OpenFile)
            mode = FileChooser::OpenFile;
        else if (setup_.mode == SaveFile)
            mode = FileChooser::SaveFile;
        // The request is the chooser's parent and so deletes it; later calls return the same
        // object with its state kept.
        chooser_ = new FileChooser(mode, setup_.language, setup_.nameFilters, this);
        chooser_->setFileName(setup_.suggestedName);
        // Triggers the first listing; an empty start folder shows home.
        chooser_->setFolderPath(setup_.startFolder);
    }
    return chooser_;
}

void FileDialogRequest::accept(const QUrl& picked) {
    // A late accept cannot replace the path once closed.
    if (isClosed() || picked.isEmpty())
        return;
    path_ = pickedPath(picked);
    emit closeRequested();
}

void FileDialogRequest::answer() {
    // path_ is still empty unless accept() took a URL.
    if (done_)
        done_(path_);
}

}  // namespace lumora::ui
