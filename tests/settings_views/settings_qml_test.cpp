// The settings screens in the root view over the application's container: the list and
// the two-pane frame by window width, every settings location in both languages, and the
// search in both layouts, driven through element keys, with no QML warning.
#include "app_qml_test.h"
#include "audio/engine/audio_output_settings.h"
#include "audio_fixture.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"
#include "features/settings/app_info.h"
#include "features/settings/library_blocks.h"
#include "audio/engine/audio_output_settings.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;
using test::qs;

// Each test opens the root window at a chosen width, moves by the router, finds items by their
// objectName and then calls their signals or clicks them. Changes reach the views through the
// event loop, so a helper that acts also processes events, and a view that may come later is
// waited for.
class SettingsScreens : public test::AppQmlTest {
protected:
    // Returns null when the load gives no object, so callers assert on it before use. The width is
    // set before the window shows, so the first layout already has it. The height of 800 is the
    // same for all tests that don't resize afterwards.
    QObject* openRoot(int width) {
        QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        if (auto* window = qobject_cast<QQuickWindow*>(root)) {
            window->resize(width, 800);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return root;
    }

    // One pass of events lets the views react to the new location, but a page may need longer to
    // appear. Tests therefore follow this with waitShown() before they read the page.
    void go(const QString& location) {
        services().get<shell::AppRouter>().go(location);
        QCoreApplication::processEvents();
    }

    QString location() { return services().get<shell::AppRouter>().location(); }

    // Walks the visual children breadth first from the window's content item, so with two items of
    // the same key the one nearer the top wins. The root must be a window, since the cast isn't
    // checked here.
    static QQuickItem* shown(QObject* root, const QString& key) {
        auto* window = qobject_cast<QQuickWindow*>(root);
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            // Skipping a hidden item also drops its whole subtree. Opacity and position aren't
            // looked at: an item that is faded or scrolled out of sight still counts as shown.
            if (!item->isVisible())
                continue;
            if (item->objectName() == key)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Polls for up to 10 seconds and returns whether the item came. The search starts afresh at
    // each poll, so an item created meanwhile is found.
    bool waitShown(QObject* root, const QString& key) {
        return test::waitUntil([&] { return shown(root, key) != nullptr; }, 10000);
    }

    // What a user typing into the field does: the text changes, then textEdited.
    static void type(QQuickItem* field, const QString& text) {
        // Setting the property changes the text without the signal that marks a user's edit, so
        // textEdited is invoked by hand after it. The order matters: a handler reads the new text.
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
        QCoreApplication::processEvents();
    }
};

TEST_F(SettingsScreens, ViewsAreReady) {
    for (const char* name : {"SettingsPage",          "SettingsSectionsPage",
                             "SettingsTwoPane",       "SettingsSearchField",
                             "SettingsCategoryTile",  "SettingsHeader",
                             "SettingsFrame",         "SettingsSubPage",
                             "SettingsCategoryRow",   "SettingsListLayout",
                             "SettingsSearchResults", "SettingsPageBody",
                             "AboutHeader",           "AboutLicensesRow",
                             "LicensePage",           "LibraryFolders",
                             "LibraryActions",        "LibraryScanProgress",
                             "LibraryLastScanned",    "ReplayGainPage",
                             "ReplayGainEntryRow",    "AudioExclusiveRow",
                             "WindowsVolumeInfoRow",  "WindowsEqSoonRow",
                             "WindowsDsdRow",         "AudioNotes",
                             "WindowsOutputCard"}) {
        // The component is loaded and compiled but no object is made from it, so a view can be
        // checked here without the values or parents it would need in a page. A failure prints the
        // view's name with the engine's error text.
        QQmlComponent component(&qml.engine(),
                                QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(name))));
        EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
    }
}

