// The quality page over a real temporary library scanned from generated files, one per
// verdict, checked by the real analysis library: "Check quality" from the album, folder
// and playlist menus, the card following the run, the summary read again only after
// successes, the summary tiles and chips filtering the list, clearing stale results, and
// the page itself in the root view at both widths with no QML warning.
#include "app_qml_test.h"
#include "audio_fixture.h"
#include "lossless_signals.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/analysis/quality_check_queue.h"
#include "data/local/scan/library_scanner.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_flows.h"
#include "features/quality/quality_entries.h"
#include "features/quality/quality_page_model.h"
#include "shell/app_router.h"
#include "shell/routes.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/sheet_models.h"
#include "ui/tracks/track_list_model.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::quality {
namespace {

using test::qs;
using audio::QualityCheckQueue;
using audio::QualityQueueStatus;

// Blanks, a backslash, "&", "=", "+", "%", "#" and Vietnamese letters.
const QString kOddFolder = QStringLiteral("Tuyển tập & B=1+2 %20 #3 \\ xong");

// Writes each sample twice in a row, the interleaved layout of two equal channels: {0.1, 0.2}
// becomes {0.1, 0.1, 0.2, 0.2}.
std::vector<double> twoChannels(const std::vector<double>& mono) {
    std::vector<double> out;
    out.reserve(mono.size() * 2);
    for (double s : mono) {
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

// Each test gets its own temporary library of four files, already scanned when the test body
// begins. Three FLAC files form the album "Verdicts" and an untagged WAV lies beside them, so a
// check of the album covers 3 songs and one of the folder covers 4. The numbers in the tests rest
// on this split.
class QualityPageViews : public test::AppQmlTest {
protected:
    // The files are written and tagged before the folder is added, so the first scan already finds
    // the album. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        folder_ = QDir(library_.path()).filePath(kOddFolder);
        ASSERT_TRUE(QDir().mkpath(folder_));
        using test::SampleKind;
        // Makes the full path of a file in the odd folder.
        const auto file = [&](const char* name) { return QDir(folder_).filePath(qs(name)); };
        // One file a verdict: genuine, up-converted from lossy, fake hi-res, fake 24-bit.
        ASSERT_TRUE(test::writeSamples(file("1 genuine.flac"),
                                       twoChannels(test::bandNoise(44100, 6, 20, 21500)), 44100,
                                       2, SampleKind::Pcm16, true));
        // Same call as for the genuine file but for the upper bound of the noise, 16000 in place
        // of 21500: the missing top of the band is what gives this one away.
        ASSERT_TRUE(test::writeSamples(file("2 lossy.flac"),
                                       twoChannels(test::bandNoise(44100, 6, 20, 16000)), 44100,
                                       2, SampleKind::Pcm16, true));
        // At 96000 samples a second the file could hold content up to 48000 Hz, yet the noise
        // stops at 21800, about what a 44100 Hz source can carry.
        ASSERT_TRUE(test::writeSamples(file("3 upsampled.flac"),
                                       test::bandNoise(96000, 6, 20, 21800), 96000, 1,
                                       SampleKind::Pcm24, true));
        // This file gets no tags below, which keeps it out of the album; wavTrackId() finds it by
        // its extension.
        ASSERT_TRUE(test::writeSamples(file("4 padded.wav"), test::bandNoise(44100, 6, 20, 21500),
                                       44100, 1, SampleKind::Pcm16, false, 8));
        int number = 1;
        for (const char* name : {"1 genuine.flac", "2 lossy.flac", "3 upsampled.flac"}) {
            test::AudioTags tags;
            // Drops the leading digit and blank, so "2 lossy.flac" is titled "lossy.flac". The
            // file name keeps its number, which lets the tests tell a title from a path.
            tags.title = qs(name).mid(2);
            tags.artist = qs("Signals");
            tags.album = qs("Verdicts");
            tags.trackNumber = number++;
            ASSERT_TRUE(test::writeTags(file(name), tags));
        }
        ASSERT_TRUE(app.addFolder(library_.path()));
        // Tracks and albums are separate entries and may arrive at different moments, so both are
        // waited for. Without the album, albumId() would hand the tests an empty id.
        ASSERT_TRUE(test::waitUntil([&] {
            return services().get<TracksEntry>().value().size() == 4 && !albumId().isEmpty();
        }, 20000));
    }

    // Empty until the album has been read, which is what SetUp waits on.
    QString albumId() {
        for (const Album& album : services().get<AlbumsEntry>().value()) {
            if (album.title == qs("Verdicts"))
                return album.id;
        }
        return {};
    }

    // The id is percent-encoded because it travels as a query value, where a "&" or "=" would
    // otherwise split it.
    QString albumPage() {
        return qs("/lum/quality?scope=album&ref=") +
               QString::fromLatin1(QUrl::toPercentEncoding(albumId()));
    }

    // The root view shown at its size, gone to the album's quality page; none when it did
    // not show.
    QQuickWindow* showAlbumPage(int width, int height) {
        auto* window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!window)
            return nullptr;
        window->resize(width, height);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        // The route is set once the window is exposed, so the page is laid out at the size asked
        // for.
        services().get<shell::AppRouter>().go(albumPage());
        return window;
    }

    QualityCheckQueue& queue() { return services().get<QualityCheckQueue>(); }

    QString wavTrackId() {
        for (const Track& track : services().get<TracksEntry>().value()) {
            if (track.location().endsWith(qs(".wav")))
                return track.id;
        }
        return {};
    }

    // Waits for an idle queue with this many successes; files that failed are not in the count.
    // Idle is also the state before a run, so the count is what tells a finished run from one not
    // yet begun. After an earlier run with the same count this could return at once.
    bool runEnds(int done) {
        return test::waitUntil(
            [&] {
                const auto& s = queue().state();
                return s.status == QualityQueueStatus::idle && s.done == done;
            },
            60000);
    }

    // Makes the model through QML, as the page does, and gives it its scope by way of the route
    // query. Null when the QML did not yield such a model, so callers assert on it.
    QualityPageModel* page(const QualityScope& scope) {
        const QVariantMap query = queryMap(scope);
        QObject* made = qml.loadText("import Lumora\nQualityPageModel {}\n");
        auto* model = qobject_cast<QualityPageModel*>(made);
        if (model)
            model->setQuery(query);
        return model;
    }

    // Uses the router's own key and value pairs, so the model reads the scope in the form a real
    // address would carry.
    static QVariantMap queryMap(const QualityScope& scope) {
        QVariantMap map;
        for (const auto& [key, value] : shell::qualityScopeQuery(scope))
            map.insert(key, value);
        return map;
    }

    // Parses the current address back into a scope, which lets tests compare scopes and not
    // encoded strings.
    QualityScope routedScope() {
        return shell::parseQualityScope(
            services().get<shell::AppRouter>().currentRoute().query);
    }

    // Picks the item of key in the next action menu shown.
    void pickFromNextMenu(const QString& key) {
        // Must be called before the menu is asked for, since the request is a signal and an
        // earlier one would be missed.
        auto& dialogs = services().get<ui::LibraryDialogs>();
        QObject::connect(
            &dialogs, &ui::LibraryDialogs::requested, &guard_,
            [key, this](const QString& kind, ui::DialogModel* model) {
                // Another kind of dialog is left alone, and the connection stays in place for the
                // menu still to come.
                auto* menu = qobject_cast<ui::ActionMenu*>(model);
                if (kind != qs("actionMenu") || !menu)
                    return;
                // Disconnected before the pick, because picking may itself ask for a dialog, and
                // so that a later menu is not answered by this handler. It drops every connection
                // from the dialogs to guard_, not just this one.
                QObject::disconnect(&services().get<ui::LibraryDialogs>(), nullptr, &guard_,
                                    nullptr);
                ui::ActionSheetModel* actions = menu->actions();
                for (int row = 0; row < actions->count(); ++row) {
                    // Rows are matched by key, not by label or position. If the key is absent
                    // nothing is picked, and the test fails later at the wait for its effect.
                    if (actions->data(actions->index(row), ui::ActionSheetModel::KeyRole) == key)
                        actions->pick(row);
                }
                // No view shows the menu in this case, so the handler reports it closed and then
                // releases it. The model is not touched after that.
                menu->closed();
                menu->release();
            });
    }

    test::TempDir library_;
    QString folder_;
    // Context object for connections, listeners and callbacks. As a member of the fixture it is
    // destroyed before the base class, so handlers bound to it are cut off before the base goes.
    QObject guard_;
};

// Goes through the three menus in turn and compares two things each time: the scope of the address
// and the scope of the queue. They agree when a check was started and differ when the page was
// merely opened.
TEST_F(QualityPageViews, CheckQualityStartsWhileIdleAndOnlyOpensWhileAnotherScopeRuns) {
    // The album menu: its item is made as the menu opens.
    QObject* album = qml.loadText(
        QByteArray("import Lumora\nAlbumPageModel { albumId: \"") + albumId().toUtf8() +
        "\" }\n");
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        return album->property("menuItems").toList().size() == 4;
    }));
    // The menu is prepared first because the item to trigger does not exist before that.
    QMetaObject::invokeMethod(album, "prepareMenu");
    QMetaObject::invokeMethod(album, "triggerMenuItem", Q_ARG(QString, qs("album-menu-check-quality")));
    // Starting is not immediate, so the scope is compared after the queue has left idle.
    ASSERT_TRUE(test::waitUntil([&] { return queue().state().status != QualityQueueStatus::idle; }));
    EXPECT_EQ(queue().state().scope, QualityScope(AlbumScope{albumId()}));
    EXPECT_EQ(routedScope(), QualityScope(AlbumScope{albumId()}));

    // While the album runs, the folder's item only opens the page of the folder.
    pickFromNextMenu(qs("folder-menu-check-quality"));
    services().get<features::FolderFlows>().showFolderMenu(&guard_, folder_);
    // The address now names the folder while the queue, on the next line, still holds the album:
    // the page opened and the run was left untouched.
    ASSERT_TRUE(test::waitUntil([&] { return routedScope() == QualityScope(FolderScope{folder_}); }));
    EXPECT_EQ(queue().state().scope, QualityScope(AlbumScope{albumId()}));
    EXPECT_TRUE(services().get<shell::AppRouter>().location().startsWith(qs("/lum/quality?")));
    // Three successes are the album's songs; a run of the folder would have ended with four.
    ASSERT_TRUE(runEnds(3));

    // Idle again: the playlist's item starts the playlist.
    std::optional<Playlist> created;
    QObject receiver;
    services().get<PlaylistRepository>().createPlaylist(
        qs("Two"), &receiver, [&](Result<Playlist> p) { created = p.value(); });
    ASSERT_TRUE(test::waitUntil([&] { return created.has_value(); }));
    bool added = false;
    // The playlist gets the one song the album run did not check. Its run therefore has exactly
    // one file to do, which is the 1 awaited at the end.
    services().get<PlaylistRepository>().addTracksToPlaylist(
        created->id, {wavTrackId()}, &receiver,
        [&](Result<void>) { added = true; });
    ASSERT_TRUE(test::waitUntil([&] { return added; }));
    QObject* playlist = qml.loadText(
        QByteArray("import Lumora\nPlaylistPageModel { playlistId: \"") + created->id.toUtf8() +
        "\" }\n");
    ASSERT_NE(playlist, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return playlist->property("found").toBool(); }));
    pickFromNextMenu(qs("playlist-menu-check-quality"));
    QMetaObject::invokeMethod(playlist, "showMenu", Q_ARG(QObject*, playlist));
    ASSERT_TRUE(test::waitUntil([&] { return routedScope() == QualityScope(PlaylistScope{created->id}); }));
    // The address and the queue may change at different moments, so each is waited for by itself.
    EXPECT_TRUE(test::waitUntil([&] {
        return queue().state().scope == QualityScope(PlaylistScope{created->id});
    }));
    EXPECT_TRUE(runEnds(1));
}

