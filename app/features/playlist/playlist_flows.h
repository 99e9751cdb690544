#pragma once

// The playlist flows: create, rename, delete, unlink and add tracks. Each takes the view
// that started it (the opener); it navigates only while that view still lives, shows its
// messages through the application's notices, and ends at the first reply that carries
// an error (logged as a warning, nothing shown).

#include "domain/records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace lumora {
class ServiceContainer;
}
namespace lumora::ui {
class LibraryDialogs;
}

namespace lumora::features {

class PlaylistFlows final : public QObject {
    Q_OBJECT

public:
    PlaylistFlows(ServiceContainer& services, ui::LibraryDialogs& dialogs,
                  QObject* parent = nullptr);

    // Asks for a name; an answered name is returned trimmed, none when cancelled.
    void askName(bool rename, const QString& initial, std::function<void(std::optional<QString>)> done);

    // Creates the named playlist and opens it while opener lives.
    Q_INVOKABLE void createPlaylist(QObject* opener);
    void renamePlaylist(QObject* opener, const Playlist& playlist);
    // done(true) once the playlist was deleted.
    void deletePlaylist(QObject* opener, const Playlist& playlist, std::function<void(bool)> done);
    void unlinkFolder(QObject* opener, const QString& playlistId);
    // The picker, then (for a new playlist) the name dialog, the write and the notice.
    // done runs when the whole interaction has ended, whatever its outcome.
    Q_INVOKABLE void addToPlaylist(const QStringList& trackIds, QObject* opener);
    void addToPlaylist(const QStringList& trackIds, QObject* opener, std::function<void()> done);

private:
    // Logs a failed playlist write and tells the user; true.
    bool writeFailed(const char* step, const QString& error);

    ServiceContainer& services_;
    ui::LibraryDialogs& dialogs_;
};

}  // namespace lumora::features
