/*
 * Runs the folder menu and the flows for adding a folder, creating folder playlists and
 * rescanning. Each flow is a chain of asynchronous replies, with this object as the receiver of
 * the repository and scanner calls and the opener held in a QPointer between steps. Adding goes
 * from path checks to the form, then to the scanner, and only after its success to the playlist
 * repository. The add, create and library rescan flows emit flowEnded on each way out, so a new
 * early return there needs one too; the menu's play, queue and single-folder rescan actions do not
 * emit it.
 */
#include "features/folder_flows/folder_flows.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/folder_walk.h"
#include "data/local/scan/library_scanner.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_playlist_texts.h"
#include "features/quality/quality_actions.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/player/player_commands.h"
#include "ui/sheets/flow_support.h"
#include "ui/sheets/notices.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QPointer>
#include <QStandardPaths>

namespace lumora::features {

using ui::flowFailed;
using ui::localizations;

namespace {

// One place names the setting's row, so the add flow reads the form's starting state from the same
// setting it later writes.
settings::SettingNotifier& folderPlaylistSetting(ServiceContainer& services) {
    return services.get<settings::SettingsState>().notifier(
        settings::SettingRow::folderPlaylistToggle);
}

// The tracks' locations under folder, as the folder page lists them.
QStringList locationsOf(const QList<Track>& tracks) {
    QStringList paths;
    paths.reserve(tracks.size());
    for (const Track& t : tracks) {
        // Tracks without a location are left out, so the result can be shorter than the input.
        if (QString path = t.location(); !path.isEmpty())
            paths.append(std::move(path));
    }
    return paths;
}

QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    ids.reserve(tracks.size());
    for (const Track& t : tracks)
        ids.append(t.id);
    return ids;
}

// The number of library tracks below folder, when the tracks have loaded.
std::optional<int> knownTrackCount(ServiceContainer& services, const QString& folder) {
    auto& tracks = services.get<TracksEntry>();
    // No answer differs from 0: the menu then shows no subtitle instead of a wrong count.
    if (!tracks.loaded())
        return std::nullopt;
    // The closing slash keeps sibling folders out: for "/Music" the prefix is "/Music/", which
    // matches "/Music/Rock/a.mp3" but not "/Music2/a.mp3".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    int n = 0;
    for (const Track& t : tracks.value()) {
        if (t.location().startsWith(prefix))
            ++n;
    }
    return n;
}

ui::ActionItem item(const char* icon, QString label, std::function<void()> onTap,
                    const char* key, bool highlighted = false, bool outlined = false) {
    ui::ActionItem it;
    it.icon = {QString::fromLatin1(icon), outlined};
    it.label = std::move(label);
    it.onTap = std::move(onTap);
    it.highlighted = highlighted;
    it.key = QString::fromLatin1(key);
    return it;
}

}  // namespace

bool isContentUri(const QString& path) {
    return path.contains(QStringLiteral("://"));
}

QString folderDialogStart(const QString& musicFolder, const QString& homeFolder) {
    // The platform may name a music folder that does not exist on disk, hence the directory test
    // as well as the empty one.
    if (!musicFolder.isEmpty() && QFileInfo(musicFolder).isDir())
        return musicFolder;
    return homeFolder;
}

namespace {

// A free function, because the base class needs the finished setup before the dialog object itself
// exists.
ui::FileDialogRequest::Setup folderDialogSetup(const l10n::AppLocalizations& l10n) {
    ui::FileDialogRequest::Setup setup;
    setup.mode = ui::FileDialogRequest::PickFolder;
    setup.title = l10n.text("playlists.addCard.button");
    setup.startFolder = folderDialogStart(
        QStandardPaths::writableLocation(QStandardPaths::MusicLocation), QDir::homePath());
    setup.acceptLabel = l10n.text("folder.dialog.add");
    setup.rejectLabel = l10n.text("controls.fileDialog.cancel");
    setup.language = l10n.language();
    return setup;
}

}  // namespace

FolderDialogRequest::FolderDialogRequest(const l10n::AppLocalizations& l10n, Done done)
    : FileDialogRequest(folderDialogSetup(l10n), std::move(done)) {}

FolderFlows::FolderFlows(ServiceContainer& services, ui::LibraryDialogs& dialogs, QObject* parent)
    : QObject(parent), services_(services), dialogs_(dialogs) {}

