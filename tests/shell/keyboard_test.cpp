// The application by the keyboard alone, over the real container, the root view and the
// demo library: key events go to the window (Tab, Shift+Tab, Enter, the Menu key,
// Shift+F10), and the tests read where the focus went, what it marks and what happened.
#include "keyboard_view_test.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_flows.h"
#include "features/library/songs_view.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "ui/controls/focus_group.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lumora::shell {
namespace {

namespace focus = ui::focus;

using test::QmlHarness;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

class KeyboardUse : public test::KeyboardViewTest {
protected:
    // The popup (its item) of that name.
    QQuickItem* popupItem(const char* name) const {
        QObject* popup = QmlHarness::find(root, qs(name));
        return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    }

    // Whether the popup of that name shows.
    bool popupShown(const char* name) const {
        QObject* popup = QmlHarness::find(root, qs(name));
        return popup && popup->property("visible").toBool();
    }

    bool anyPopupShown() const {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->inherits("QQuickPopupItem"))
                return true;
            pending.append(item->childItems());
        }
        return false;
    }

    bool menuOpen(bool open) {
        return test::waitUntil([&] {
            QObject* popup = QmlHarness::find(root, qs("track-menu-popup"));
            if (open)
                return popup && popup->property("opened").toBool();
            return !popup || !popup->property("visible").toBool();
        });
    }

    // What the menu was opened for.
    QString menuTrack() const {
        QObject* popup = QmlHarness::find(root, qs("track-menu-popup"));
        auto* model = popup ? popup->property("model").value<QObject*>() : nullptr;
        return model ? model->property("trackId").toString() : QString();
    }

    // The row of view that holds the focus, -1 for none.
    int indexIn(QQuickItem* view) const {
        QQuickItem* at = focused();
        auto* content = view->property("contentItem").value<QQuickItem*>();
        while (at && at->parentItem() != content)
            at = at->parentItem();
        if (!at)
            return -1;
        int index = -1;
        QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index),
                                  Q_ARG(qreal, at->x() + at->width() / 2),
                                  Q_ARG(qreal, at->y() + at->height() / 2));
        return index;
    }

    // count playlists more, so that the library pane holds many entries.
    void addPlaylists(int count) {
        QObject receiver;
        int made = 0;
        for (int i = 0; i < count; ++i) {
            services().get<PlaylistRepository>().createPlaylist(
                qs("Playlist %1").arg(i, 3, 10, QChar(u'0')), &receiver,
                [&](Result<Playlist>) { ++made; });
        }
        ASSERT_TRUE(test::waitUntil([&] { return made == count; }, 30000));
    }
};

TEST_F(KeyboardUse, TheProductPagesRowsComeInReadingOrderAndEnterOpensOne) {
    ASSERT_NE(open(qs("/lum")), nullptr);
    QStringList rows;
    const QStringList expected{qs("lum-settings"), qs("settings-library"), qs("lum-stats"),
                               qs("lum-quality"), qs("settings-about")};
    const auto isRow = [&](QQuickItem* item) { return expected.contains(item->objectName()); };
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == qs("settings-about"); },
                      true,
                      [&](QQuickItem* item) {
                          if (!isRow(item))
                              return;
                          rows << item->objectName();
                          EXPECT_TRUE(ringShown(item)) << item->objectName().toStdString();
                      }))
        << "the rows reached: " << rows.join(u' ').toStdString();
    EXPECT_EQ(rows, expected);

    // Back to the listening statistics, and Enter opens them.
    ASSERT_TRUE(tabToName(qs("lum-stats"), false));
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return location().contains(qs("stats")); }))
        << location().toStdString();
}

// The settings list of a narrow window: its rows in the Tab chain in their order, each
// ringed and scrolled into view; Enter opens the focused one's page.
TEST_F(KeyboardUse, TheSettingsListsRowsComeInOrderShownAndEnterOpensOne) {
    ASSERT_NE(open(qs("/settings"), 480, 640), nullptr);
    auto* list = QmlHarness::find<QQuickItem>(root, qs("settings-list"));
    ASSERT_NE(list, nullptr);
    // The rows in reading order.
    QList<QQuickItem*> rows;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (QString::fromLatin1(child->metaObject()->className())
                    .startsWith(qs("SettingsCategoryRow")) &&
                child->isVisible())
                rows << child;
            collect(child);
        }
    };
    collect(list);
    ASSERT_GE(rows.size(), 5);
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QStringList expected;
    for (QQuickItem* row : rows)
        expected << row->objectName();

    QStringList reached;
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return item == rows.back(); }, true,
                      [&](QQuickItem* item) {
                          if (!rows.contains(item))
                              return;
                          reached << item->objectName();
                          EXPECT_TRUE(ringShown(item)) << item->objectName().toStdString();
                          const QRectF shown = item->mapRectToItem(
                              window->contentItem(), QRectF(0, 0, item->width(), item->height()));
                          EXPECT_GE(shown.top(), 0) << item->objectName().toStdString();
                          EXPECT_LE(shown.bottom(), window->height())
                              << item->objectName().toStdString();
                      }));
    EXPECT_EQ(reached, expected);

    const QString before = location();
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return location() != before; }));
    EXPECT_TRUE(location().startsWith(qs("/settings/"))) << location().toStdString();
}

