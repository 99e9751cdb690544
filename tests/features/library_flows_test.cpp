/*
 * Drives the folder and playlist flows end to end against real services: songs are written to
 * disk, a flow is started, and its notice, the stored playlists and the route are checked.
 * Handlers in answers, keyed by dialog name, play the user, and asked records which dialogs came
 * up; a dialog without a handler counts as dismissed. The flows finish asynchronously, so a test
 * waits for a signal, a notice or a changed value before it checks. Where the expected result is
 * that nothing happened, it first waits for the database to settle, since an early check would
 * pass for the wrong reason.
 */
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_flows.h"
#include "features/playlist/playlist_dialog_models.h"
#include "features/playlist/playlist_flows.h"
#include "features/playlist/playlist_page_model.h"
#include "shell/app_router.h"
#include "ui/sheets/confirm_dialog.h"

#include "flows_fixture.h"
#include "model_tester.h"

#include <QFile>
#include <QSignalSpy>

namespace lumora::test {
namespace {

using features::FolderFlows;
using features::FolderPlaylistForm;
using features::PlaylistFlows;
using ui::DialogModel;

class LibraryFlowsTest : public FlowsTest {
protected:
    FolderFlows& folders() { return services().get<FolderFlows>(); }
    PlaylistFlows& playlists() { return services().get<PlaylistFlows>(); }

    // An unset value, or one that asBool can't read, comes back as false, so a false result
    // doesn't prove that the setting was ever written.
    bool folderPlaylistSetting() {
        return settings::asBool(services()
                                    .get<settings::SettingsState>()
                                    .notifier(settings::SettingRow::folderPlaylistToggle)
                                    .value())
            .value_or(false);
    }

    // Adds path through the flow, answering the form with enabled (and mode); the
    // notice shown, or "" when none.
    QString addThroughFlow(const QString& path, bool enabled = false,
                           FolderPlaylistMode mode = FolderPlaylistMode::single) {
        // The captures are by value because the handler stays in answers after this helper has
        // returned, until a later call or the test replaces it.
        answers[QStringLiteral("folderPlaylist")] = [enabled, mode](DialogModel* model) {
            auto* form = qobject_cast<FolderPlaylistForm*>(model);
            form->setEnabled(enabled);
            form->setMode(mode);
            form->submitName();
        };
        // Connected before the flow starts, so that an end signalled from within addMusicFolder,
        // as for a rejected path, is not missed.
        bool ended = false;
        QObject::connect(&folders(), &FolderFlows::flowEnded, &views_, [&] { ended = true; });
        // The serial tells a new notice from an old one even when both have the same text, which
        // comparing texts could not do.
        const int before = notices().serial();
        folders().addMusicFolder(&views_, path);
        EXPECT_TRUE(waitUntil([&] { return ended; }, 30000));
        // The slot writes to the local ended, while views_ lives on after this call; left
        // connected, the next flow to end would write to a dead stack variable. With a null slot
        // this removes every flowEnded connection to views_, including one a test has made itself.
        QObject::disconnect(&folders(), &FolderFlows::flowEnded, &views_, nullptr);
        return notices().serial() != before ? notices().text() : QString();
    }

    // Waits only for the first load, not for writes still under way. After a change, callers
    // therefore poll it inside waitUntil until the expected playlists show up.
    QList<Playlist> allPlaylists() {
        auto& entry = services().get<PlaylistsEntry>();
        waitUntil([&] { return entry.loaded(); });
        return entry.value();
    }
};

TEST_F(LibraryFlowsTest, AddingFoldersReportsTheScanOfTheAddJob) {
    // Three files go in, and the corrupt one counts twice: as one of the 3 added and as the 1
    // failed.
    writeSong(QStringLiteral("a.flac"));
    const QString gone = writeSong(QStringLiteral("b.flac"));
    music.write(QStringLiteral("broken.flac"), QByteArray(3000, 'x'));
    // The corrupt file is reported as failed (and kept with values from its name).
    EXPECT_EQ(addThroughFlow(music.path()), QStringLiteral("Added 3, updated 0, removed 0, failed 1"));
    // With the path passed in, the folder dialog is skipped and the playlist form is the only
    // question.
    EXPECT_EQ(asked, QStringList{QStringLiteral("folderPlaylist")});

    // Adding the same folder again rescans it. Nothing on disk has changed, so all counts are 0,
    // and the corrupt file is not reported as failed a second time.
    EXPECT_EQ(addThroughFlow(music.path()), QStringLiteral("Added 0, updated 0, removed 0, failed 0"));
    // Not a negative count: the deleted file is reported as removed.
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(addThroughFlow(music.path()), QStringLiteral("Added 0, updated 0, removed 1, failed 0"));
    // The form was answered with enabled false each time, so the setting must not have been
    // switched on.
    EXPECT_FALSE(folderPlaylistSetting());
}

// The music folder is used only if it exists and is a directory: a missing path, a plain file and
// a null string all fall back to home. The home path is never created here, so it has to come back
// without a check of its own existence.
TEST(FolderDialogStartTest, TheMusicFolderElseHome) {
    TempDir dir;
    const QString music = dir.filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music));
    const QString file = dir.write(QStringLiteral("not-a-folder"), "x");
    const QString home = dir.filePath(QStringLiteral("home"));
    const struct {
        QString music;
        QString start;
    } cases[] = {
        {music, music},
        {dir.filePath(QStringLiteral("gone")), home},
        {file, home},
        {QString(), home},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::folderDialogStart(c.music, home), c.start) << c.music.toStdString();
}

