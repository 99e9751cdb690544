/*
 * Runs the playlist interactions as chains of callbacks: a method shows a dialog or starts a
 * write, returns at once, and continues when the user or the repository answers. The object itself
 * holds only the container and the dialogs. Whatever else a flow needs travels in its lambda
 * captures, so two flows can overlap without sharing state. Repository calls are given this object
 * as their context, and their failures go through writeFailed().
 */
#include "features/playlist/playlist_flows.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/playlist/playlist_dialog_models.h"
#include "l10n/app_localizations.h"
#include "shell/typed_navigation.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/flow_support.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"

namespace lumora::features {

using ui::flowFailed;
using ui::localizations;

// deletePlaylist() builds its outcome on the returned value, so this has to stay true for a
// reported failure.
bool PlaylistFlows::writeFailed(const char* step, const QString& error) {
    return ui::noticeFailedWrite(services_, "notices.playlistFailed", QString::fromLatin1(step),
                                 error);
}

PlaylistFlows::PlaylistFlows(ServiceContainer& services, ui::LibraryDialogs& dialogs,
                             QObject* parent)
    : QObject(parent), services_(services), dialogs_(dialogs) {}

// The rename flag selects only the title and the confirm label. Nothing is written here; the
// caller decides in done what to do with the name.
void PlaylistFlows::askName(bool rename, const QString& initial,
                            std::function<void(std::optional<QString>)> done) {
    const auto l10n = localizations(services_);
    auto* dialog = new PlaylistNameDialog(
        l10n.text(rename ? "playlists.dialog.renameTitle" : "playlists.dialog.createTitle"),
        l10n.text(rename ? "playlists.dialog.save" : "playlists.dialog.create"), initial,
        std::move(done));
    dialogs_.present(QStringLiteral("playlistName"), dialog);
}

void PlaylistFlows::createPlaylist(QObject* opener) {
    // The view can be destroyed while the dialog is open or the write is running; the QPointer
    // then reads as null.
    QPointer<QObject> view(opener);
    askName(false, {}, [this, view](std::optional<QString> name) {
        // A view that is gone by now, or a null opener, ends the flow before anything is written.
        if (!name || !view)
            return;
        services_.get<PlaylistRepository>().createPlaylist(
            *name, this, [this, view](Result<Playlist> created) {
                if (!created.ok()) {
                    writeFailed("Creating the playlist failed", created.error().message);
                    return;
                }
                // Checked a second time because the write takes time as well. If the view went
                // away meanwhile, the playlist stays created but is not opened.
                if (view)
                    services_.get<shell::TypedNavigation>().openPlaylist(created.value().id);
            });
    });
}

void PlaylistFlows::renamePlaylist(QObject*, const Playlist& playlist) {
    // The playlist is captured by copy, since the caller's reference need not outlive the dialog.
    askName(true, playlist.name, [this, playlist](std::optional<QString> name) {
        // The answered name is already trimmed, so changing "Mix" to "Mix " counts as unchanged
        // and writes nothing.
        if (!name || *name == playlist.name)
            return;
        services_.get<PlaylistRepository>().renamePlaylist(
            playlist.id, *name, this, [this](Result<void> done) {
                if (!done.ok())
                    writeFailed("Renaming the playlist failed", done.error().message);
            });
    });
}

// done may be empty. It receives false when the user declines or the write fails, and true once
// the playlist is deleted.
void PlaylistFlows::deletePlaylist(QObject*, const Playlist& playlist,
                                   std::function<void(bool)> done) {
    const auto l10n = localizations(services_);
    auto* dialog = new ui::ConfirmDialog(
        l10n.text("playlists.dialog.deleteTitle"),
        l10n.text("playlists.dialog.deleteBody").arg(playlist.name),
        l10n.text("playlists.dialog.cancel"), l10n.text("playlists.dialog.delete"),
        [this, id = playlist.id, done = std::move(done)](bool confirmed) {
            if (!confirmed) {
                if (done)
                    done(false);
                return;
            }
            services_.get<PlaylistRepository>().deletePlaylist(
                id, this, [this, done](Result<void> deleted) {
                    // The short circuit matters: error() is read only for a failed reply.
                    // writeFailed() then returns true, which its negation turns into false.
                    const bool ok = deleted.ok() || !writeFailed("Deleting the playlist failed",
                                                                 deleted.error().message);
                    if (done)
                        done(ok);
                });
        });
    dialogs_.present(QStringLiteral("confirm"), dialog);
}

void PlaylistFlows::unlinkFolder(QObject*, const QString& playlistId) {
    // The notice text is fetched before the write, so it is in the language of the moment the user
    // asked.
    auto* notices = &services_.get<ui::Notices>();
    const QString text = localizations(services_).text("playlists.notice.unlinked");
    services_.get<PlaylistRepository>().unlinkFolder(
        playlistId, this, [this, notices, text](Result<void> done) {
            if (!done.ok()) {
                writeFailed("Unlinking the playlist failed", done.error().message);
                return;
            }
            notices->show(text);
        });
}

void PlaylistFlows::addToPlaylist(const QStringList& trackIds, QObject* opener) {
    addToPlaylist(trackIds, opener, {});
}

void PlaylistFlows::addToPlaylist(const QStringList& trackIds, QObject* opener,
                                  std::function<void()> done) {
    // Wraps done, which the two-argument overload leaves empty. A caller may be waiting for done,
    // so a new way out of this flow has to call finish() too.
    auto finish = [done] {
        if (done)
            done();
    };
    // With nothing to add, the interaction ends without showing the picker.
    if (trackIds.isEmpty()) {
        finish();
        return;
    }
    // Taken before anything shows: the language of the message and where it goes.
    const auto l10n = localizations(services_);
    auto* notices = &services_.get<ui::Notices>();
    QPointer<QObject> view(opener);

    // The last step for both an existing and a new playlist. It captures by value because it runs
    // long after this method has returned, and copies the name because the playlist reference is
    // valid only during the call.
    auto add = [this, trackIds, l10n, notices, finish](const Playlist& playlist) {
        services_.get<PlaylistRepository>().addTracksToPlaylist(
            playlist.id, trackIds, this,
            [this, l10n, notices, name = playlist.name, finish](Result<void> added) {
                if (added.ok())
                    notices->show(l10n.text("playlists.notice.addedTo").arg(name));
                else
                    writeFailed("Adding to the playlist failed", added.error().message);
                finish();
            });
    };

    auto* picker = new PlaylistPicker(
        services_.get<PlaylistsEntry>(),
        [l10n](int n) { return l10n.count("playlists.count.songs", n); },
        [this, view, add, finish](std::optional<PlaylistPick> pick) {
            if (!pick) {
                finish();
                return;
            }
            // The variant has two cases, so whatever is not PickExisting below is the wish for a
            // new playlist.
            if (const auto* existing = std::get_if<PickExisting>(&*pick)) {
                add(existing->playlist);
                return;
            }
            // Only the new-playlist path needs the view, as it would open another dialog; adding
            // to an existing playlist goes ahead without it.
            if (!view) {
                finish();
                return;
            }
            askName(false, {}, [this, add, finish](std::optional<QString> name) {
                if (!name) {
                    finish();
                    return;
                }
                services_.get<PlaylistRepository>().createPlaylist(
                    *name, this, [this, add, finish](Result<Playlist> created) {
                        if (!created.ok()) {
                            writeFailed("Creating the playlist failed", created.error().message);
                            finish();
                            return;
                        }
                        // Creating and adding are two separate writes: if the second fails, the
                        // new playlist remains.
                        add(created.value());
                    });
            });
        });
    // When present() returns false no pick is expected, so the interaction is ended here.
    if (!dialogs_.present(QStringLiteral("playlistPicker"), picker))
        finish();
}

}  // namespace lumora::features
