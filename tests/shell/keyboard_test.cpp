// The application by the keyboard alone, over the real container, the root view and the
// demo library: key events go to the window (Tab, Shift+Tab, Enter, the Menu key,
// Shift+F10), and the tests read where the focus went, what it marks and what happened.
#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lumora::shell {
namespace {

using test::QmlHarness;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

class KeyboardUse : public test::AppQmlTest {
protected:
    void SetUp() override {
        demo_ = test::buildDemoLibrary(app, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    // The root window at width × height, shown, on location.
    QQuickWindow* open(const QString& location, int width = 1280, int height = 800) {
        root_ = qml.load(qs("qrc:/Lumora/Main.qml"));
        window_ = qobject_cast<QQuickWindow*>(root_);
        if (!window_)
            return nullptr;
        window_->resize(width, height);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        go(location);
        return window_;
    }

    // Goes to location, once the history holds it and its page stands still.
    void go(const QString& location) {
        auto& router = services().get<AppRouter>();
        router.go(location);
        EXPECT_TRUE(test::waitUntil([&] { return this->location() == router.location(); }));
        EXPECT_TRUE(test::QmlHarness::waitPagesStill(window_));
    }

    QString location() { return services().get<NavigationHistory>().currentText(); }
    QQuickItem* focused() const { return window_->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_, static_cast<Qt::Key>(key), modifiers);
        // What the key queued on its way has run.
        ASSERT_TRUE(test::waitForPostedEvents());
    }

    // Presses Tab (Shift+Tab) until the focused item is what `wanted` looks for; each
    // focused item is handed to `seen` on the way.
    bool tabTo(const std::function<bool(QQuickItem*)>& wanted, bool forward = true,
               const std::function<void(QQuickItem*)>& seen = {}) {
        for (int i = 0; i < 120; ++i) {
            key(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            if (focused() && seen)
                seen(focused());
            if (focused() && wanted(focused()))
                return true;
        }
        return false;
    }
    bool tabToName(const QString& name, bool forward = true) {
        return tabTo([&](QQuickItem* item) { return item->objectName() == name; }, forward);
    }

    // The focus ring of item (the shared ring, below item), shown.
    static bool ringShown(QQuickItem* item) {
        auto* ring = QmlHarness::find<QQuickItem>(item, qs("focus-ring"));
        return ring && ring->isVisible() && ring->width() > 0;
    }

    bool menuOpen(bool open) {
        return test::waitUntil([&] {
            QObject* popup = QmlHarness::find(root_, qs("track-menu-popup"));
            if (open)
                return popup && popup->property("opened").toBool();
            return !popup || !popup->property("visible").toBool();
        });
    }

    // What the menu was opened for.
    QString menuTrack() const {
        QObject* popup = QmlHarness::find(root_, qs("track-menu-popup"));
        auto* model = popup ? popup->property("model").value<QObject*>() : nullptr;
        return model ? model->property("trackId").toString() : QString();
    }

    engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }

    static QString albumId() {
        return id_factory::albumId(qs("Nhóm Sông Hồng"), qs("Mùa thu phố cũ"));
    }

    test::TempDir music_;
    test::DemoLibrary demo_;
    QObject* root_ = nullptr;
    QQuickWindow* window_ = nullptr;
};

TEST_F(KeyboardUse, TheProductPagesRowsComeInReadingOrderAndEnterOpensOne) {
    ASSERT_NE(open(qs("/lum")), nullptr);
    QStringList rows;
    const QStringList expected{qs("lum-settings"), qs("settings-library"), qs("lum-stats"),
                               qs("lum-quality"), qs("settings-about")};
    const auto isRow = [&](QQuickItem* item) { return expected.contains(item->objectName()); };
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == qs("settings-about"); },
                      true, [&](QQuickItem* item) {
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
    auto* list = QmlHarness::find<QQuickItem>(root_, qs("settings-list"));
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
                              window_->contentItem(), QRectF(0, 0, item->width(), item->height()));
                          EXPECT_GE(shown.top(), 0) << item->objectName().toStdString();
                          EXPECT_LE(shown.bottom(), window_->height())
                              << item->objectName().toStdString();
                      }));
    EXPECT_EQ(reached, expected);

    const QString before = location();
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return location() != before; }));
    EXPECT_TRUE(location().startsWith(qs("/settings/"))) << location().toStdString();
}

// The rows of a settings page: a row leading to a sheet and a switch row are in the Tab
// chain with a ring; Enter opens the sheet, Enter and keypad Enter flip the switch. Space
// stays the player's on a row, which is no push button, and flips nothing.
TEST_F(KeyboardUse, ASettingsPagesRowsTakeTheFocusAndTheKeys) {
    ASSERT_NE(open(qs("/settings/names"), 480, 800), nullptr);
    ASSERT_TRUE(tabToName(qs("name-mode-row")));
    EXPECT_TRUE(ringShown(focused()));
    key(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] {
        QObject* sheet = QmlHarness::find(root_, qs("choice-sheet"));
        return sheet && sheet->property("opened").toBool();
    }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] {
        QObject* sheet = QmlHarness::find(root_, qs("choice-sheet"));
        return !sheet || !sheet->property("visible").toBool();
    }));

    auto& shown = services().get<settings::SettingsState>().notifier(
        settings::SettingRow::showAutoHanViet);
    ASSERT_TRUE(tabToName(qs("show-auto-han-viet")));
    EXPECT_TRUE(ringShown(focused()));
    const bool before = settings::asBool(shown.value()).value_or(false);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool after;
    } presses[] = {{Qt::Key_Return, Qt::NoModifier, !before},
                   {Qt::Key_Enter, Qt::KeypadModifier, before},
                   {Qt::Key_Space, Qt::NoModifier, before}};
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
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return item != more &&
                                                     item->objectName().contains(u'#'); },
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