// Both paths are turned down with a notice that says why. The missing folder must be caught before
// the form opens, which the empty asked list shows.
TEST_F(LibraryFlowsTest, AMissingPathIsNamedInFull) {
    const QString missing = music.filePath(QStringLiteral("no/such/folder"));
    EXPECT_EQ(addThroughFlow(missing), QStringLiteral("The folder %1 does not exist.").arg(missing));
    EXPECT_TRUE(asked.isEmpty());
    // A content URI is not a file system path, so it gets its own message instead of the one for a
    // missing folder.
    EXPECT_EQ(addThroughFlow(QStringLiteral("content://media/Music")),
              QStringLiteral("That folder can't be read directly. Pick a folder on the device "
                             "storage, for example /storage/emulated/0/Music."));
}

TEST_F(LibraryFlowsTest, CancelledDialogsWriteAndShowNothing) {
    writeSong(QStringLiteral("a.flac"));
    bool ended = false;
    QObject::connect(&folders(), &FolderFlows::flowEnded, &views_, [&] { ended = true; });
    // The folder dialog dismissed.
    const int before = notices().serial();
    // Without a path the flow has to ask for one first, so folderDialog is the first dialog, and
    // dismissing it must still end the flow.
    folders().addMusicFolder(&views_);
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("folderDialog")});
    // A folder picked (as a file URL), then the form dismissed.
    ended = false;
    // The dialog hands over a URL, not a path, so the flow has to convert it before it goes on to
    // the form.
    answers[QStringLiteral("folderDialog")] = [this](DialogModel* model) {
        qobject_cast<features::FolderDialogRequest*>(model)->accept(QUrl::fromLocalFile(music.path()));
    };
    folders().addMusicFolder(&views_);
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_EQ(asked.last(), QStringLiteral("folderPlaylist"));
    // The serial was taken before the first flow, so this one check covers both cancellations.
    EXPECT_EQ(notices().serial(), before);
    EXPECT_FALSE(folderPlaylistSetting());
    auto& folderList = services().get<LibraryFoldersEntry>();
    // An empty list means something only once the entry has loaded and pending writes are through;
    // before that it would be empty even if a folder had been added by mistake.
    ASSERT_TRUE(waitUntil([&] { return folderList.loaded(); }));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_TRUE(folderList.value().empty());
}

TEST_F(LibraryFlowsTest, SingleModeOnAnEmptyFolderMakesOneLinkedPlaylist) {
    TempDir empty;
    const QString folder = empty.filePath(QStringLiteral("Quiet"));
    QDir().mkpath(folder);
    // No songs are found, yet the playlist is still made. Its name is the last part of the path,
    // while linkedFolder keeps the full path.
    EXPECT_EQ(addThroughFlow(folder, true), QStringLiteral("Added 0 songs · created playlist “Quiet”"));
    // Answering the form with enabled true also switches the setting on, the counterpart of the
    // false checks in the tests above.
    EXPECT_TRUE(folderPlaylistSetting());
    const auto made = allPlaylists();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.front().linkedFolder, std::optional<QString>(folder));
    EXPECT_TRUE(made.front().trackIds.isEmpty());
}