// Follows one model from the offer to start, through a run, to the finished card, and then works
// the filter on the results that run left.
TEST_F(QualityPageViews, TheCardFollowsTheRunAndTheTilesFilterTheList) {
    QualityPageModel* model = page(AlbumScope{albumId()});
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return model->cardButton() == qs("start"); }));
    EXPECT_EQ(model->cardMain(), qs("3 songs will be checked"));
    EXPECT_EQ(model->scopeText(), qs("Album · Verdicts"));

    // Each summary read is counted: a success reads it again, a status change too.
    auto summary = services().get<QualityEntries>().summary(AlbumScope{albumId()});
    // Collects the card's texts as they change, skipping repeats. The text at the start of a run
    // may last too briefly for a polling wait to see, so it is looked up here after the run.
    QList<QString> mains;
    QObject::connect(model, &QualityPageModel::changed, model, [&] {
        if (mains.isEmpty() || mains.last() != model->cardMain())
            mains.push_back(model->cardMain());
    });
    // Pressed after the connection is made; otherwise "Checking 0 / 3 songs" could pass
    // unrecorded.
    model->pressCardButton();
    ASSERT_TRUE(runEnds(3));
    ASSERT_TRUE(test::waitUntil([&] { return model->cardButton() == qs("recheck"); }));
    EXPECT_TRUE(mains.contains(qs("Checking 0 / 3 songs"))) << mains.join(qs(" | ")).toStdString();
    EXPECT_EQ(model->cardMain(), qs("Checked 3 / 3 songs"));
    EXPECT_DOUBLE_EQ(model->cardProgress(), 1.0);

    // The up-converted and the upsampled file are the two; the genuine one is checked but not
    // suspicious.
    ASSERT_TRUE(test::waitUntil([&] { return model->suspiciousCount() == 2; }));
    const QVariantList tiles = model->tiles();
    ASSERT_EQ(tiles.size(), 6);
    // Asks the model for its tiles on each call, so it reads current counts and not those of an
    // older copy.
    const auto countOf = [&](int i) { return model->tiles().at(i).toMap().value(qs("count")).toInt(); };
    EXPECT_EQ(countOf(0), 1);  // genuine
    EXPECT_EQ(countOf(1), 1);  // from lossy
    EXPECT_EQ(countOf(2), 1);  // fake hi-res
    ASSERT_TRUE(test::waitUntil([&] { return model->rows()->rowCount() == 2; }));

    // "Fake hi-res" filters; the title still counts both suspicious results.
    const int upsampled = static_cast<int>(LosslessVerdict::upsampledHires);
    // Toggling sets the filter when it is off and clears it when the same verdict is already
    // chosen. setFilter differs: choosing the current verdict again keeps it.
    model->toggleFilter(upsampled);
    EXPECT_EQ(model->filter(), upsampled);
    ASSERT_TRUE(test::waitUntil([&] { return model->rows()->rowCount() == 1; }));
    // The count covers the whole scope, so it stays 2 while the filter leaves 1 row.
    EXPECT_EQ(model->suspiciousCount(), 2);
    EXPECT_TRUE(model->tiles().at(2).toMap().value(qs("selected")).toBool());
    model->setFilter(upsampled);  // the selected chip again: nothing
    EXPECT_EQ(model->filter(), upsampled);
    model->toggleFilter(upsampled);
    EXPECT_EQ(model->filter(), -1);
    ASSERT_TRUE(test::waitUntil([&] { return model->rows()->rowCount() == 2; }));

    // A new scope starts with every suspicious result.
    model->setFilter(upsampled);
    // The filter is on when the scope changes, so the -1 below can come from nothing but the
    // reset.
    model->setScope(FolderScope{folder_});
    EXPECT_EQ(model->filter(), -1);
    // The folder's name is shown as it is on disk, with its "%20", "#" and backslash neither
    // decoded nor escaped.
    EXPECT_EQ(model->scopeText(), qs("Folder · ") + kOddFolder);
}

