#pragma once

// The program's own folder and file chooser, for desktops whose own dialogs Qt cannot
// show: the entries of one folder (its folders, then the files the name filters let
// through; hidden ones left out), the row the user picked among them, and what accepting
// answers. No row is picked until the user picks one, so accepting the folder chooser as
// it first shows answers the very folder it shows. Names are kept as their bytes are (a
// name need not be UTF-8, see core/platform/file_names.h) and read with U+FFFD for a byte
// that is not.

#include "l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace lumora::ui {

class FileChooser final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(lumora::ui::FileChooser::Mode mode READ mode CONSTANT FINAL)
    // The shown folder as it reads on screen.
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged FINAL)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged FINAL)
    // The shown folder could not be listed (gone, or not readable).
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY folderChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY folderChanged FINAL)
    // The picked row, -1 while none is.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY pickedChanged FINAL)
    // Saving: the name of the file to write, in the shown folder.
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY pickedChanged FINAL)
    // What accepting answers: the picked folder or file, the shown folder when the folder
    // chooser has no row picked, the named file in the shown folder when saving.
    Q_PROPERTY(QUrl picked READ picked NOTIFY pickedChanged FINAL)

public:
    enum Mode { Folders, OpenFile, SaveFile };
    Q_ENUM(Mode)
    enum Role { NameRole = Qt::UserRole + 1, FolderRole, DetailRole };

    FileChooser(Mode mode, l10n::Language language, QStringList nameFilters,
                QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Mode mode() const noexcept { return mode_; }
    // The shown folder, byte for byte.
    QString folderPath() const { return folder_; }
    QString folderText() const;
    bool canGoUp() const;
    bool unreadable() const noexcept { return unreadable_; }
    int count() const { return static_cast<int>(entries_.size()); }
    int currentRow() const noexcept { return current_; }
    QString fileName() const { return fileName_; }
    bool canAccept() const { return !picked().isEmpty(); }
    QUrl picked() const;

    // Shows path; a folder that does not exist shows the home folder instead.
    void setFolderPath(const QString& path);
    void setFileName(const QString& name);

    // A tap: the row becomes the picked one; saving, a file gives its name.
    Q_INVOKABLE void pick(int row);
    // A double tap: a folder opens; a file is picked, and true says to accept it now.
    Q_INVOKABLE bool activate(int row);
    Q_INVOKABLE void goUp();

signals:
    void folderChanged();
    void pickedChanged();
    void fileNameChanged();

private:
    struct Entry {
        QString name;  // byte for byte
        QString text;  // as it reads
        bool folder = false;
        qint64 size = 0;
        qint64 modifiedMs = 0;
    };

    void list();
    QString pathOf(const QString& name) const;
    void setCurrent(int row);
    QString detailOf(const Entry& entry) const;

    Mode mode_;
    l10n::Language language_;
    QStringList globs_;
    QString folder_;
    std::vector<Entry> entries_;
    bool unreadable_ = false;
    int current_ = -1;
    QString fileName_;
};

// The globs of name filters as dialogs write them: "Lyrics (*.lrc *.txt)" gives "*.lrc"
// and "*.txt"; a filter without brackets is its own globs.
QStringList filterGlobs(const QStringList& nameFilters);

}  // namespace lumora::ui