// The rows of a settings page: a row leading to a sheet and a switch row are in the Tab
// chain with a ring; Enter opens the sheet, Enter, keypad Enter and Space flip the switch, as
// on every pressable control.
TEST_F(KeyboardUse, ASettingsPagesRowsTakeTheFocusAndTheKeys) {
    ASSERT_NE(open(qs("/settings/names"), 480, 800), nullptr);
    ASSERT_TRUE(tabToName(qs("name-mode-row")));
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] {
        QObject* sheet = QmlHarness::find(root, qs("choice-sheet"));
        return sheet && sheet->property("opened").toBool();
    }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] {
        QObject* sheet = QmlHarness::find(root, qs("choice-sheet"));
        return !sheet || !sheet->property("visible").toBool();
    }));

    auto& shown =
        services().get<settings::SettingsState>().notifier(settings::SettingRow::showAutoHanViet);
    ASSERT_TRUE(tabToName(qs("show-auto-han-viet")));
    EXPECT_TRUE(ringShown(focused()));
    const bool before = settings::asBool(shown.value()).value_or(false);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool after;
    } presses[] = {{Qt::Key_Return, Qt::NoModifier, !before},
                   {Qt::Key_Enter, Qt::KeypadModifier, before},
                   {Qt::Key_Space, Qt::NoModifier, !before}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        key(press.key, press.modifiers);
        EXPECT_TRUE(test::waitUntil(
            [&] { return settings::asBool(shown.value()).value_or(false) == press.after; }));
        EXPECT_EQ(focusedName(), qs("show-auto-han-viet"));
    }
}

TEST_F(KeyboardUse, EnterOrKeypadEnterOnASidebarItemNavigates) {
    ASSERT_NE(open(qs("/")), nullptr);
    ASSERT_TRUE(tabToName(qs("sidebar-item-1")));
    EXPECT_TRUE(focused()->property("visualFocus").toBool());
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return location() == qs("/search"); }))
        << location().toStdString();

    ASSERT_TRUE(tabToName(qs("sidebar-item-3"), false));
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(test::waitUntil([&] { return location() == qs("/lum"); }))
        << location().toStdString();
}

TEST_F(KeyboardUse, EnterOnMoreOpensTheMenuAndPlaysNothingAndTheMenuKeyOpensItOnARow) {
    ASSERT_NE(open(qs("/liked")), nullptr);
    ASSERT_TRUE(tabToName(qs("track-more-button")));
    QQuickItem* more = focused();
    key(Qt::Key_Return);
    ASSERT_TRUE(menuOpen(true));
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_TRUE(player().state().queue.isEmpty()) << "Enter on the button played its row";
    key(Qt::Key_Escape);
    ASSERT_TRUE(menuOpen(false));

    // The row before the button: the Menu key opens the row's menu.
    ASSERT_TRUE(
        tabTo([&](QQuickItem* item) { return item != more && item->objectName().contains(u'#'); },
              false));
    const QString trackId = focused()->property("trackId").toString();
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Menu);
    ASSERT_TRUE(menuOpen(true));
    EXPECT_EQ(menuTrack(), trackId);
    key(Qt::Key_Escape);
    ASSERT_TRUE(menuOpen(false));
    EXPECT_TRUE(player().state().queue.isEmpty());
}