// Counts how often the summary starts to load and compares that with each state the queue reports.
// A step that leaves both the status and the number of successes as they were must not cause a
// read.
TEST_F(QualityPageViews, TheSummaryIsReadAgainAfterSuccessesAndStatusChangesOnly) {
    const QualityScope scope = FolderScope{folder_};
    std::shared_ptr<SummaryQuery> summary = services().get<QualityEntries>().summary(scope);
    std::shared_ptr<StatsQuery> stats = services().get<QualityEntries>().stats(scope);
    // The first read has to be over before counting starts, or it would be taken for a rerun.
    ASSERT_TRUE(test::waitUntil([&] { return summary->value().has_value(); }));
    int reruns = 0;
    // The revision moves both when a read begins and when it ends; only the beginning, with
    // loading set, is counted.
    summary->revision().listen(&guard_, [&](int) {
        if (summary->loading())
            ++reruns;
    });
    // A file gone since the scan fails its analysis.
    ASSERT_TRUE(QFile::remove(QDir(folder_).filePath(qs("4 padded.wav"))));
    audio::QualityQueueState last = queue().state();
    int seen = 0;
    int failures = 0;
    // Checks inside the queue's own notification: a success (done 0 to 1) must have added one read
    // by now, a lone failure none. This needs the summary to have reacted before this listener is
    // called, so the summary is obtained first and the listener added after it.
    queue().stateHolder().listen(&guard_, [&](const audio::QualityQueueState& state) {
        const bool counted = state.done != last.done || state.status != last.status;
        // Counts failures reported in a state of their own, so the test can prove that the case
        // without a read did occur.
        if (!counted && state.failed != last.failed)
            ++failures;
        EXPECT_EQ(reruns, seen + (counted ? 1 : 0));
        seen = reruns;
        last = state;
    });
    queue().start(scope);
    ASSERT_TRUE(runEnds(3));
    EXPECT_EQ(queue().state().failed, 1);
    EXPECT_EQ(failures, 1);
    // The last reads may still be under way when the queue turns idle.
    ASSERT_TRUE(test::waitUntil([&] { return !summary->loading() && !stats->loading(); }));
    EXPECT_EQ(summary->value()->suspicious(), 2);
    // Three of four: the deleted file was not rescanned, so it still belongs to the total but has
    // no result.
    EXPECT_EQ(stats->value()->checked, 3);
    EXPECT_EQ(stats->value()->total, 4);
}