TEST_F(LibraryFlowsTest, FolderPlaylistsFromTheMenu) {
    writeSong(QStringLiteral("Mix/A/1.flac"));
    writeSong(QStringLiteral("Mix/B/2.flac"));
    writeSong(QStringLiteral("Mix/3.flac"));
    ASSERT_TRUE(app.addFolder(music.path()));
    const QString mix = music.filePath(QStringLiteral("Mix"));
    QString preview;
    // For Mix, subfolders A and B give one playlist each, and 3.flac, which lies directly in Mix,
    // needs a third named after the folder itself. Hence 3 playlists with 1 song outside, and the
    // notice after confirming must give the same number.
    answers[QStringLiteral("folderPlaylist")] = [&](DialogModel* model) {
        auto* form = qobject_cast<FolderPlaylistForm*>(model);
        preview = form->perSubDescription();
        form->selectPerSubfolder();
        form->confirm();
    };
    bool ended = false;
    QObject::connect(&folders(), &FolderFlows::flowEnded, &views_, [&] { ended = true; });
    const QString text = noticeAfter([&] { folders().createFolderPlaylists(&views_, mix); });
    EXPECT_EQ(preview, QStringLiteral("3 playlists: A · B · Mix (1 song outside)"));
    EXPECT_EQ(text, QStringLiteral("Created 3 playlists"));
    // "Open" shows the library's playlists.
    notices().triggerAction();
    // The action has two effects: it moves to the library route and sets the stored library
    // filter, without which the library could open on something other than playlists.
    EXPECT_EQ(services().get<shell::AppRouter>().location(), QStringLiteral("/library"));
    EXPECT_EQ(services().get<settings::LayoutPrefsController>().value().libraryFilter,
              settings::LibraryFilter::playlists);

    // The menu: the action picked runs after the menu closed.
    answers[QStringLiteral("actionMenu")] = [](DialogModel* model) {
        auto* menu = qobject_cast<ui::ActionMenu*>(model);
        EXPECT_EQ(menu->title(), QStringLiteral("Mix"));
        EXPECT_EQ(menu->subtitle(), QStringLiteral("3 songs"));
        EXPECT_TRUE(menu->popup());
        EXPECT_EQ(menu->position(), QPointF(10, 10));
        EXPECT_EQ(menu->actions()->count(), 5);
        // The index counts from 0, so 2 is the third of the five actions; reordering the menu
        // means changing this number.
        menu->actions()->pick(2);  // create playlist from folder
    };
    // Replaces the confirming handler, so this time the form is dismissed and no further playlists
    // are made.
    answers[QStringLiteral("folderPlaylist")] = [](DialogModel* model) { model->closed(); };
    // The connection from above is still in place and the first flow may have set the flag
    // already, so it is cleared before the wait below relies on it.
    ended = false;
    auto& tracks = services().get<TracksEntry>();
    // The menu's subtitle is expected to say 3 songs, so all three tracks must have arrived before
    // the menu opens.
    ASSERT_TRUE(waitUntil([&] { return tracks.loaded() && tracks.value().size() == 3; }));
    folders().showFolderMenu(&views_, mix, {}, QPointF(10, 10));
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    // Only the last two names are compared, because the first flow has left its own in the list.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((asked.mid(asked.size() - 2)),
              (QStringList{QStringLiteral("actionMenu"), QStringLiteral("folderPlaylist")}));
}

