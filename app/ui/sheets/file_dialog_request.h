#pragma once

// A folder or a file the user picks: through the desktop's own dialog where Qt has one,
// else through the program's chooser (FileChooser). Shown by LibraryDialogs' layer as any
// dialog; answers the picked path once the view has closed, none when cancelled.

#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace lumora::ui {

class FileChooser;

class FileDialogRequest : public DialogModel {
    Q_OBJECT
    Q_PROPERTY(lumora::ui::FileDialogRequest::Mode mode READ mode CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT FINAL)
    // "Lyrics (*.lrc *.txt)": what the open and save dialogs list besides folders.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT FINAL)
    // Saving: the name the dialog starts with, in the start folder.
    Q_PROPERTY(QUrl suggestedFile READ suggestedFile CONSTANT FINAL)
    Q_PROPERTY(QString acceptLabel READ acceptLabel CONSTANT FINAL)
    Q_PROPERTY(QString rejectLabel READ rejectLabel CONSTANT FINAL)
    // The program's own chooser, made the first time a view asks for it.
    Q_PROPERTY(lumora::ui::FileChooser* chooser READ chooser CONSTANT FINAL)

public:
    enum Mode { PickFolder, OpenFile, SaveFile };
    Q_ENUM(Mode)

    struct Setup {
        Mode mode = PickFolder;
        QString title;
        QString startFolder;
        QStringList nameFilters;
        QString suggestedName;
        QString acceptLabel;
        QString rejectLabel;
        l10n::Language language = l10n::Language::english;
    };
    using Done = std::function<void(std::optional<QString>)>;

    FileDialogRequest(Setup setup, Done done);
    ~FileDialogRequest() override;

    Mode mode() const noexcept { return setup_.mode; }
    QString title() const { return setup_.title; }
    QUrl startFolder() const;
    QStringList nameFilters() const { return setup_.nameFilters; }
    QUrl suggestedFile() const;
    QString acceptLabel() const { return setup_.acceptLabel; }
    QString rejectLabel() const { return setup_.rejectLabel; }
    FileChooser* chooser();

    // The picked folder or file: a file:// URL answers its local path, any other address
    // its whole text. Asks the view to close.
    Q_INVOKABLE void accept(const QUrl& picked);

protected:
    void answer() override;

private:
    Setup setup_;
    Done done_;
    std::optional<QString> path_;
    FileChooser* chooser_ = nullptr;
};

// The text of a picked URL as a path: a local file URL's path (byte for byte), any other
// address whole.
QString pickedPath(const QUrl& url);

}  // namespace lumora::ui