// First holds the menu's two actions against a running and a paused queue, then makes one result
// stale and clears the scope. The repository is asked directly at the end, because the page does
// not count stale results.
TEST_F(QualityPageViews, ClearingDeletesStaleResultsAndTheMenuWaitsForTheQueue) {
    QualityPageModel* model = page(FolderScope{folder_});
    ASSERT_NE(model, nullptr);
    queue().start(FolderScope{folder_});
    ASSERT_TRUE(test::waitUntil([&] { return queue().state().status != QualityQueueStatus::idle; }));
    ASSERT_EQ(queue().state().status, QualityQueueStatus::running);
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->canRecheck());
    EXPECT_FALSE(model->canClear());
    queue().pause();
    // A paused run still has files to do, so the model stays busy and neither action becomes
    // available.
    ASSERT_TRUE(test::waitUntil([&] { return queue().state().status == QualityQueueStatus::paused; }));
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->canRecheck());
    EXPECT_FALSE(model->canClear());
    queue().resume();
    // The folder holds the WAV too, hence four.
    ASSERT_TRUE(runEnds(4));
    ASSERT_TRUE(test::waitUntil([&] { return model->checkedCount() == 4 && model->canClear(); }));
    model->setScope(LibraryScope{});  // lets go of the folder's entries

    // One file changes: its result goes stale but stays stored.
    const QString changed = QDir(folder_).filePath(qs("1 genuine.flac"));
    // Sixteen extra bytes change the file's size, so the rescan can see that it is no longer the
    // file that was checked.
    QFile f(changed);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(16, '\0'));
    f.close();
    std::optional<bool> rescanned;
    services().get<LibraryScanner>().refreshPaths(
        {folder_}, &guard_, [&](Result<ScanSummary> done) { rescanned = done.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return rescanned.has_value(); }, 20000));
    ASSERT_TRUE(*rescanned);
    // A fresh model reads the folder's statistics after the rescan.
    model = page(FolderScope{folder_});
    // Four results are stored, but the changed file's no longer counts as checked.
    ASSERT_TRUE(test::waitUntil([&] { return model->checkedCount() == 3; }, 20000));

    std::optional<QString> body;
    // Connected before clearChecked(), which asks for the dialog before it returns: the body is
    // asserted right after the call, without a wait.
    QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested, &guard_,
                     [&](const QString& kind, ui::DialogModel* dialog) {
                         auto* confirm = qobject_cast<ui::ConfirmDialog*>(dialog);
                         if (kind != qs("qualityClear") || !confirm)
                             return;
                         // The message is copied while the dialog is still held; after release()
                         // it must not be read.
                         body = confirm->message();
                         confirm->confirm();
                         confirm->closed();
                         confirm->release();
                     });
    model->clearChecked();
    ASSERT_TRUE(body.has_value());
    // The dialog speaks of the 3 current results, though the clearing also removes the stale one.
    EXPECT_EQ(*body, qs("The verdicts and average spectra of 3 songs in folder ") + kOddFolder +
                         qs(" will be deleted. Your music files are not affected; you can check "
                            "again at any time."));
    ASSERT_TRUE(test::waitUntil([&] { return model->checkedCount() == 0; }));
    // The stale result went too: a check of the scope has all four to do.
    std::optional<QStringList> pending;
    QObject receiver;
    // The reply comes through a callback that writes to a local variable, so the test waits for it
    // before going on.
    services().get<QualityCheckRepository>().pendingTrackIds(
        false, FolderScope{folder_}, &receiver, [&](Result<QStringList> ids) { pending = ids.value(); });
    ASSERT_TRUE(test::waitUntil([&] { return pending.has_value(); }));
    EXPECT_EQ(pending->size(), 4);
    // Two layers: the outer optional says that the answer has come, the inner one whether a result
    // is stored for the track.
    std::optional<std::optional<StoredQualityCheck>> stored;
    services().get<QualityCheckRepository>().forTrack(
        services().get<TracksEntry>().value().at(0).id, &receiver,
        [&](Result<std::optional<StoredQualityCheck>> c) { stored = c.value(); });
    ASSERT_TRUE(test::waitUntil([&] { return stored.has_value(); }));
    EXPECT_FALSE(stored->has_value());
}