// The caller's leading items come first. The quality check and the rescan appear only when their
// services are declared, so the number of items varies.
QList<ui::ActionItem> FolderFlows::folderMenuActions(const QString& path,
                                                     QList<ui::ActionItem> leading,
                                                     QObject* opener) {
    const auto l10n = localizations(services_);
    QList<ui::ActionItem> items = std::move(leading);
    QPointer<QObject> view(opener);
    // The ids are read when the action runs: the folder's tracks in folder order.
    auto withIds = [this, path](std::function<void(const QStringList&)> use) {
        // Wraps an id consumer into a tap handler. path and use are copied, since the tap comes
        // after folderMenuActions has returned.
        return [this, path, use] {
            services_.get<CatalogRepository>().tracksInFolder(
                path, true, this, [use](Result<QList<Track>> tracks) {
                    if (!tracks.ok()) {
                        flowFailed("Reading the folder's tracks failed", tracks.error().message);
                        return;
                    }
                    const QStringList ids = idsOf(tracks.value());
                    // A folder without tracks ends quietly here, so the player commands never
                    // receive an empty list.
                    if (!ids.isEmpty())
                        use(ids);
                });
        };
    };
    items << item("playlist_play", l10n.text("playlists.folderMenu.playNext"),
                  withIds([this](const QStringList& ids) {
                      services_.get<ui::PlayerCommands>().playNext(ids);
                  }),
                  "folder-menu-play-next");
    items << item("queue_music", l10n.text("playlists.folderMenu.addToQueue"),
                  withIds([this](const QStringList& ids) {
                      services_.get<ui::PlayerCommands>().addToQueue(ids);
                  }),
                  "folder-menu-add-to-queue");
    items << item("playlist_add", l10n.text("playlists.folderMenu.createPlaylists"),
                  [this, view, path] { createFolderPlaylists(view, path); },
                  "folder-menu-create-playlists", true);
    if (services_.isDeclared<audio::QualityCheckQueue>()) {
        // The action is built elsewhere; its key is replaced so that it follows the naming of this
        // menu's other items.
        ui::ActionItem check = quality::qualityCheckAction(view, services_, FolderScope{path});
        check.key = QStringLiteral("folder-menu-check-quality");
        items << std::move(check);
    }
    if (services_.isDeclared<LibraryScanner>()) {
        items << item("refresh", l10n.text("playlists.folderMenu.rescan"),
                      [this, path] {
                          // Success needs no word from here; only a failure is reported, and no
                          // notice is shown.
                          services_.get<LibraryScanner>().refreshPaths(
                              {path}, this, [](Result<ScanSummary> done) {
                                  if (!done.ok())
                                      flowFailed("Rescanning the folder failed",
                                                 done.error().message);
                              });
                      },
                      "folder-menu-rescan");
    }
    return items;
}

void FolderFlows::showFolderMenu(QObject* opener, const QString& path,
                                 QList<ui::ActionItem> leading, std::optional<QPointF> position) {
    const auto l10n = localizations(services_);
    QList<ui::ActionItem> items = folderMenuActions(path, std::move(leading), opener);
    QString subtitle;
    // Tests whether a count exists, not whether it is above zero: an empty but loaded folder still
    // gets a subtitle.
    if (const auto count = knownTrackCount(services_, path))
        subtitle = songCountText(l10n, *count);
    // On mobile the menu gets no position, even when the caller gave one.
    if (dialogs_.mobile())
        position.reset();
    auto* menu =
        new ui::ActionMenu(folderLabel(path), subtitle, position, std::move(items), opener);
    menu->setHeaderIcon(QStringLiteral("folder"));
    dialogs_.present(QStringLiteral("actionMenu"), menu);
}

// Turns the QML entries into ActionItems and passes them to the overload above, so both callers
// get the same menu.
void FolderFlows::showFolderMenu(QObject* opener, const QString& path, const QPointF& position,
                                 bool hasPosition, const QJSValue& leading) {
    QList<ui::ActionItem> items;
    // Anything but an array, such as the default undefined value, counts as no leading items.
    const int n = leading.isArray() ? leading.property(QStringLiteral("length")).toInt() : 0;
    for (int i = 0; i < n; ++i) {
        const QJSValue entry = leading.property(static_cast<quint32>(i));
        ui::ActionItem it;
        it.icon = {entry.property(QStringLiteral("icon")).toString(),
                   entry.property(QStringLiteral("outlined")).toBool()};
        it.label = entry.property(QStringLiteral("label")).toString();
        it.key = entry.property(QStringLiteral("key")).toString();
        QJSValue onTap = entry.property(QStringLiteral("onTap"));
        // The script function is kept by value for the later tap. An entry whose onTap is missing
        // or not a function gives an item that does nothing.
        it.onTap = [onTap]() mutable {
            if (onTap.isCallable())
                onTap.call();
        };
        items << it;
    }
    showFolderMenu(opener, path, std::move(items),
                   hasPosition ? std::optional<QPointF>(position) : std::nullopt);
}