// The album's table: Tab reaches a row's cells, the arrows move between rows, Shift+F10
// opens a row's menu, Enter held activates a row once, and a double click plays a row.
TEST_F(KeyboardUse, TheAlbumTableReachesItsCellsAndShiftF10OpensARowsMenu) {
    ASSERT_NE(open(qs("/album/") + albumId()), nullptr);
    const QString first = demo_.trackIds.value(0) + qs("#0");
    ASSERT_TRUE(test::waitUntil([&] { return QmlHarness::find(root, first) != nullptr; }));
    ASSERT_TRUE(tabToName(first));
    QQuickItem* row = focused();
    EXPECT_TRUE(ringShown(row));
    // The like and more cells come next, shown and ringed while they have the focus.
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), qs("album-row-like"));
    EXPECT_TRUE(focused()->isVisible());
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), qs("album-row-more"));
    EXPECT_TRUE(ringShown(focused()));
    // The table is one stop: back on the row, Down goes to the next one and Up back.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), row);
    key(Qt::Key_Down);
    EXPECT_EQ(focusedName(), demo_.trackIds.value(1) + qs("#1"));
    key(Qt::Key_Up);
    EXPECT_EQ(focusedName(), first);

    // On the first row, Shift+F10 opens its menu.
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menuOpen(true));
    EXPECT_EQ(menuTrack(), demo_.trackIds.value(0));
    key(Qt::Key_Escape);
    ASSERT_TRUE(menuOpen(false));
    EXPECT_TRUE(player().state().queue.isEmpty());

    // Enter held on the row activates it once, whatever its repeats.
    ASSERT_EQ(focused(), row);
    QSignalSpy activations(row, SIGNAL(activateRequested()));
    for (const bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(window, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_EQ(activations.count(), 1);
    EXPECT_TRUE(test::waitUntil(
        [&] { return player().state().currentTrackId() == demo_.trackIds.value(0); }));

    // A double click on another row plays it.
    QQuickItem* second = QmlHarness::find<QQuickItem>(root, demo_.trackIds.value(1) + qs("#1"));
    ASSERT_NE(second, nullptr);
    const QPointF centre = second->mapToScene(QPointF(second->width() / 2, second->height() / 2));
    QTest::mouseDClick(window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_TRUE(test::waitUntil(
        [&] { return player().state().currentTrackId() == demo_.trackIds.value(1); }));
}

// With 150 entries in the sidebar's library list, Tab goes from the sidebar's first
// control to the page's first in at most ten presses, stopping once in the list; there the
// arrows, Home and End move through the entries, each ringed and scrolled into view, and
// Enter opens the focused one's page.
TEST_F(KeyboardUse, ALongLibraryListIsOneTabStopAndTheArrowsMoveThroughIt) {
    addPlaylists(140);
    ASSERT_NE(open(qs("/"), 1280, 700), nullptr);
    auto* list = QmlHarness::find<QQuickItem>(root, qs("library-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() >= 150; }))
        << list->property("count").toInt();
    const int count = list->property("count").toInt();
    auto* sidebar = QmlHarness::find<QQuickItem>(root, qs("sidebar"));
    auto* page = QmlHarness::find<QQuickItem>(root, qs("page-slot"));
    ASSERT_TRUE(sidebar && page);

    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, sidebar); }));
    int presses = 0;
    int inList = 0;
    QStringList stops{focusedName()};
    while (presses < 40 && !isWithin(focused(), page)) {
        key(Qt::Key_Tab);
        ++presses;
        inList += isWithin(focused(), list) ? 1 : 0;
        stops << focusedName();
    }
    EXPECT_LE(presses, 10) << stops.join(u' ').toStdString();
    EXPECT_EQ(inList, 1);

    // Back into the list at its first entry.
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, list); }, false));
    const auto entryIndex = [&] { return indexIn(list); };
    const auto shownInList = [&] {
        QQuickItem* entry = focused();
        const QRectF at = entry->mapRectToItem(list, QRectF(0, 0, entry->width(), entry->height()));
        return isWithin(entry, list) && at.top() >= -0.5 && at.bottom() <= list->height() + 0.5 &&
               ringShown(entry);
    };
    EXPECT_EQ(entryIndex(), 0);
    for (int i = 1; i <= 20; ++i) {
        key(Qt::Key_Down);
        EXPECT_EQ(entryIndex(), i);
        EXPECT_TRUE(shownInList()) << i;
    }
    EXPECT_GT(list->property("contentY").toReal(), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(entryIndex(), 19);
    key(Qt::Key_End);
    EXPECT_EQ(entryIndex(), count - 1);
    EXPECT_TRUE(shownInList());
    key(Qt::Key_Down);
    EXPECT_EQ(entryIndex(), count - 1);
    key(Qt::Key_Home);
    EXPECT_EQ(entryIndex(), 0);
    EXPECT_TRUE(shownInList());
    key(Qt::Key_Up);
    EXPECT_EQ(entryIndex(), 0);

    // Tab leaves the list from any entry, Shift+Tab comes back to that entry.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_FALSE(isWithin(focused(), list));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(entryIndex(), 2);

    const QString before = location();
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return location() != before; })) << location().toStdString();
}