// No check is run here. An empty answer looks the same as the empty list before it, so a page that
// waited for its rows to change would never learn that loading is over.
TEST_F(QualityPageViews, AScopeWithNothingCheckedSaysNothingIsSuspicious) {
    // The stored list is empty from its first answer: the page must still learn it loaded.
    QualityPageModel* model = page(LibraryScope{});
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return model->listEmpty(); }));
    EXPECT_EQ(model->suspiciousCount(), 0);
}

// One window is used at both widths in turn, so the second pass also covers the change from the
// wide layout to the narrow one.
TEST_F(QualityPageViews, ThePageShowsTheRunInTheRootViewAtBothWidths) {
    queue().start(AlbumScope{albumId()});
    ASSERT_TRUE(runEnds(3));
    QObject* root = qml.load(qs("qrc:/Lumora/Main.qml"));
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_NE(window, nullptr);
    for (const int width : {1280, 480}) {
        window->resize(width, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(albumPage());
        // Searches the item tree level by level by object name and passes over invisible items
        // with all they contain, so an item that exists but is hidden counts as not shown.
        const auto shown = [&](const char* key) -> QQuickItem* {
            QList<QQuickItem*> pending{window->contentItem()};
            while (!pending.isEmpty()) {
                QQuickItem* item = pending.takeFirst();
                if (!item->isVisible())
                    continue;
                if (item->objectName() == QLatin1String(key))
                    return item;
                pending.append(item->childItems());
            }
            return nullptr;
        };
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem* title = shown("quality-list-title");
            return title && title->property("text").toString() == qs("Suspicious · 2");
        })) << width;
        EXPECT_NE(shown("quality-card"), nullptr);
        EXPECT_NE(shown("quality-scope-button"), nullptr);
        // One comparison serves both widths: at 1280 the header must be there, at 480 it must not.
        EXPECT_TRUE(test::waitUntil([&] {
            return (shown("quality-table-header") != nullptr) == (width >= 1024);
        })) << width;
        ASSERT_TRUE(test::waitUntil([&] { return shown("quality-tag") != nullptr; })) << width;
    }
}