void FolderFlows::showFolderPlaylistSheet(
    CountStart counts, const QString& path, bool adding, bool initialEnabled,
    std::function<void(std::optional<FolderPlaylistChoice>)> done) {
    // The form must exist before counting starts, as it is the receiver of the counts. They may
    // come at once, before the sheet is presented, or later while it is open.
    auto* form = new FolderPlaylistForm(path, adding, initialEnabled, localizations(services_),
                                        std::move(done));
    if (counts) {
        // The form is passed as receiver because the callback holds it as a raw pointer, which is
        // valid only while the form lives.
        counts(form, [form](Result<FolderQuickCount> count) {
            // A failed count leaves the form without counts.
            if (count.ok())
                form->setCounts(count.value());
        });
    }
    dialogs_.present(QStringLiteral("folderPlaylist"), form);
}

// Reads the library's tracks first and tallies them, so the form has its counts from the start.
// The form opens with adding false, which means playlists are not optional here.
void FolderFlows::createFolderPlaylists(QObject* opener, const QString& path) {
    QPointer<QObject> view(opener);
    services_.get<CatalogRepository>().tracksInFolder(
        path, true, this, [this, view, path](Result<QList<Track>> tracks) {
            if (!tracks.ok()) {
                flowFailed("Reading the folder's tracks failed", tracks.error().message);
                emit flowEnded();
                return;
            }
            // Without the opener there is no view to ask for, so the form is not opened.
            if (!view) {
                emit flowEnded();
                return;
            }
            const FolderQuickCount counts = tallyFolder(path, locationsOf(tracks.value()));
            // Matches the CountStart signature but ignores the receiver and answers immediately,
            // since the tally is already done.
            auto countsNow = [counts](QObject*, Reply<FolderQuickCount> done) { done(counts); };
            showFolderPlaylistSheet(
                countsNow, path, false, true,
                [this, view, path](std::optional<FolderPlaylistChoice> choice) {
                    // The opener is checked again because it may have gone while the form was
                    // open; nothing is created then, even after a confirmed choice.
                    if (!choice || !view) {
                        emit flowEnded();
                        return;
                    }
                    services_.get<PlaylistRepository>().createFolderPlaylists(
                        path, choice->mode, choice->name, this,
                        [this, view](Result<QList<Playlist>> made) {
                            // A failed write is announced whether or not the opener lives; the
                            // success message, which offers navigation, needs it.
                            if (!made.ok())
                                ui::noticeFailedWrite(
                                    services_, "notices.playlistFailed",
                                    QStringLiteral("Creating the folder playlists failed"),
                                    made.error().message);
                            else if (view)
                                showFolderPlaylistsSnack(view, made.value());
                            emit flowEnded();
                        });
                });
        });
}

void FolderFlows::showFolderPlaylistsSnack(QObject* opener, const QList<Playlist>& playlists,
                                           std::optional<int> added) {
    const auto l10n = localizations(services_);
    auto& notices = services_.get<ui::Notices>();
    const QString text = folderPlaylistsMessage(l10n, playlists, added);
    // With nothing made there is nothing to open, so the message has no button. The return also
    // guards front() below, which needs a non-empty list.
    if (playlists.isEmpty()) {
        notices.show(text);
        return;
    }
    QPointer<QObject> view(opener);
    // The button may be pressed long after this call, so it keeps a flag and an id instead of the
    // playlists reference.
    const bool one = playlists.size() == 1;
    const QString id = playlists.front().id;
    notices.show(text, l10n.text("playlists.folderSnack.open"), [this, view, one, id] {
        if (!view)
            return;
        // A single playlist opens directly. Several lead to the library page, whose filter is set
        // to playlists before the navigation.
        if (one) {
            services_.get<shell::TypedNavigation>().openPlaylist(id);
            return;
        }
        (void)services_.get<settings::LayoutPrefsController>().setLibraryFilter(
            settings::LibraryFilter::playlists);
        services_.get<shell::AppRouter>().go(QStringLiteral("/library"));
    });
}