// The lists and grids of the pages, in one shape: Tab reaches each at one entry, goes on
// through that entry's own controls and then out of the list; Shift+Tab comes back to the
// entry; the list's arrow moves to another entry, ringed and in view.
TEST_F(KeyboardUse, EachListOrGridIsOneTabStopWithTheArrowsInside) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    const struct {
        const char* name;
        const char* location;
        settings::LibraryFilter filter;
        settings::LibraryViewMode mode;
        const char* list;
        int next;
    } cases[] = {
        {"the home page's quick tiles", "/", settings::LibraryFilter::all,
         settings::LibraryViewMode::list, "home-quick-grid", Qt::Key_Right},
        {"a home shelf", "/", settings::LibraryFilter::all, settings::LibraryViewMode::list,
         "shelf-list", Qt::Key_Right},
        {"the library's album grid", "/library", settings::LibraryFilter::albums,
         settings::LibraryViewMode::grid, "library-grid", Qt::Key_Right},
        {"the library's artists", "/library", settings::LibraryFilter::artists,
         settings::LibraryViewMode::list, "library-list", Qt::Key_Down},
        {"the songs", "/library", settings::LibraryFilter::songs, settings::LibraryViewMode::list,
         "library-songs", Qt::Key_Down},
        {"the appearance's palettes", "/settings/appearance", settings::LibraryFilter::all,
         settings::LibraryViewMode::list, "palette-selector", Qt::Key_Right},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(prefs.setLibraryFilter(c.filter).ok());
        ASSERT_TRUE(prefs.setLibraryViewMode(c.mode).ok());
        go(qs(c.location));
        ASSERT_TRUE(waitPagesStill());
        QQuickItem* list = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (list = QmlHarness::findShownNamed(root, qs(c.list))) != nullptr; }));
        // The entry cell of the list that holds item, if any.
        const auto cellOf = [&](QQuickItem* item) -> QQuickItem* {
            QQuickItem* cell = nullptr;
            return focus::enclosingList(item, &cell) == list ? cell : nullptr;
        };
        ASSERT_TRUE(tabTo([&](QQuickItem* item) { return cellOf(item) != nullptr; }));
        QQuickItem* entry = focused();
        QQuickItem* cell = cellOf(entry);
        EXPECT_TRUE(ringShown(entry));
        for (int i = 0; i < 5 && cellOf(focused()); ++i) {
            EXPECT_EQ(cellOf(focused()), cell) << focusedName().toStdString();
            key(Qt::Key_Tab);
        }
        EXPECT_EQ(cellOf(focused()), nullptr) << focusedName().toStdString();
        ASSERT_TRUE(tabTo([&](QQuickItem* item) { return cellOf(item) != nullptr; }, false));
        EXPECT_EQ(focused(), entry) << focusedName().toStdString();

        key(c.next);
        QQuickItem* moved = focused();
        ASSERT_NE(cellOf(moved), nullptr) << focusedName().toStdString();
        EXPECT_NE(cellOf(moved), cell);
        EXPECT_TRUE(ringShown(moved));
        const QRectF shown = moved->mapRectToScene(QRectF(0, 0, moved->width(), moved->height()));
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        EXPECT_TRUE(view.adjusted(-1, -1, 1, 1).contains(shown)) << c.name;
    }
}

// The program's own folder chooser by the keys: its rows are one stop, the first arrow goes
// to the first row, Enter picks the focused row and a second Enter opens it; Escape closes
// the chooser.
TEST_F(KeyboardUse, TheFolderChoosersRowsWorkByKeys) {
    // A home whose music folder holds a few folders, where the chooser opens.
    test::TempDir home;
    const QString music = QDir(home.path()).filePath(qs("Music"));
    for (const char* folder : {"Album A", "Album B", "Album C"})
        ASSERT_TRUE(QDir().mkpath(QDir(music).filePath(QLatin1String(folder) + qs("/Disc 1"))));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    ASSERT_NE(open(qs("/settings/library")), nullptr);
    services().get<features::FolderFlows>().addMusicFolder(root);
    ASSERT_TRUE(popupOpen("file-chooser", true));
    QQuickItem* list = QmlHarness::findShownNamed(root, qs("file-chooser-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() >= 2; }));
    key(Qt::Key_Down);
    QQuickItem* first = focused();
    ASSERT_TRUE(isWithin(first, list)) << focusedName().toStdString();
    EXPECT_TRUE(ringShown(first));
    EXPECT_FALSE(first->property("picked").toBool());
    key(Qt::Key_Down);
    QQuickItem* second = focused();
    ASSERT_TRUE(isWithin(second, list));
    EXPECT_NE(second, first);
    key(Qt::Key_Return);
    EXPECT_TRUE(second->property("picked").toBool());
    QQuickItem* folder = QmlHarness::findShownNamed(root, qs("file-chooser-folder"));
    const QString shownFolder = folder->property("text").toString();
    key(Qt::Key_Return);
    EXPECT_TRUE(
        test::waitUntil([&] { return folder->property("text").toString() != shownFolder; }));
    // Tab leaves the rows for the dialog's buttons.
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return !isWithin(item, list); }));
    key(Qt::Key_Escape);
    EXPECT_TRUE(popupOpen("file-chooser", false));
}