// The summary tiles are made once: every answer of the page's reads (the summary, the
// statistics, the list, each step of a run) changes their counts in place.
TEST_F(QualityPageViews, TheTilesTakeNewCountsWithoutBeingMadeAgain) {
    // The page is opened before the run, so the tile is caught with its count at 0.
    QQuickWindow* window = showAlbumPage(1280, 800);
    ASSERT_NE(window, nullptr);
    // An empty text when the count item is missing, which matches neither "0" nor "1".
    const auto countText = [&](QQuickItem* tile) {
        auto* count = test::QmlHarness::find<QQuickItem>(tile, qs("quality-tile-count"));
        return count ? count->property("text").toString() : QString();
    };
    // Turns null if the tile is destroyed, so a tile made anew fails the wait below and the old
    // one is never read.
    QPointer<QQuickItem> lossy;
    ASSERT_TRUE(test::waitUntil([&] {
        lossy = test::QmlHarness::findShown(window, qs("quality-tile-1"));
        return lossy && countText(lossy) == qs("0");
    }));

    queue().start(AlbumScope{albumId()});
    ASSERT_TRUE(runEnds(3));
    ASSERT_TRUE(test::waitUntil([&] { return lossy && countText(lossy) == qs("1"); }));
    // Same address as before the run: the count changed inside the tile first found.
    EXPECT_EQ(test::QmlHarness::findShown(window, qs("quality-tile-1")), lossy.data());
}

// A click on a tile filters the list to its verdict and marks the tile; the chips pick
// the verdict again or show every suspicious row.
TEST_F(QualityPageViews, ATileOrAChipClickedFiltersTheList) {
    // The run comes first, so the page opens on finished results with two suspicious rows.
    queue().start(AlbumScope{albumId()});
    ASSERT_TRUE(runEnds(3));
    QQuickWindow* window = showAlbumPage(1280, 800);
    ASSERT_NE(window, nullptr);
    // The rows the list holds (its count), not its delegates, which it may keep for reuse.
    const auto rowsShown = [&] {
        // Gives -1 while the list is not shown, which no expected count equals.
        QQuickItem* list = test::QmlHarness::findShownNamed(window, qs("quality-scroll"));
        return list ? list->property("count").toInt() : -1;
    };
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() == 2; }));

    QQuickItem* lossy = test::QmlHarness::findShown(window, qs("quality-tile-1"));
    ASSERT_NE(lossy, nullptr);
    ASSERT_TRUE(test::QmlHarness::click(lossy));
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() == 1; }));
    auto* title = test::QmlHarness::findShown(window, qs("quality-list-title"));
    ASSERT_NE(title, nullptr);
    // The title keeps the scope's total while a filter is on.
    EXPECT_EQ(title->property("text").toString(), qs("Suspicious · 2"));

    ASSERT_TRUE(test::QmlHarness::click(test::QmlHarness::findShown(window, qs("quality-filter-all"))));
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() == 2; }));
    // The chip picks the verdict that tile 2 stands for. Tiles and chips share one filter, so a
    // click on that tile then clears it.
    ASSERT_TRUE(
        test::QmlHarness::click(test::QmlHarness::findShown(window, qs("quality-filter-upsampled"))));
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() == 1; }));
    // The same tile again shows every row.
    ASSERT_TRUE(test::QmlHarness::click(test::QmlHarness::findShown(window, qs("quality-tile-2"))));
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() == 2; }));
}