// Both entries, the preset path and the folder dialog, meet in withPath, so they go through the
// same checks. Without a declared scanner the flow ends at once.
void FolderFlows::addMusicFolder(QObject* opener, const QString& presetPath) {
    if (!services_.isDeclared<LibraryScanner>()) {
        emit flowEnded();
        return;
    }
    const auto l10n = localizations(services_);
    auto* notices = &services_.get<ui::Notices>();
    QPointer<QObject> view(opener);

    auto withPath = [this, view, l10n, notices](std::optional<QString> picked) {
        // A missing or empty path means the dialog gave no folder; the flow ends without a notice.
        if (!picked || picked->isEmpty()) {
            emit flowEnded();
            return;
        }
        const QString path = *picked;
        if (isContentUri(path)) {
            notices->show(l10n.text("playlists.scan.contentUri"));
            emit flowEnded();
            return;
        }
        if (!scan::isDirectoryOrLinkToOne(path)) {
            notices->show(l10n.text("playlists.scan.missing").arg(platform::displayFileName(path)));
            emit flowEnded();
            return;
        }
        // Comes after the path checks, so a bad path is announced even when the opener is gone,
        // while the form opens only for a living one.
        if (!view) {
            emit flowEnded();
            return;
        }
        // A value that does not read as a bool starts the form switched off.
        const bool initial =
            settings::asBool(folderPlaylistSetting(services_).value()).value_or(false);
        // Unlike the create flow, which tallies library tracks, this counts the folder's own
        // contents, and the form may be on screen before the answer comes.
        auto count = [path](QObject* receiver, Reply<FolderQuickCount> done) {
            countFolderContents(path, receiver, std::move(done));
        };
        showFolderPlaylistSheet(
            count, path, true, initial,
            [this, view, path](std::optional<FolderPlaylistChoice> choice) {
                // Cancelling returns before the setting is written, so only a confirmed choice is
                // remembered. It is written before the scan and stays even if that fails.
                if (!choice) {
                    emit flowEnded();
                    return;
                }
                (void)folderPlaylistSetting(services_).set(settings::SettingValue{choice->enabled});
                addAndScan(view, path, *choice);
            });
    };

    if (!presetPath.isEmpty()) {
        withPath(presetPath);
        return;
    }
    dialogs_.present(QStringLiteral("folderDialog"), new FolderDialogRequest(l10n, withPath));
}

// Adds the folder first and requests playlists only once that has succeeded. Each outcome emits
// flowEnded exactly once, either through fail or at the end of its branch.
void FolderFlows::addAndScan(QObject* opener, const QString& path,
                             const FolderPlaylistChoice& choice) {
    const auto l10n = localizations(services_);
    auto* notices = &services_.get<ui::Notices>();
    QPointer<QObject> view(opener);
    // Copied by value into the replies below, as this function has returned by the time they run.
    // It also emits flowEnded, so callers must return right after it.
    auto fail = [this, l10n, notices](const char* step, const QString& error) {
        flowFailed(step, error);
        notices->show(l10n.text("playlists.scan.failed"));
        emit flowEnded();
    };
    services_.get<LibraryScanner>().addFolder(
        path, this, [=, this](Result<AddedFolder> added) {
            if (!added.ok()) {
                fail("Adding the folder failed", added.error().message);
                return;
            }
            const ScanSummary summary = added.value().summary;
            // With playlists switched off the scan summary is the whole result.
            if (!choice.enabled) {
                notices->show(scanSummaryText(l10n, summary));
                emit flowEnded();
                return;
            }
            services_.get<PlaylistRepository>().createFolderPlaylists(
                path, choice.mode, choice.name, this,
                [=, this](Result<QList<Playlist>> made) {
                    // Nothing here undoes the first step: the folder stays added although its
                    // playlists failed.
                    if (!made.ok()) {
                        fail("Creating the folder playlists failed", made.error().message);
                        return;
                    }
                    // Three outcomes: no playlists made shows the plain scan summary; otherwise a
                    // living opener gets the playlist message with the number of added tracks;
                    // without an opener nothing is shown. All three then end the flow.
                    if (made.value().isEmpty())
                        notices->show(scanSummaryText(l10n, summary));
                    else if (view)
                        showFolderPlaylistsSnack(view, made.value(), summary.added);
                    emit flowEnded();
                });
        });
}

// The opener goes unused because this flow never navigates: its result is a notice, which needs no
// view.
void FolderFlows::rescanLibrary(QObject*) {
    if (!services_.isDeclared<LibraryScanner>()) {
        emit flowEnded();
        return;
    }
    const auto l10n = localizations(services_);
    auto* notices = &services_.get<ui::Notices>();
    // Success and failure share the single flowEnded at the end, so neither branch may return
    // early.
    services_.get<LibraryScanner>().rescanAll(this, [this, l10n, notices](Result<ScanSummary> done) {
        if (done.ok()) {
            notices->show(scanSummaryText(l10n, done.value()));
        } else {
            flowFailed("Rescanning the library failed", done.error().message);
            notices->show(l10n.text("playlists.scan.failed"));
        }
        emit flowEnded();
    });
}

}  // namespace lumora::features