// The queue panel by the keyboard: its rows are one stop, reached at the first upcoming
// row, then its remove button, then out; the arrows move through the rows, ringed and in
// view; Enter on a row plays it.
TEST_F(KeyboardUse, TheQueuePanelsRowsAreOneStopAndTheArrowsMoveThroughThem) {
    player().playTracks(demo_.trackIds,
                        player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")},
                        0);
    QStringList uids;
    for (const player::QueueItem& item : player().state().queue)
        uids << item.uid;
    ASSERT_EQ(uids.size(), 12);
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setRightPanelMode(settings::RightPanelMode::queue)
                    .ok());
    ASSERT_NE(open(qs("/"), 1440, 600), nullptr);
    auto* list = QmlHarness::find<QQuickItem>(root, qs("queue-upcoming-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = QmlHarness::find<QQuickItem>(list, qs("panel-row-") + uids[1]);
        return row && row->isVisible() && !row->property("missing").toBool();
    }));
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, list); }));
    EXPECT_EQ(focusedName(), qs("panel-row-") + uids[1]);
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), qs("panel-row-remove"));
    EXPECT_EQ(focused()->opacity(), 1);
    EXPECT_TRUE(focused()->property("visualFocus").toBool());
    key(Qt::Key_Tab);
    EXPECT_FALSE(isWithin(focused(), list)) << focusedName().toStdString();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), qs("panel-row-") + uids[1]);

    for (int i = 2; i < uids.size(); ++i) {
        key(Qt::Key_Down);
        ASSERT_EQ(focusedName(), qs("panel-row-") + uids[i]);
        EXPECT_TRUE(ringShown(focused())) << i;
        QQuickItem* row = focused();
        const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        EXPECT_GE(shown.top(), -0.5) << i;
        EXPECT_LE(shown.bottom(), list->height() + 0.5) << i;
    }
    EXPECT_GT(list->property("contentY").toReal(), -list->property("headerHeight").toReal());
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return player().state().currentIndex == 11; }));
}

// -- Sheets and menus -----------------------------------------------------------------

// Each sheet or menu by the keys alone, in one shape: Tab reaches its opener and a key
// opens it with the focus, ringed, on its checked or first row; Escape closes it and
// gives the focus back to the opener, marked; opened again, the keys choose in it, it
// closes, the focus is back on the marked opener and what was chosen has happened.
TEST_F(KeyboardUse, SheetsAndMenusWorkByKeysAndGiveTheFocusBack) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& songs = services().get<library::SongsOrderController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::songs).ok());
    ASSERT_TRUE(prefs.setLibrarySort(settings::LibrarySort::recent).ok());
    // A key, pressed once, or until the named row has the focus.
    struct Step {
        int key;
        QString until;
    };
    struct Case {
        const char* name;
        int width;  // of the window
        const char* location;
        std::function<bool(QQuickItem*)> opener;
        int openKey;
        const char* sheet;
        QString firstRow;  // empty: any row of the sheet
        std::vector<Step> choose;
        std::function<bool()> chosen;
    };
    const auto named = [](const char* name) {
        return [name = qs(name)](QQuickItem* item) { return item->objectName() == name; };
    };
    const auto songRow = [](QQuickItem* item) {
        return item->objectName().contains(u'#') && !item->property("trackId").toString().isEmpty();
    };
    QString songId;
    qsizetype songsInPlaylist = 0;
    const auto timesInPlaylist = [&] {
        for (const Playlist& p : services().get<PlaylistsEntry>().value()) {
            if (p.id == demo_.playlistId)
                return p.trackIds.count(songId);
        }
        return qsizetype(-1);
    };
    const Case cases[] = {
        {"the songs' sort",
         1280,
         "/library",
         named("sort-row-tap"),
         Qt::Key_Return,
         "choice-sheet",
         qs("choice-0"),
         {{Qt::Key_Down, {}}, {Qt::Key_Return, {}}},
         [&] { return songs.value().sort == TrackSort::artist; }},
        {"the library pane's sort",
         1280,
         "/",
         named("library-sort"),
         Qt::Key_Return,
         "library-sort-menu",
         qs("library-sort-recent"),
         {{Qt::Key_Down, {}}, {Qt::Key_Return, {}}},
         [&] { return prefs.value().librarySort == settings::LibrarySort::added; }},
        {"a song's menu, then the playlist picker",
         1280,
         "/library",
         songRow,
         Qt::Key_Menu,
         "track-menu-popup",
         {},
         {{Qt::Key_Down, qs("menu-add-to-playlist")},
          {Qt::Key_Return, {}},
          {Qt::Key_Down, qs("playlist-picker-") + demo_.playlistId},
          {Qt::Key_Return, {}}},
         [&] { return timesInPlaylist() == songsInPlaylist + 1; }},
        // A narrow window's song menu is an action sheet, its picker a sheet too.
        {"a song's action sheet, then the playlist picker",
         480,
         "/library",
         songRow,
         Qt::Key_Menu,
         "action-sheet",
         {},
         {{Qt::Key_Down, qs("action-add-to-playlist")},
          {Qt::Key_Return, {}},
          {Qt::Key_Up, qs("playlist-picker-") + demo_.playlistId},
          {Qt::Key_Return, {}}},
         [&] { return timesInPlaylist() == songsInPlaylist + 1; }},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (window->width() != c.width) {
            window->resize(c.width, 800);
            ASSERT_TRUE(test::waitUntil([&] {
                auto* shell = QmlHarness::find<QQuickItem>(root, qs("app-shell"));
                return shell && shell->property("wide").toBool() == (c.width >= 600);
            }));
        }
        go(qs(c.location));
        ASSERT_TRUE(waitPagesStill());
        ASSERT_TRUE(tabTo(c.opener)) << focusedName().toStdString();
        QQuickItem* opener = focused();
        if (songRow(opener)) {
            songId = opener->property("trackId").toString();
            songsInPlaylist = timesInPlaylist();
        }
        const auto openSheet = [&] {
            key(c.openKey);
            ASSERT_TRUE(popupOpen(c.sheet, true));
            ASSERT_TRUE(test::waitUntil([&] {
                return focused() && isWithin(focused(), popupItem(c.sheet)) && ringShown(focused());
            })) << focusedName().toStdString();
            if (!c.firstRow.isEmpty()) {
                EXPECT_EQ(focusedName(), c.firstRow);
            }
        };
        openSheet();
        key(Qt::Key_Escape);
        ASSERT_TRUE(popupOpen(c.sheet, false));
        EXPECT_TRUE(test::waitUntil([&] { return focused() == opener && marked(opener); }))
            << focusedName().toStdString();

        openSheet();
        for (const Step& step : c.choose) {
            if (step.until.isEmpty()) {
                key(step.key);
                continue;
            }
            // Each key moves the focus on by a row, which a list filled as it opens
            // may take a moment to show.
            for (int i = 0; i < 30 && focusedName() != step.until; ++i) {
                const QString before = focusedName();
                key(step.key);
                test::waitUntil([&] {
                    const QString now = focusedName();
                    return !now.isEmpty() && now != before;
                });
            }
            ASSERT_EQ(focusedName(), step.until);
            EXPECT_TRUE(ringShown(focused()));
        }
        EXPECT_TRUE(test::waitUntil(c.chosen));
        EXPECT_TRUE(test::waitUntil([&] { return !anyPopupShown(); }));
        EXPECT_TRUE(test::waitUntil([&] { return focused() == opener && marked(opener); }))
            << focusedName().toStdString();
    }
}