TEST_F(KeyboardUse, TheAlbumTableReachesItsCellsAndShiftF10OpensARowsMenu) {
    ASSERT_NE(open(qs("/album/") + albumId()), nullptr);
    const QString first = demo_.trackIds.value(0) + qs("#0");
    ASSERT_TRUE(test::waitUntil([&] { return QmlHarness::find(root_, first) != nullptr; }));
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
    // The next row after them.
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), demo_.trackIds.value(1) + qs("#1"));

    // Back on the first row, Shift+F10 opens its menu.
    ASSERT_TRUE(tabToName(first, false));
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menuOpen(true));
    EXPECT_EQ(menuTrack(), demo_.trackIds.value(0));
    key(Qt::Key_Escape);
    ASSERT_TRUE(menuOpen(false));
    EXPECT_TRUE(player().state().queue.isEmpty());
}

TEST_F(KeyboardUse, TheFocusedRowOfALongListIsScrolledIntoView) {
    // A short window: the library list holds more entries than it shows.
    ASSERT_NE(open(qs("/"), 1280, 600), nullptr);
    auto* list = QmlHarness::find<QQuickItem>(root_, qs("library-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() > 8; }));
    const int count = list->property("count").toInt();
    ASSERT_GT(list->property("contentHeight").toReal(), list->height());
    const auto inList = [&](QQuickItem* item) {
        for (QQuickItem* at = item; at; at = at->parentItem()) {
            if (at == list)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(tabTo(inList));
    QStringList entries;
    while (focused() && inList(focused()) && entries.size() <= count) {
        QQuickItem* entry = focused();
        entries << entry->parentItem()->objectName();
        const QRectF shown = entry->mapRectToItem(list, QRectF(0, 0, entry->width(), entry->height()));
        EXPECT_GE(shown.top(), 0) << entries.back().toStdString();
        EXPECT_LE(shown.bottom(), list->height()) << entries.back().toStdString();
        EXPECT_TRUE(ringShown(entry)) << entries.back().toStdString();
        key(Qt::Key_Tab);
    }
    // Every entry once, in the list's order, and the list scrolled to the last.
    EXPECT_EQ(entries.size(), count);
    EXPECT_EQ(entries.removeDuplicates(), 0);
    EXPECT_GT(list->property("contentY").toReal(), 0);

    // Shift+Tab comes back into the list at its last entry in view.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(inList(focused()));
    EXPECT_EQ(focused()->parentItem()->objectName(), entries.back());
}


// The queue panel by the keyboard: each upcoming row in turn, ringed and scrolled into
// view, then its remove button, shown while its row has the focus; Enter on a row plays it.
TEST_F(KeyboardUse, TheQueuePanelsRowsAndTheirRemoveButtonsTakeTheFocusInTurn) {
    player().playTracks(demo_.trackIds, player::PlayContext{player::PlayContextType::Album,
                                                            albumId(), qs("Demo")},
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
    auto* list = QmlHarness::find<QQuickItem>(root_, qs("queue-upcoming-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = QmlHarness::find<QQuickItem>(list, qs("panel-row-") + uids[1]);
        return row && row->isVisible() && !row->property("missing").toBool();
    }));
    const auto rowName = [](QQuickItem* item) {
        return item && item->objectName().startsWith(qs("panel-row-")) &&
                       item->objectName() != qs("panel-row-remove")
                   ? item->objectName()
                   : QString();
    };
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return rowName(item) == qs("panel-row-") + uids[1]; }));
    QStringList reached;
    while (reached.size() < uids.size() - 1) {
        QQuickItem* row = focused();
        ASSERT_FALSE(rowName(row).isEmpty()) << focusedName().toStdString();
        reached << rowName(row);
        EXPECT_TRUE(ringShown(row)) << reached.back().toStdString();
        const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        EXPECT_GE(shown.top(), 0) << reached.back().toStdString();
        EXPECT_LE(shown.bottom(), list->height()) << reached.back().toStdString();
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), qs("panel-row-remove")) << reached.back().toStdString();
        EXPECT_EQ(focused()->opacity(), 1);
        EXPECT_TRUE(focused()->property("visualFocus").toBool());
        key(Qt::Key_Tab);
    }
    QStringList expected;
    for (const QString& uid : uids.mid(1))
        expected << qs("panel-row-") + uid;
    EXPECT_EQ(reached, expected);
    EXPECT_GT(list->property("contentY").toReal(), -list->property("headerHeight").toReal());

    // Back to the last row: Enter plays it.
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return rowName(item) == expected.back(); }, false));
    key(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return player().state().currentIndex == 11; }));
}

}  // namespace
}  // namespace lumora::shell