TEST_F(SettingsScreens, WidthsChooseTheLayout) {
    // 1023 and 1024 stand on either side of the switch, so moving it by a single pixel fails one
    // of the two rows. 480 covers a narrow window.
    const struct {
        int width;
        const char* shownKey;
        const char* hiddenKey;
    } cases[] = {{1023, "settings-list", "settings-two-pane"},
                 {1024, "settings-two-pane", "settings-list"},
                 {480, "settings-list", "settings-two-pane"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QObject* root = openRoot(c.width);
        ASSERT_NE(root, nullptr);
        go(qs("/settings"));
        ASSERT_TRUE(waitShown(root, qs(c.shownKey)));
        // The first layout is already up at this point, so the other one's absence is checked at
        // once, without a wait.
        EXPECT_EQ(shown(root, qs(c.hiddenKey)), nullptr);
        qml.release();
    }
}

TEST_F(SettingsScreens, EverySettingsLocationShowsInBothLanguagesAndLayouts) {
    // One width on each side of the 1024 switch. The same window stays open while the language
    // changes and the ten locations are visited in turn.
    for (int width : {480, 1280}) {
        QObject* root = openRoot(width);
        ASSERT_NE(root, nullptr);
        for (l10n::Language language : {l10n::Language::english, l10n::Language::vietnamese}) {
            services().get<l10n::LanguageController>().setLanguage(language);
            for (const char* page : {"", "/appearance", "/names", "/language", "/library",
                                     "/playback", "/audio", "/about", "/experimental",
                                     "/audio/replaygain"}) {
                SCOPED_TRACE(std::string(page) + " at " + std::to_string(width));
                go(qs("/settings") + qs(page));
                // The page's key is its path below /settings with dots for slashes:
                // "/audio/replaygain" loses its first slash, becomes "audio.replaygain" and gives
                // "page-settings.audio.replaygain". The empty path is the list itself,
                // "page-settings".
                const QString key = qs(page).isEmpty()
                                        ? qs("page-settings")
                                        : qs("page-settings.") + qs(page).mid(1).replace(
                                                                     QLatin1Char('/'), QLatin1Char('.'));
                ASSERT_TRUE(waitShown(root, key));
                // The ReplayGain page has its own frame even at 1280, where the other locations
                // show inside the two panes. Below 1024 each location has its own frame.
                const bool ownFrame = qs(page).contains(qs("replaygain")) || width < 1024;
                EXPECT_TRUE(waitShown(root, ownFrame ? qs("settings-body")
                                                     : qs("settings-two-pane")));
            }
        }
        qml.release();
    }
}

// A page taller than the window scrolls, and its scroll bar stands beside the rows, not
// over the ends of their sliders, in both layouts.
TEST_F(SettingsScreens, TheScrollBarLeavesTheSlidersWhole) {
    const struct {
        int width;
        const char* bar;
    } cases[] = {{480, "settings-body-scroll-bar"}, {1280, "settings-pane-scroll-bar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QObject* root = openRoot(c.width);
        ASSERT_NE(root, nullptr);
        // openRoot() gives a height of 800; 420 makes the appearance page taller than its view, so
        // that there is something to scroll.
        qobject_cast<QQuickWindow*>(root)->resize(c.width, 420);
        go(qs("/settings/appearance"));
        ASSERT_TRUE(waitShown(root, qs("settings-slider")));
        ASSERT_TRUE(waitShown(root, qs(c.bar)));
        QQuickItem* bar = shown(root, qs(c.bar));
        QQuickItem* slider = shown(root, qs("settings-slider"));
        // A scroll bar's size is the visible share of the content. Below 1.0 the page really
        // overflows; without this the comparison of positions could pass on a page that needs no
        // bar.
        EXPECT_LT(bar->property("size").toReal(), 1.0);
        const qreal barLeft = bar->mapToScene(QPointF(0, 0)).x();
        // The slider and the bar have different parents, so both edges are mapped to scene
        // coordinates before they are compared. The slider's right end may touch the bar's left
        // edge but not pass it.
        EXPECT_LE(slider->mapToScene(QPointF(slider->width(), 0)).x(), barLeft);
        qml.release();
    }
}

// The library page's blocks share one count of the folders' tracks: a scan that adds
// songs shows in the folder's row, and a new track list moves the count by what it
// changed, once, not once per block; the blocks without counts read none.
TEST_F(SettingsScreens, TheLibraryPageCountsTheFoldersOncePerChange) {
    QObject* root = openRoot(1280);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/library"));
    ASSERT_TRUE(waitShown(root, qs("library-last-scanned")));
    ASSERT_TRUE(waitShown(root, qs("library-rescan")));
    auto& share = services().get<settings_views::FolderTrackCountsShare>();
    // The pointer is kept so that later checks can compare identity and read the number of
    // countings. It also keeps the entry alive, which is why it is reset before the last check.
    std::shared_ptr<settings_views::FolderTrackCountsEntry> counts = share.find();
    ASSERT_NE(counts, nullptr);

    test::TempDir music;
    test::AudioSpec spec;
    spec.seconds = 0.1;
    for (const char* name : {"a.flac", "b.flac"})
        ASSERT_TRUE(test::writeAudio(QDir(music.path()).filePath(qs(name)), spec));
    ASSERT_TRUE(app.addFolder(music.path()));
    const auto& folders = services().get<LibraryFoldersEntry>();
    // The row's key holds the folder's id, which is known once the folder is stored, so the entry
    // is waited for before the key is built.
    ASSERT_TRUE(test::waitUntil([&] { return folders.value().size() == 1; }));
    const QString row = qs("library-folder-") + QString::number(folders.value().front().id);
    ASSERT_TRUE(test::waitUntil([&] {
        // The row is looked up at each poll and may still be missing, so null means "not yet" and
        // not a failure.
        QQuickItem* shownRow = shown(root, row);
        return shownRow && shownRow->property("subtitle").toString() == qs("2 tracks");
    }));
    EXPECT_EQ(share.find(), counts);  // still the one entry

    // A new track list, as a scan batch publishes it, moves the counts by the tracks it
    // changed: no pass over every track.
    auto& tracks = services().get<TracksEntry>().holder();
    // Taken once the row shows both tracks, so the countings of the first scan are already behind
    // it and any later one would show as a difference.
    const int before = counts->countings();
    QList<Track> next = tracks.value();
    // One of the two tracks moves out of the folder, so the row must fall from 2 to 1. The list is
    // a copy, and the holder keeps its old tracks until replace().
    next[0].setLocation(qs("/elsewhere/a.flac"));
    tracks.replace(next);
    ASSERT_TRUE(test::waitUntil([&] {
        QQuickItem* shownRow = shown(root, row);
        return shownRow && shownRow->property("subtitle").toString() == qs("1 track");
    }));
    // The same tracks published a second time: the count must stay at 1 and not drop again.
    tracks.replace(QList<Track>(next));
    // The end of a scan stores the folders' scan times: the same folders count the same.
    auto& libraryFolders = services().get<LibraryFoldersEntry>().holder();
    std::vector<LibraryFolder> scanned = libraryFolders.value();
    // Adding one makes the time differ from the stored one, also when there was none: an empty
    // time becomes 1. The folders are therefore a changed value with the same id and path.
    scanned.front().lastScannedAtMs = scanned.front().lastScannedAtMs.value_or(0) + 1;
    libraryFolders.replace(scanned);
    // Covers the three replacements above together: neither the moved track, the repeated list nor
    // the new scan time caused another counting.
    EXPECT_EQ(counts->countings(), before);
    EXPECT_EQ(shown(root, row)->property("subtitle").toString(), qs("1 track"));
    // The order matters: the test's own pointer goes first, then the views. While either held the
    // entry, it would stay alive and the wait below would run out.
    counts.reset();
    qml.release();
    EXPECT_TRUE(test::waitUntil([&] { return share.find() == nullptr; }));  // gone with them
}

TEST_F(SettingsScreens, ListSearchShowsResultsOnlyForANonBlankText) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go(qs("/settings"));
    ASSERT_TRUE(waitShown(root, qs("settings-audio")));
    auto* button = QmlHarness::find<QQuickItem>(root, qs("settings-search-button"));
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
    QCoreApplication::processEvents();
    QQuickItem* field = shown(root, qs("settings-search-field"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    // Opening the search hides the list at once, before anything is typed.
    EXPECT_EQ(shown(root, qs("settings-audio")), nullptr);

    // Three spaces count as no query: neither the message for no matches nor a result may appear.
    type(field, qs("   "));
    EXPECT_EQ(shown(root, qs("settings-search-empty")), nullptr);
    EXPECT_EQ(QmlHarness::findShown(root, qs("settings-result-")), nullptr);
    // Two words narrow to the exclusive row, and the text below that matches nothing brings the
    // empty message instead.
    type(field, qs("wasapi bit"));
    EXPECT_TRUE(waitShown(root, qs("settings-result-exclusive")));
    type(field, qs("no such setting"));
    EXPECT_TRUE(waitShown(root, qs("settings-search-empty")));
    type(field, qs("wasapi"));
    // Read straight after type() with no wait, so the result has to be there once the pending
    // events are handled.
    QQuickItem* result = shown(root, qs("settings-result-exclusive"));
    ASSERT_NE(result, nullptr);
    QMetaObject::invokeMethod(result, "tapped");
    QCoreApplication::processEvents();
    EXPECT_EQ(location(), qs("/settings/audio"));

    // Going back to the list finds the search still open, so the same button now closes it: the
    // field goes and the categories return. The button is looked up afresh, as the view found
    // earlier may have been replaced.
    go(qs("/settings"));
    ASSERT_TRUE(waitShown(root, qs("settings-search-button")));
    button = shown(root, qs("settings-search-button"));
    QMetaObject::invokeMethod(button, "clicked");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(root, qs("settings-search-field")), nullptr);
    EXPECT_TRUE(waitShown(root, qs("settings-audio")));
}

TEST_F(SettingsScreens, TwoPaneTileClearsTheSearchAndSelectsItsPage) {
    QObject* root = openRoot(1280);
    ASSERT_NE(root, nullptr);
    go(qs("/settings"));
    ASSERT_TRUE(waitShown(root, qs("settings-two-pane")));
    ASSERT_TRUE(waitShown(root, qs("settings-pane-title")));
    // The plain /settings location has no page of its own to name, so the pane beside the list
    // shows Appearance.
    EXPECT_EQ(shown(root, qs("settings-pane-title"))->property("text").toString(),
              qs("Appearance"));
    QQuickItem* field = shown(root, qs("settings-search-field"));
    ASSERT_NE(field, nullptr);
    // Vietnamese typed without its marks finds the transparency row, while the titles on screen
    // are English.
    type(field, qs("trong suot"));
    EXPECT_TRUE(waitShown(root, qs("settings-result-transparency")));
    // Results take the place of the page in the pane, but the tiles stay beside them, so one can
    // be pressed during a search.
    EXPECT_EQ(shown(root, qs("settings-pane-title")), nullptr);

    QQuickItem* tile = shown(root, qs("settings-audio"));
    ASSERT_NE(tile, nullptr);
    QMetaObject::invokeMethod(tile, "clicked");
    QCoreApplication::processEvents();
    EXPECT_EQ(location(), qs("/settings/audio"));
    // The root's frame goes once the page's own has slid in.
    ASSERT_TRUE(test::waitUntil([&] { return shown(root, qs("page-settings")) == nullptr; }, 10000));
    ASSERT_TRUE(waitShown(root, qs("settings-pane-title")));
    EXPECT_EQ(shown(root, qs("settings-pane-title"))->property("text").toString(),
              qs("Audio & quality"));
    // The location, the title, the tile's selection and the search text are separate pieces of
    // state, and a press on one tile has to bring them into line. Appearance must lose its
    // selection as Audio gains it.
    EXPECT_TRUE(shown(root, qs("settings-audio"))->property("selected").toBool());
    EXPECT_EQ(shown(root, qs("settings-audio"))->property("label").toString(), qs("Audio & quality"));
    EXPECT_FALSE(shown(root, qs("settings-appearance"))->property("selected").toBool());
    EXPECT_EQ(shown(root, qs("settings-search-field"))->property("text").toString(), QString());
}


TEST_F(SettingsScreens, AboutPageTapsAndOpensTheLicences) {
    // Declared before the window opens, so that the page finds this version when it is built. The
    // made-up number shows that the text comes from the declared value.
    settings_views::declareSettingsViewServices(services(), qs("9.8.7"));
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/about"));
    ASSERT_TRUE(waitShown(root, qs("about-version")));
    QQuickItem* version = shown(root, qs("about-version"));
    EXPECT_EQ(version->property("text").toString(), qs("Version 9.8.7"));
    // Just the start is compared, so the test doesn't depend on the rest of the line.
    EXPECT_TRUE(shown(root, qs("about-copyright"))->property("text").toString().startsWith(qs("© ")));
    QQuickItem* licenses = shown(root, qs("about-licenses"));
    ASSERT_NE(licenses, nullptr);
    QMetaObject::invokeMethod(licenses, "tapped");
    EXPECT_TRUE(waitShown(root, qs("license-page")));
    EXPECT_TRUE(waitShown(root, qs("license-list")));
    // The close button's signal is invoked directly, and the page may take a moment to leave, so
    // its absence is waited for.
    QMetaObject::invokeMethod(shown(root, qs("license-page-close")), "clicked");
    EXPECT_TRUE(test::waitUntil([&] { return shown(root, qs("license-page")) == nullptr; }, 10000));
}


// The licence page lies over the about page, in either layout: its back arrow, pressed
// with the mouse, closes it and leaves the about page where it was.
TEST_F(SettingsScreens, TheLicencePagesBackArrowReturnsToAbout) {
    settings_views::declareSettingsViewServices(services(), qs("9.8.7"));
    for (const int width : {480, 1280}) {
        SCOPED_TRACE(width);
        QObject* root = openRoot(width);
        ASSERT_NE(root, nullptr);
        auto* window = qobject_cast<QQuickWindow*>(root);
        ASSERT_NE(window, nullptr);
        go(qs("/settings"));
        // A push keeps the settings list beneath the about page, where go() alone would make about
        // the location without that step.
        services().get<shell::AppRouter>().push(qs("/settings/about"));
        ASSERT_TRUE(waitShown(root, qs("about-licenses")));
        // A page stack takes no press while a page comes in.
        ASSERT_TRUE(QmlHarness::waitPagesStill(window));
        ASSERT_TRUE(QmlHarness::click(shown(root, qs("about-licenses"))));
        ASSERT_TRUE(waitShown(root, qs("license-list")));
        ASSERT_TRUE(waitScreenOpen());

        // The search for the arrow starts inside the licence page, so a "settings-back" belonging
        // to the page underneath can't be taken by mistake.
        QQuickItem* back = test::QmlHarness::findShown(shown(root, qs("license-page")),
                                                       qs("settings-back"));
        ASSERT_TRUE(QmlHarness::click(back));
        EXPECT_TRUE(test::waitUntil([&] { return shown(root, qs("license-page")) == nullptr; }, 10000));
        // Opening and closing the licences leaves the router alone: the location is still the
        // about page, and its licence row is visible again.
        EXPECT_EQ(location(), qs("/settings/about"));
        EXPECT_NE(shown(root, qs("about-licenses")), nullptr);
        qml.release();
    }
}

TEST_F(SettingsScreens, AudioPageShowsTheRefusedLineAboveTheNotes) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/audio"));
    ASSERT_TRUE(waitShown(root, qs("audio-notes-windows")));
    EXPECT_TRUE(waitShown(root, qs("eq-soon-row")));
    EXPECT_TRUE(waitShown(root, qs("replay-gain-entry-row")));
    EXPECT_TRUE(waitShown(root, qs("dsd-chip-pcm")));
    EXPECT_EQ(shown(root, qs("audio-exclusive-refused")), nullptr);
    // The controller is told of the refusal directly, so the test needs no device that really
    // refuses exclusive output.
    services().get<engine::AudioOutputController>().exclusiveRefused();
    EXPECT_TRUE(waitShown(root, qs("audio-exclusive-refused")));
    QQuickItem* exclusive = shown(root, qs("audio-exclusive-switch"));
    ASSERT_NE(exclusive, nullptr);
    // After a refusal the switch reads off. Switching it on again clears the line and checks the
    // switch in the same round of events, so an old refusal doesn't stand beside a new attempt.
    EXPECT_FALSE(exclusive->property("checked").toBool());
    QMetaObject::invokeMethod(exclusive, "switched", Q_ARG(bool, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(root, qs("audio-exclusive-refused")), nullptr);
    EXPECT_TRUE(exclusive->property("checked").toBool());
}

TEST_F(SettingsScreens, AudioPageOpensWithTheOutputCardInBothLanguages) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/audio"));
    const struct {
        l10n::Language language;
        const char* title;
    } cases[] = {{l10n::Language::english, "Automatic (system default)"},
                 {l10n::Language::vietnamese, "Tự động (mặc định của hệ thống)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The page stays open while the language changes, so the title has to be translated in
        // place and not just when the page is built.
        services().get<l10n::LanguageController>().setLanguage(c.language);
        ASSERT_TRUE(waitShown(root, qs("audio-device-row")));
        // The item is found again at each poll and may be absent for a moment, hence the null
        // check before its text is read.
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* title = shown(root, qs("audio-device-title"));
            return title && title->property("text").toString() == qs(c.title);
        }));
        EXPECT_TRUE(waitShown(root, qs("audio-device-note")));
    }
}