// A menu the pointer opens marks no row and the clicked button takes no focus; the first
// arrow key goes to its checked row, and Escape gives the focus back to what had it.
TEST_F(KeyboardUse, AMenuOpenedByThePointerWaitsForTheFirstArrow) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibrarySort(settings::LibrarySort::added)
                    .ok());
    ASSERT_NE(open(qs("/")), nullptr);
    QQuickItem* before = focused();
    click(QmlHarness::findShownNamed(root, qs("library-sort")));
    ASSERT_TRUE(popupOpen("library-sort-menu", true));
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(ringShown(focused()));
    EXPECT_NE(focusedName(), qs("library-sort"));
    key(Qt::Key_Down);
    EXPECT_EQ(focusedName(), qs("library-sort-added"));
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("library-sort-menu", false));
    EXPECT_TRUE(test::waitUntil([&] { return focused() == before; }))
        << focusedName().toStdString();
}

// A menu taller than the window stands inside it and scrolls: End and Home bring the
// last and the first row into view, and the pointer picks the row it shows there.
TEST_F(KeyboardUse, AMenuTallerThanTheWindowScrollsToTheRowTheKeysReach) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::songs)
                    .ok());
    const int height = 360;
    ASSERT_NE(open(qs("/library"), 1280, height), nullptr);
    ASSERT_TRUE(tabTo([](QQuickItem* item) {
        return item->objectName().contains(u'#') && !item->property("trackId").toString().isEmpty();
    }));
    key(Qt::Key_Menu);
    ASSERT_TRUE(popupOpen("track-menu-popup", true));
    ASSERT_TRUE(test::waitUntil([&] { return focused() && ringShown(focused()); }));
    QQuickItem* body = popupItem("track-menu-popup");
    ASSERT_NE(body, nullptr);
    const QRectF frame = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), height);
    QQuickItem* rows = focused()->parentItem();
    ASSERT_NE(rows, nullptr);
    EXPECT_GT(rows->height(), frame.height()) << "the menu is not taller than the window";

    const auto shown = [&](QQuickItem* row) {
        const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        return r.top() >= frame.top() - 0.5 && r.bottom() <= frame.bottom() + 0.5;
    };
    key(Qt::Key_End);
    QQuickItem* last = focused();
    ASSERT_TRUE(last && isWithin(last, rows));
    QQuickItem* lastRow = nullptr;
    for (QQuickItem* row : rows->childItems()) {
        if (row->objectName().startsWith(qs("menu-")) && row->y() >= (lastRow ? lastRow->y() : 0))
            lastRow = row;
    }
    EXPECT_EQ(last, lastRow) << focusedName().toStdString();
    EXPECT_TRUE(shown(last));
    key(Qt::Key_Home);
    QQuickItem* first = focused();
    ASSERT_TRUE(first && isWithin(first, rows));
    EXPECT_TRUE(shown(first));
    EXPECT_FALSE(shown(last));
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("track-menu-popup", false));
}

