#pragma once

#include "ui/sheets/file_dialog_request.h"

#include <QString>

namespace lumora::dev {

// Asks the save-file dialog for where to write (LibraryDialogs kind "saveFileDialog"),
// suggesting suggestedName in the user's documents folder (the home folder when there
// is none): the answer is the chosen file's path, none when the dialog was cancelled.
// The page's texts are English in both languages, and so are the dialog's buttons.
class SaveFileRequest final : public ui::FileDialogRequest {
    Q_OBJECT

public:
    SaveFileRequest(QString title, QString suggestedName, Done done);
};

}  // namespace lumora::dev
