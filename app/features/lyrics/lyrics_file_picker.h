#pragma once

// The lyrics file the user picks, through the system's file-open dialog: a request the
// library flows' dialog layer shows, as it shows the folder dialog.

#include "data/lyrics/lyrics_file_access.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/file_dialog_request.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace lumora::lyrics {

// Asks for one lyrics file (.lrc and .txt; title and filter in l10n's language) from
// startFolder; answers its local path, or nothing when cancelled.
class LyricsFileDialogRequest final : public ui::FileDialogRequest {
    Q_OBJECT

public:
    LyricsFileDialogRequest(const QString& startFolder, const l10n::AppLocalizations& l10n,
                            Done done);
};

// Reads a picked file: nothing, with the reason, when it is not a readable file of at
// most kMaxLyricsFileBytes (checked before anything is read).
Result<PickedLyricsFile> readPickedLyricsFile(const QString& path);

// The dialog for LyricsRepository. A file that cannot be read is logged as a warning
// and answers as a cancel.
class DialogLyricsFilePicker final : public LyricsFilePicker {
public:
    // texts gives the language of the dialog's buttons (English when none is given).
    explicit DialogLyricsFilePicker(ui::LibraryDialogs& dialogs,
                                    std::function<l10n::AppLocalizations()> texts = {})
        : dialogs_(dialogs), texts_(std::move(texts)) {}

    void pick(QObject* receiver, Done done) override;

private:
    ui::LibraryDialogs& dialogs_;
    std::function<l10n::AppLocalizations()> texts_;
};

}  // namespace lumora::lyrics