// A confirm dialog: it opens with the focus on its default button, Tab goes between its
// buttons, Escape closes it and gives the focus back to what opened the menu before it, and
// Enter on the default button confirms.
TEST_F(KeyboardUse, AConfirmDialogsButtonsTakeTabAndItsDefaultTakesEnter) {
    ASSERT_NE(open(qs("/library/playlist/") + demo_.playlistId), nullptr);
    ASSERT_TRUE(waitPagesStill());
    ASSERT_TRUE(tabToName(qs("playlist-menu")));
    QQuickItem* opener = focused();
    const auto askToDelete = [&] {
        key(Qt::Key_Return);
        ASSERT_TRUE(popupOpen("action-menu", true));
        for (int i = 0; i < 10 && focusedName() != qs("playlist-menu-delete"); ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(focusedName(), qs("playlist-menu-delete"));
        key(Qt::Key_Return);
        ASSERT_TRUE(popupOpen("confirm-dialog", true));
        ASSERT_TRUE(test::waitUntil([&] { return focusedName() == qs("confirm-dialog-confirm"); }))
            << focusedName().toStdString();
    };
    askToDelete();
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), qs("confirm-dialog-cancel"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), qs("confirm-dialog-confirm"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("confirm-dialog", false));
    EXPECT_TRUE(test::waitUntil([&] { return focused() == opener; }))
        << focusedName().toStdString();

    askToDelete();
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] {
        const QList<Playlist> all = services().get<PlaylistsEntry>().value();
        return std::none_of(all.begin(), all.end(),
                            [&](const Playlist& p) { return p.id == demo_.playlistId; });
    }));
}

// -- Search ---------------------------------------------------------------------------

// The search field leads to its results: after Ctrl+K and a query, Tab from the field
// lands on the first result, Up comes back to the field, Down goes to the first result and
// Enter plays it as activating it does; Escape leaves the field with its text; Enter in
// the field plays the first result of a new query once its results show.
TEST_F(KeyboardUse, TheSearchFieldLeadsToItsResults) {
    ASSERT_NE(open(qs("/")), nullptr);
    key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(focusedName(), qs("top-search-input"));
    QQuickItem* input = focused();
    type("harbour");
    QQuickItem* songs = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        songs = QmlHarness::findShownNamed(root, qs("search-songs"));
        return songs && songs->property("count").toInt() == 1;
    }));
    const QString harbour = demo_.trackIds.value(8) + qs("#0");
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), harbour);
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), input);
    key(Qt::Key_Down);
    EXPECT_EQ(focusedName(), harbour);
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil(
        [&] { return player().state().currentTrackId() == demo_.trackIds.value(8); }));

    key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(focused(), input);
    key(Qt::Key_Escape);
    EXPECT_NE(focused(), input);
    EXPECT_EQ(input->property("text").toString(), qs("harbour"));

    key(Qt::Key_K, Qt::ControlModifier);
    key(Qt::Key_A, Qt::ControlModifier);
    type("sketch");
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil(
        [&] { return player().state().currentTrackId() == demo_.trackIds.value(11); }));
    EXPECT_EQ(location(), qs("/search?q=sketch"));
}

// -- Clicks and Space -------------------------------------------------------------------

// A click gives a button no focus: after a click on the pencil and its sheet closed, and
// after a click on a like button, Space is play/pause and opens or likes nothing.
TEST_F(KeyboardUse, SpaceStaysPlayPauseAfterAButtonIsClicked) {
    player().playTracks(demo_.trackIds,
                        player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")},
                        0);
    ASSERT_TRUE(test::waitUntil([&] { return player().state().isPlaying; }));
    ASSERT_NE(open(qs("/album/") + albumId()), nullptr);
    ASSERT_TRUE(waitPagesStill());
    const auto spaceToggles = [&] {
        const bool playing = player().state().isPlaying;
        key(Qt::Key_Space);
        return test::waitUntil([&] { return player().state().isPlaying != playing; });
    };

    QQuickItem* pencil = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (pencil = QmlHarness::findShownNamed(root, qs("edit-names-button"))); }));
    click(pencil);
    ASSERT_TRUE(popupOpen("name-edit-sheet", true));
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("name-edit-sheet", false));
    EXPECT_FALSE(pencil->hasActiveFocus());
    // The key reached the player; anything else it set going has run too.
    EXPECT_TRUE(spaceToggles());
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(popupShown("name-edit-sheet")) << "Space opened the sheet again";

    QQuickItem* like = QmlHarness::findShownNamed(root, qs("player-bar-like"));
    ASSERT_NE(like, nullptr);
    const bool liked = like->property("liked").toBool();
    click(like);
    ASSERT_TRUE(test::waitUntil([&] { return like->property("liked").toBool() != liked; }));
    EXPECT_FALSE(like->hasActiveFocus());
    EXPECT_TRUE(spaceToggles());
    EXPECT_TRUE(spaceToggles());
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_NE(like->property("liked").toBool(), liked) << "Space pressed the like button";
}