// The wide rows in the window: the tracks' shared name lines and, though the list came
// before the tracks, the Format column; the page scrolls when all of it fits (a drag pulls
// it, and it springs back); a click on a row opens the track's spectrum page.
TEST_F(QualityPageViews, WideRowsNameTheirTrackAndFormatAndThePageAlwaysScrolls) {
    // The track entry is emptied before the page opens and filled again afterwards, which forces
    // the order in which the list knows its rows before their tracks.
    queue().start(AlbumScope{albumId()});
    ASSERT_TRUE(runEnds(3));
    auto& tracks = services().get<TracksByIdEntry>();
    // A copy, needed because the entry is emptied below and later restored from it.
    const auto known = tracks.value();
    QString lossy;
    for (const Track& track : known) {
        if (track.location().endsWith(qs("2 lossy.flac")))
            lossy = track.id;
    }
    ASSERT_FALSE(lossy.isEmpty());
    // Listeners now see no tracks, while the stored check results are untouched.
    tracks.holder().set({});

    QQuickWindow* window = showAlbumPage(1280, 1200);
    ASSERT_NE(window, nullptr);
    auto& router = services().get<shell::AppRouter>();
    const auto shown = [&](const QString& key) {
        return test::QmlHarness::findShown(window, key);
    };
    ASSERT_TRUE(test::waitUntil([&] {
        QQuickItem* title = shown(qs("quality-list-title"));
        return title && title->property("text").toString() == qs("Suspicious · 2");
    }));
    // The row is there, blank.
    ASSERT_TRUE(test::waitUntil([&] { return shown(qs("quality-row-") + lossy) != nullptr; }));
    // Lets the row finish its layout first; without this the missing line might just mean that it
    // was not built yet.
    ASSERT_TRUE(test::QmlHarness::waitForLayout(window));
    EXPECT_EQ(shown(qs("quality-line-") + lossy), nullptr) << "blank without its track";

    tracks.holder().set(known);
    QQuickItem* line = nullptr;
    // The assignment in the condition keeps the item that ended the wait.
    ASSERT_TRUE(test::waitUntil([&] { return (line = shown(qs("quality-line-") + lossy)); }));
    auto* codec = test::QmlHarness::find<QQuickItem>(line, qs("quality-line-codec"));
    ASSERT_NE(codec, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return codec->property("text").toString() == qs("FLAC"); }))
        << codec->property("text").toString().toStdString();
    auto* names = test::QmlHarness::find<QQuickItem>(line, qs("quality-line-names"));
    ASSERT_NE(names, nullptr);
    auto* title = test::QmlHarness::find<QQuickItem>(names, qs("track-name-title"));
    auto* artists = test::QmlHarness::find<QQuickItem>(names, qs("track-name-artists"));
    ASSERT_TRUE(title && artists);
    EXPECT_TRUE(title->property("text").toString().contains(qs("lossy.flac")));
    EXPECT_TRUE(artists->property("text").toString().contains(qs("Signals")));

    // All of it fits in 1200 px, yet a drag moves it, and it goes back.
    ASSERT_TRUE(test::QmlHarness::waitForLayout(window));
    auto* scroller = shown(qs("quality-scroll"));
    ASSERT_NE(scroller, nullptr);
    // Confirms that there is nothing to scroll, so the movement below comes from the drag alone.
    ASSERT_LT(scroller->property("contentHeight").toDouble(), scroller->height() + 2);
    // A point in the middle, 40 px above the list's lower edge, in the window's coordinates as the
    // mouse events need them.
    const QPoint grip = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() - 40))
                            .toPoint();
    // The list's top (its header's) stands at its origin.
    const auto scrolled = [&] {
        return scroller->property("contentY").toDouble() -
               scroller->property("originY").toDouble();
    };
    // Drags upwards in ten steps of 15 px, 150 px in all, with 16 ms between moves so the list
    // sees a drag and not a single jump.
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, grip - QPoint(0, 15 * step), 16);
    // Measured with the button still down, since the list springs back after the release.
    EXPECT_GT(scrolled(), 20);
    QTest::mouseRelease(window, Qt::LeftButton, {}, grip - QPoint(0, 150), 16);
    // Back within its one spare pixel.
    EXPECT_TRUE(test::waitUntil([&] {
        const double y = scrolled();
        return !scroller->property("moving").toBool() && y >= 0 && y <= 1;
    })) << scrolled();

    // A click on the row opens its spectrum page.
    line = shown(qs("quality-line-") + lossy);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(test::QmlHarness::click(line));
    EXPECT_TRUE(test::waitUntil([&] {
        return router.location() == qs("/lum/spectrum/") + QString::fromLatin1(QUrl::toPercentEncoding(lossy));
    })) << router.location().toStdString();
}