TEST_F(LibraryFlowsTest, PlaylistFlows) {
    writeSong(QStringLiteral("a.flac"));
    ASSERT_TRUE(app.addFolder(music.path()));
    auto& router = services().get<shell::AppRouter>();
    router.go(QStringLiteral("/library"));

    // Create: the name comes back trimmed and the new playlist opens.
    answers[QStringLiteral("playlistName")] = [](DialogModel* model) {
        // Spaces alone count as no name: confirming is off and submit leaves the dialog open, so
        // the same dialog can then take a valid name.
        auto* dialog = qobject_cast<features::PlaylistNameDialog*>(model);
        dialog->setText(QStringLiteral("   "));
        EXPECT_FALSE(dialog->canConfirm());
        dialog->submit();  // nothing
        EXPECT_FALSE(dialog->isClosed());
        dialog->setText(QStringLiteral("  Road trip "));
        dialog->submit();
    };
    playlists().createPlaylist(&views_);
    ASSERT_TRUE(waitUntil([&] { return allPlaylists().size() == 1; }));
    const Playlist created = allPlaylists().front();
    EXPECT_EQ(created.name, QStringLiteral("Road trip"));
    // The route holds the playlist's id, which is known only after the write, so it can't be
    // compared with a fixed text.
    ASSERT_TRUE(waitUntil([&] { return router.location().contains(created.id); }));

    // Add a track through the picker, twice: the track appears twice.
    answers[QStringLiteral("playlistPicker")] = [](DialogModel* model) {
        auto* picker = qobject_cast<features::PlaylistPicker*>(model);
        attachModelTester(picker->playlists());
        // A failed ASSERT leaves only this handler, not the test; it keeps pick(0) from running on
        // a list without the expected row.
        ASSERT_EQ(picker->playlists()->rowCount(), 1);
        picker->pick(0);
    };
    auto& tracks = services().get<TracksEntry>();
    ASSERT_TRUE(waitUntil([&] { return tracks.loaded() && !tracks.value().isEmpty(); }));
    const QString trackId = tracks.value().front().id;
    EXPECT_EQ(noticeAfter([&] { playlists().addToPlaylist({trackId}, &views_); }),
              QStringLiteral("Added to \"Road trip\""));
    EXPECT_EQ(noticeAfter([&] { playlists().addToPlaylist({trackId}, &views_); }),
              QStringLiteral("Added to \"Road trip\""));
    // Adding doesn't filter duplicates: the same id sent twice gives two entries.
    ASSERT_TRUE(waitUntil([&] { return allPlaylists().front().trackIds.size() == 2; }));

    // A new playlist from the picker, its name dialog cancelled: nothing.
    answers[QStringLiteral("playlistPicker")] = [](DialogModel* model) {
        qobject_cast<features::PlaylistPicker*>(model)->pickNew();
    };
    // The handler from the create step would still answer with a valid name and make a second
    // playlist. Without it the name dialog is cancelled.
    answers.erase(QStringLiteral("playlistName"));
    const int noticesBefore = notices().serial();
    // playlistName was already asked when the playlist was created, so without clearing the list
    // the wait below would succeed at once.
    asked.clear();
    playlists().addToPlaylist({trackId}, &views_);
    ASSERT_TRUE(waitUntil([&] { return asked.contains(QStringLiteral("playlistName")); }))
        << asked.join(u',').toStdString();
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_EQ(notices().serial(), noticesBefore) << notices().text().toStdString();
    EXPECT_EQ(allPlaylists().size(), 1);

    // The page: rename to the same name writes nothing; delete returns to the tab root.
    features::PlaylistPageModel page(services());
    page.setPlaylistId(created.id);
    ASSERT_TRUE(waitUntil([&] { return page.found(); }));
    // The song count is that of the entries, so the one track added twice counts as 2.
    EXPECT_EQ(page.meta(), QStringLiteral("Playlist · 2 songs · 0 min"));
    answers[QStringLiteral("playlistName")] = [](DialogModel* model) {
        qobject_cast<features::PlaylistNameDialog*>(model)->submit();
    };
    // The timestamp serves as proof that nothing was written, since a rename to the same name
    // would leave no trace in the name.
    const auto updatedAt = allPlaylists().front().updatedAt;
    asked.clear();
    page.rename();
    ASSERT_TRUE(waitUntil([&] { return asked.contains(QStringLiteral("playlistName")); }));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_EQ(allPlaylists().front().updatedAt, updatedAt);

    answers[QStringLiteral("confirm")] = [](DialogModel* model) { model->closed(); };
    asked.clear();
    page.remove();
    ASSERT_TRUE(waitUntil([&] { return asked.contains(QStringLiteral("confirm")); }));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_TRUE(page.found());
    answers[QStringLiteral("confirm")] = [](DialogModel* model) {
        auto* confirm = qobject_cast<ui::ConfirmDialog*>(model);
        EXPECT_EQ(confirm->message(), QStringLiteral("Delete \"Road trip\"? This can't be undone."));
        confirm->confirm();
    };
    page.remove();
    // found alone could also be false while the page is loading, so the end of loading is awaited
    // too. Only then is the playlist known to be gone.
    ASSERT_TRUE(waitUntil([&] { return !page.found() && !page.loading(); }));
    EXPECT_EQ(router.location(), QStringLiteral("/library"));
}