// -- Sliders ---------------------------------------------------------------------------

// A slider that Tab reaches draws the focus ring in the theme's focus colour (read from the
// drawn window), and the arrows step it.
TEST_F(KeyboardUse, ASliderFocusedByTabDrawsTheRing) {
    player().playTracks(demo_.trackIds,
                        player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")},
                        0);
    player().setVolume(0.5);
    ASSERT_NE(open(qs("/")), nullptr);
    for (const char* name : {"seek-bar-slider", "volume-slider"}) {
        SCOPED_TRACE(name);
        QQuickItem* slider = QmlHarness::findShownNamed(root, qs(name));
        ASSERT_NE(slider, nullptr);
        auto* ring = QmlHarness::find<QQuickItem>(slider, qs("focus-ring"));
        ASSERT_NE(ring, nullptr);
        EXPECT_FALSE(ring->isVisible());
        ASSERT_TRUE(tabToName(qs(name)));
        EXPECT_TRUE(ring->isVisible());
        const QColor focus =
            qvariant_cast<QObject*>(ring->property("border"))->property("color").value<QColor>();
        const QImage drawn = window->grabWindow();
        const QPointF edge = ring->mapToScene(QPointF(ring->width() / 2, 1));
        const QColor seen = drawn.pixelColor(edge.toPoint());
        EXPECT_LE(std::abs(seen.red() - focus.red()) + std::abs(seen.green() - focus.green()) +
                      std::abs(seen.blue() - focus.blue()),
                  60)
            << seen.name().toStdString() << " for " << focus.name().toStdString();
    }
    const double volume = player().state().volume;
    key(Qt::Key_Left);
    EXPECT_TRUE(test::waitUntil([&] { return player().state().volume < volume; }));
}

// -- Assistive technology -----------------------------------------------------------------

// The accessibility press action, as a screen reader calls it, does what a click does on
// the shared controls as the shell shows them.
TEST_F(KeyboardUse, TheAssistivePressDoesWhatAClickDoes) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& songs = services().get<library::SongsOrderController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::all).ok());
    ASSERT_NE(open(qs("/")), nullptr);
    const auto shown = [&](const QString& name) {
        return [&, name] { return QmlHarness::findShownNamed(root, name); };
    };
    const auto songsFilter = [&] {
        ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::songs).ok());
    };
    const struct {
        const char* what;
        QString location;  // empty: where the case before left the window
        std::function<void()> prepare;
        std::function<QQuickItem*()> control;
        std::function<bool()> done;
    } cases[] = {
        {"a sidebar destination",
         qs("/"),
         {},
         shown(qs("sidebar-item-1")),
         [&] { return location() == qs("/search"); }},
        {"a library row",
         qs("/"),
         {},
         [&] {
             QQuickItem* tile = QmlHarness::findShownNamed(root, qs("album:") + albumId());
             return tile ? focus::firstTabItem(tile, true) : nullptr;
         },
         [&] { return location().startsWith(qs("/album/")); }},
        {"a chip",
         qs("/"),
         {},
         shown(qs("filter-chip-albums")),
         [&] { return prefs.value().libraryFilter == settings::LibraryFilter::albums; }},
        {"the album page's play button",
         qs("/album/") + albumId(),
         {},
         shown(qs("wide-play-button")),
         [&] { return player().state().isPlaying; }},
        {"a button that opens a sheet", qs("/library"), songsFilter,
         [&] {
             QQuickItem* bar = QmlHarness::findShownNamed(root, qs("songs-sort-menu"));
             return bar ? QmlHarness::findShownNamed(bar, qs("sort-row-tap")) : nullptr;
         },
         [&] { return popupShown("choice-sheet"); }},
        {"a sheet's row",
         {},
         {},
         [&] {
             QObject* sheet = QmlHarness::find(root, qs("choice-sheet"));
             return sheet ? QmlHarness::find<QQuickItem>(sheet, qs("choice-1")) : nullptr;
         },
         [&] { return songs.value().sort == TrackSort::artist && !popupShown("choice-sheet"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare();
        if (!c.location.isEmpty() && location() != c.location) {
            go(c.location);
            ASSERT_TRUE(waitPagesStill());
        }
        QQuickItem* control = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (control = c.control()) != nullptr; }));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(node, nullptr);
        QAccessibleActionInterface* actions = node->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(test::waitUntil(c.done));
    }
}

}  // namespace
}  // namespace lumora::shell