// Files that cannot be decoded fail their check: after the run, the card of their folder
// says how many could not be analysed and offers "Check again", not "Check n new"; a song
// added later is the only new one. Driven by clicks on the card in the root view.
TEST_F(QualityPageViews, UndecodableFilesCountAsNotAnalysedAndAreNotOfferedAsNew) {
    // The folder lies beside the odd one, so its scope holds just the files made here and the
    // counts start from zero.
    const QString broken = QDir(library_.path()).filePath(qs("Broken"));
    ASSERT_TRUE(QDir().mkpath(broken));
    for (int i = 1; i <= 2; ++i) {
        // The files begin with the FLAC stream marker but go on with filler, so they are taken in
        // as tracks and fail when decoded. Their lengths differ by a byte, 6001 and 6002, so they
        // are not identical.
        QFile file(QDir(broken).filePath(QStringLiteral("undecodable %1.flac").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("fLaC") + QByteArray(6000 + i, '\x5a'));
    }
    // One good file makes the run end with a success as well as failures.
    ASSERT_TRUE(QFile::copy(QDir(folder_).filePath(qs("1 genuine.flac")),
                            QDir(broken).filePath(qs("good.flac"))));
    // True when the scan ends in time and succeeds. The wait comes first in the condition, so an
    // answer that never came is not read.
    const auto refresh = [&] {
        std::optional<bool> done;
        services().get<LibraryScanner>().refreshPaths(
            {broken}, &guard_, [&](Result<ScanSummary> r) { done = r.ok(); });
        return test::waitUntil([&] { return done.has_value(); }, 20000) && *done;
    };
    ASSERT_TRUE(refresh());
    // The four songs of the fixture and the three of this folder.
    ASSERT_TRUE(test::waitUntil([&] { return services().get<TracksEntry>().value().size() == 7; }));

    QQuickWindow* window = nullptr;
    // The root view on the folder's quality page, made anew: its statistics read afresh.
    const auto openPage = [&] {
        // Drops the previous root view, so items found in it must not be used afterwards. The
        // lookups below read window anew on each call and follow the change.
        qml.release();
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!window)
            return false;
        window->resize(1280, 800);
        window->show();
        services().get<shell::AppRouter>().go(qs("/lum/quality?scope=folder&ref=") +
                                              QString::fromLatin1(QUrl::toPercentEncoding(broken)));
        return QTest::qWaitForWindowExposed(window);
    };
    ASSERT_TRUE(openPage());
    const auto shown = [&](const char* key) -> QQuickItem* {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName() == QLatin1String(key))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    };
    // An item that is not shown gives an empty text, so a wait on it goes on until it appears.
    const auto text = [&](const char* key) {
        QQuickItem* item = shown(key);
        return item ? item->property("text").toString() : QString();
    };

    ASSERT_TRUE(test::waitUntil([&] {
        return text("quality-progress-text") == qs("3 songs will be checked");
    })) << text("quality-progress-text").toStdString();
    ASSERT_TRUE(test::QmlHarness::click(shown("quality-start")));
    // A failed file is finished as well: 1 success and 2 failures make the 3. runEnds() looks at
    // successes alone.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto& s = queue().state();
            return s.status == QualityQueueStatus::idle && s.done + s.failed == 3;
        },
        60000));
    EXPECT_EQ(queue().state().failed, 2);
    // The statistics are read again once the run has ended.
    ASSERT_TRUE(test::waitUntil([&] {
        return text("quality-progress-sub").endsWith(qs("2 songs could not be analysed"));
    })) << text("quality-progress-sub").toStdString();
    // Failures count towards the 3 songs but not as checked.
    EXPECT_EQ(text("quality-progress-text"), qs("Checked 1 / 3 songs"));
    EXPECT_EQ(shown("quality-start"), nullptr);
    ASSERT_NE(shown("quality-recheck"), nullptr);
    EXPECT_EQ(text("quality-recheck"), qs("Check again"));

    // A song added later is the only new one when the page opens again.
    ASSERT_TRUE(QFile::copy(QDir(folder_).filePath(qs("2 lossy.flac")),
                            QDir(broken).filePath(qs("later.flac"))));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(openPage());
    // Of four songs one is checked and two have failed, which leaves one to offer as new.
    ASSERT_TRUE(test::waitUntil([&] { return text("quality-start") == qs("Check 1 new"); }))
        << text("quality-start").toStdString() << " / "
        << text("quality-progress-sub").toStdString();
    EXPECT_TRUE(text("quality-progress-sub").contains(qs("2 songs could not be analysed")));
    ASSERT_TRUE(test::QmlHarness::click(shown("quality-start")));
    // The run takes the new song alone.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto& s = queue().state();
            // The total tells this run from the one before, which also ended idle but with a total
            // of 3.
            return s.status == QualityQueueStatus::idle && s.total == 1 && s.done + s.failed == 1;
        },
        60000));
    EXPECT_EQ(queue().state().done, 1);

    // "Check again" tries the failed ones once more (with the rest), once the page has read
    // the ended run's statistics.
    ASSERT_TRUE(test::waitUntil([&] {
        // Waits for the card to reach its new state, as the button to click appears with it.
        return text("quality-progress-text") == qs("Checked 2 / 4 songs") &&
               shown("quality-recheck") != nullptr;
    })) << text("quality-progress-text").toStdString();
    ASSERT_TRUE(test::QmlHarness::click(shown("quality-recheck")));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto& s = queue().state();
            // All four songs are taken again, those already checked included.
            return s.status == QualityQueueStatus::idle && s.total == 4 && s.done + s.failed == 4;
        },
        60000));
    // The same two files fail again, and the two good ones succeed.
    EXPECT_EQ(queue().state().failed, 2);
}

}  // namespace
}  // namespace lumora::quality