// While the picker shows, a playlist created, renamed or deleted elsewhere reaches its rows
// as ranges, never as a reset, so that the list keeps its place.
TEST_F(LibraryFlowsTest, ThePickerFollowsThePlaylistsByRanges) {
    auto& repository = services().get<PlaylistRepository>();
    // The callback fills the local id by reference, so the helper must not return before it has
    // run. If the creation fails, id stays empty and the wait reports it.
    const auto create = [&](const QString& name) {
        QString id;
        repository.createPlaylist(name, &views_, [&](Result<Playlist> made) {
            ASSERT_TRUE(made.ok());
            id = made.value().id;
        });
        EXPECT_TRUE(waitUntil([&] { return !id.isEmpty(); }));
        return id;
    };
    const QString first = create(QStringLiteral("First"));
    // The entry must hold the first playlist before the picker is built, or the row count of 1
    // below would depend on timing.
    ASSERT_TRUE(waitUntil([&] { return allPlaylists().size() == 1; }));

    features::PlaylistPicker picker(services().get<PlaylistsEntry>(),
                                    [](int n) { return QString::number(n); }, {});
    // Its rows fill in its constructor from the playlists already loaded.
    QAbstractListModel& rows = *picker.playlists();
    attachModelTester(&rows);
    ASSERT_EQ(rows.rowCount(), 1);
    // The spies start after the constructor has filled the rows, so they count only later changes.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    // The role number is looked up by its name, as QML would use it, so the test doesn't depend on
    // the model's enum.
    const int nameRole = rows.roleNames().key("name");
    const auto names = [&] {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.data(rows.index(r), nameRole).toString();
        return out;
    };

    create(QStringLiteral("Second"));
    ASSERT_TRUE(waitUntil([&] { return rows.rowCount() == 2; }));
    ASSERT_EQ(inserted.count(), 1);
    // The signal's arguments are parent, first and last; first is 1, so the new row came in after
    // the existing row 0.
    EXPECT_EQ(inserted[0][1].toInt(), 1);

    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    repository.renamePlaylist(first, QStringLiteral("Renamed"), &views_, [](Result<void>) {});
    // value(0) gives an empty string if there is no row, where indexing would be out of range.
    ASSERT_TRUE(waitUntil([&] { return names().value(0) == QStringLiteral("Renamed"); }));
    // More than one dataChanged is allowed, but the last must span row 0 alone, from top left to
    // bottom right.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toModelIndex().row(), 0);
    EXPECT_EQ(changed.last()[1].toModelIndex().row(), 0);

    repository.deletePlaylist(first, &views_, [](Result<void>) {});
    ASSERT_TRUE(waitUntil([&] { return rows.rowCount() == 1; }));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Second")});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    // Still the one insertion from Second. A rename done as a removal plus an insertion would have
    // raised this count and that of the removals.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(LibraryFlowsTest, UnlinkKeepsTheTracks) {
    writeSong(QStringLiteral("Rock/a.flac"));
    ASSERT_TRUE(app.addFolder(music.path()));
    const QString rock = music.filePath(QStringLiteral("Rock"));
    // The form is confirmed as it opens, which for Rock gives a single playlist linked to the
    // folder.
    answers[QStringLiteral("folderPlaylist")] = [](DialogModel* model) {
        qobject_cast<FolderPlaylistForm*>(model)->confirm();
    };
    EXPECT_EQ(noticeAfter([&] { folders().createFolderPlaylists(&views_, rock); }),
              QStringLiteral("Created playlist “Rock”"));
    ASSERT_TRUE(waitUntil([&] { return allPlaylists().size() == 1; }));
    features::PlaylistPageModel page(services());
    page.setPlaylistId(allPlaylists().front().id);
    ASSERT_TRUE(waitUntil([&] { return page.found(); }));
    EXPECT_TRUE(page.linked());
    EXPECT_EQ(page.linkedFolderName(), QStringLiteral("Rock"));
    EXPECT_EQ(noticeAfter([&] { page.unlink(); }),
              QStringLiteral("The playlist is no longer linked to a folder."));
    ASSERT_TRUE(waitUntil([&] { return !page.linked(); }));
    EXPECT_EQ(page.trackIds().size(), 1);
    // A new file is no longer added by a scan.
    writeSong(QStringLiteral("Rock/b.flac"));
    // The scan does add b.flac to the library, so the unchanged playlist below is due to the
    // missing link and not to a file that went unseen.
    EXPECT_EQ(noticeAfter([&] { folders().rescanLibrary(&views_); }),
              QStringLiteral("Added 1, updated 0, removed 0, failed 0"));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_EQ(page.trackIds().size(), 1);
}

}  // namespace
}  // namespace lumora::test