// The library page's "Add music folder" and "Rescan" in the window: pressed, "Rescan"
// starts a scan, and for as long as it runs both buttons stand disabled on the view (read
// each time the page's model tells of a change while scanning); afterwards both are
// enabled again.
TEST_F(SettingsScreens, TheLibraryButtonsWaitWhileAScanRuns) {
    test::TempDir music;
    // A text file gives the scan something to walk over without adding a track.
    QFile note(QDir(music.path()).filePath(qs("notes.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    ASSERT_TRUE(app.addFolder(music.path()));
    QObject* root = openRoot(1280);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/library"));
    ASSERT_TRUE(waitShown(root, qs("library-rescan")));
    QQuickItem* add = shown(root, qs("library-add-folder"));
    QQuickItem* rescan = shown(root, qs("library-rescan"));
    ASSERT_TRUE(add && rescan);
    // Both buttons must be enabled before the press, so that a disabled state seen later belongs
    // to the scan started here.
    ASSERT_TRUE(test::waitUntil([&] { return add->isEnabled() && rescan->isEnabled(); }));
    // The model is read from the view around the button, so the test listens to the very object
    // the buttons are bound to. The cast gives null if the property holds something else.
    auto* library = qobject_cast<settings_views::LibraryBlocksModel*>(
        rescan->parentItem()->property("library").value<QObject*>());
    ASSERT_NE(library, nullptr);
    // Connected after the view's bindings, so it reads what they made of each change.
    int whileScanning = 0;
    // The handler collects names and leaves the check to the end, where a failure can say which
    // button was enabled during the scan.
    QStringList enabledWhileScanning;
    QObject listener;
    // The listener is the connection's context, and it is declared after the counter and the list.
    // Locals are destroyed in reverse order, so the connection ends before the variables the
    // handler refers to.
    QObject::connect(library, &settings_views::LibraryBlocksModel::changed, &listener, [&] {
        if (!library->scanning())
            return;
        ++whileScanning;
        if (add->isEnabled())
            enabledWhileScanning << qs("add");
        if (rescan->isEnabled())
            enabledWhileScanning << qs("rescan");
    });
    auto* window = qobject_cast<QQuickWindow*>(root);
    // A real press at the button's centre, in window coordinates, goes through the window's own
    // event delivery, unlike a call to the button's signal.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      rescan->mapToScene(QPointF(rescan->width() / 2, rescan->height() / 2))
                          .toPoint());
    // The count must be above zero as well: right after the press the model may not be scanning
    // yet, and "not scanning" alone would end the wait before the scan began.
    ASSERT_TRUE(test::waitUntil([&] { return whileScanning > 0 && !library->scanning(); }, 20000));
    EXPECT_TRUE(enabledWhileScanning.isEmpty()) << enabledWhileScanning.join(u' ').toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return add->isEnabled() && rescan->isEnabled(); }));
}

