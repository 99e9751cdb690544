#pragma once

// The folder menu, the folder-playlist flow, and the add-folder and rescan flows. Each
// flow takes the view that started it (the opener): it navigates only while that view
// lives, and ends at the first reply that carries an error.

#include "data/local/scan/folder_quick_count.h"
#include "domain/records.h"
#include "features/folder_flows/folder_playlist_form.h"
#include "ui/sheets/file_dialog_request.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/sheet_models.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::features {

// Where the folder dialog opens: the user's music folder when there is one, else the
// home folder (never the program's working folder).
QString folderDialogStart(const QString& musicFolder, const QString& homeFolder);

// Asks for the music folder to add, starting in the user's music folder; answers its
// path (a file URL's local path, any other address whole).
class FolderDialogRequest final : public ui::FileDialogRequest {
    Q_OBJECT

public:
    FolderDialogRequest(const l10n::AppLocalizations& l10n, Done done);
};

bool isContentUri(const QString& path);

class FolderFlows final : public QObject {
    Q_OBJECT

public:
    FolderFlows(ServiceContainer& services, ui::LibraryDialogs& dialogs, QObject* parent = nullptr);

    // The menu's actions: leading, play next, add to queue, create playlists, and rescan
    // while a scanner exists.
    QList<ui::ActionItem> folderMenuActions(const QString& path, QList<ui::ActionItem> leading,
                                            QObject* opener);
    void showFolderMenu(QObject* opener, const QString& path, QList<ui::ActionItem> leading = {},
                        std::optional<QPointF> position = std::nullopt);
    // From QML: position in window coordinates when hasPosition; leading as
    // [{ icon, outlined, label, key, onTap: function }].
    Q_INVOKABLE void showFolderMenu(QObject* opener, const QString& path, const QPointF& position,
                                    bool hasPosition, const QJSValue& leading = QJSValue());

    Q_INVOKABLE void createFolderPlaylists(QObject* opener, const QString& path);
    void showFolderPlaylistsSnack(QObject* opener, const QList<Playlist>& playlists,
                                  std::optional<int> added = std::nullopt);
    // The form's sheet; counts are set when they arrive (a failed count leaves none).
    using CountStart = std::function<void(QObject* receiver, Reply<FolderQuickCount>)>;
    void showFolderPlaylistSheet(CountStart counts, const QString& path, bool adding,
                                 bool initialEnabled,
                                 std::function<void(std::optional<FolderPlaylistChoice>)> done);

    // presetPath skips the folder dialog.
    Q_INVOKABLE void addMusicFolder(QObject* opener, const QString& presetPath = QString());
    Q_INVOKABLE void rescanLibrary(QObject* opener);

signals:
    // A folder flow has ended, whatever its outcome.
    void flowEnded();

private:
    void addAndScan(QObject* opener, const QString& path, const FolderPlaylistChoice& choice);

    ServiceContainer& services_;
    ui::LibraryDialogs& dialogs_;
};

}  // namespace lumora::features
