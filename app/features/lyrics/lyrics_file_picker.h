#pragma once

// The lyrics file the user picks, through the system's file-open dialog: a request the
// library flows' dialog layer shows, as it shows the folder dialog.

#include "data/lyrics/lyrics_file_access.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace lumora::lyrics {

// Asks for one lyrics file; answers its local path, or nothing when cancelled.
class LyricsFileDialogRequest final : public ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT FINAL)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT FINAL)

public:
    LyricsFileDialogRequest(QUrl startFolder, std::function<void(std::optional<QString>)> done);

    QString title() const;
    QStringList nameFilters() const;
    QUrl startFolder() const { return startFolder_; }
    Q_INVOKABLE void accept(const QUrl& file);

protected:
    void answer() override;

private:
    QUrl startFolder_;
    std::optional<QString> path_;
    std::function<void(std::optional<QString>)> done_;
};

// Reads a picked file: nothing, with the reason, when it is not a readable file of at
// most kMaxLyricsFileBytes (checked before anything is read).
Result<PickedLyricsFile> readPickedLyricsFile(const QString& path);

// The dialog for LyricsRepository. A file that cannot be read is logged as a warning
// and answers as a cancel.
class DialogLyricsFilePicker final : public LyricsFilePicker {
public:
    explicit DialogLyricsFilePicker(ui::LibraryDialogs& dialogs) : dialogs_(dialogs) {}

    void pick(QObject* receiver, Done done) override;

private:
    ui::LibraryDialogs& dialogs_;
};

}  // namespace lumora::lyrics