TEST_F(SettingsScreens, ReplayGainPageModesAndEntryRow) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go(qs("/settings/audio"));
    ASSERT_TRUE(waitShown(root, qs("replay-gain-entry-row")));
    // ReplayGain starts off, and the row on the audio page says so before it leads to the
    // ReplayGain page.
    EXPECT_EQ(shown(root, qs("replay-gain-entry-row"))->property("description").toString(), qs("Off"));
    QMetaObject::invokeMethod(shown(root, qs("replay-gain-entry-row")), "tapped");
    QCoreApplication::processEvents();
    EXPECT_EQ(location(), qs("/settings/audio/replaygain"));
    ASSERT_TRUE(waitShown(root, qs("replay-gain-mode-auto")));
    // While the mode is off the options stay visible but dimmed to 0.45. Choosing a mode brings
    // them to full opacity within one round of events, so the change isn't waited for.
    EXPECT_EQ(shown(root, qs("replay-gain-options"))->opacity(), 0.45);
    QMetaObject::invokeMethod(shown(root, qs("replay-gain-mode-auto")), "clicked");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(root, qs("replay-gain-options"))->opacity(), 1.0);
    EXPECT_TRUE(shown(root, qs("replay-gain-mode-description"))
                    ->property("text").toString().startsWith(qs("An album played in order")));
    EXPECT_TRUE(waitShown(root, qs("replay-gain-library-bar")));
}

}  // namespace
}  // namespace lumora
