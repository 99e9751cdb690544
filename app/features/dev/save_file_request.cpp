/*
 * Fills in the setup of a save dialog and passes it, with the caller's callback, to the base
 * class.
 */
#include "features/dev/save_file_request.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumora::dev {

namespace {

ui::FileDialogRequest::Setup saveDialogSetup(QString title, QString suggestedName) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ui::FileDialogRequest::Setup setup;
    setup.mode = ui::FileDialogRequest::SaveFile;
    setup.title = std::move(title);
    // writableLocation can return an empty path or a folder that does not exist, so both are
    // checked before falling back to the home folder.
    setup.startFolder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    setup.suggestedName = std::move(suggestedName);
    setup.acceptLabel = QStringLiteral("Save");
    setup.rejectLabel = QStringLiteral("Cancel");
    return setup;
}

}  // namespace

// The base class needs the finished setup before this object's own body runs, hence the helper
// function.
SaveFileRequest::SaveFileRequest(QString title, QString suggestedName, Done done)
    : FileDialogRequest(saveDialogSetup(std::move(title), std::move(suggestedName)),
                        std::move(done)) {}

}  // namespace lumora::dev
