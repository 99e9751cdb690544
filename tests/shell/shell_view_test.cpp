// The frame as the application's root view shows it, over the real container, at the
// window widths of the three window classes: which layout, bars and panels show, and what
// keys, mouse buttons, chips and notices do through the window.
#include "root_view_test.h"

#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/local/db/app_database.h"
#include "l10n/language_controller.h"
#include "lumora/desktop_settings.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/sheet_host.h"
#include "ui/theme/theme.h"
#include "wait.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumora::shell {
namespace {

using test::QmlHarness;

class ShellView : public test::RootViewTest {
protected:
    settings::LayoutPrefs prefs() {
        return services().get<settings::LayoutPrefsController>().value();
    }

    // The text of the tooltip that shows, empty while none does.
    QString tip() {
        QObject* shared = qml.engine().property("_q_QQuickToolTip").value<QObject*>();
        return shared && shared->property("visible").toBool() ? shared->property("text").toString()
                                                              : QString();
    }

    // The pointer rested on control until its tooltip shows; away first, until no tooltip
    // shows, so that each pass enters anew.
    bool hover(QQuickItem* control) {
        QTest::mouseMove(window, QPoint(640, 400));
        if (!test::waitUntil([&] { return tip().isEmpty(); }))
            return false;
        QTest::mouseMove(window, centreOf(control).toPoint());
        return test::waitUntil([&] { return !tip().isEmpty(); });
    }

    // Longer than a tooltip waits before it shows.
    int beyondTheTooltipDelay() { return services().get<ui::Theme>().tooltipDelay() + 400; }
};

TEST_F(ShellView, EachWindowClassGetsItsLayout) {
    const struct {
        int width;
        const char* location;
        bool wide, collapsed, docked, playerBar, mini;
    } cases[] = {
        {480, "/", false, false, false, false, true},
        {480, "/settings/audio/eq", false, false, false, false, false},
        {800, "/", true, true, false, true, false},
        {1280, "/", true, false, true, true, false},
        {1280, "/settings/audio/eq", true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.location);
        ASSERT_NE(open(c.width, QString::fromLatin1(c.location)), nullptr);
        EXPECT_EQ(shown("wide-shell"), c.wide);
        EXPECT_EQ(shown("mobile-shell"), !c.wide);
        EXPECT_EQ(shown("mobile-nav-bar"), !c.wide);
        EXPECT_EQ(shown("player-bar"), c.playerBar);
        EXPECT_EQ(shown("mini-player"), c.mini);
        EXPECT_EQ(shown("docked-panel"), c.docked);
        EXPECT_EQ(shown("top-search-field"), c.wide);
        if (c.wide) {
            EXPECT_EQ(item("sidebar")->width(), c.collapsed ? 72.0 : 300.0);
            EXPECT_EQ(shown("sidebar-resize-handle"), !c.collapsed);
        }
        EXPECT_NE(item("page-slot"), nullptr);
        window->hide();  // the next row opens its own
    }
}

// The application's text runs right to left while it lives.
struct RightToLeft {
    RightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    ~RightToLeft() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    RightToLeft(const RightToLeft&) = delete;
    RightToLeft& operator=(const RightToLeft&) = delete;
};

TEST_F(ShellView, RightToLeftTheColumnsStandMirrored) {
    // Left edges and right edges in the window.
    auto left = [this](const char* name) { return item(name)->mapToScene(QPointF(0, 0)).x(); };
    auto right = [this](const char* name) {
        return item(name)->mapToScene(QPointF(item(name)->width(), 0)).x();
    };
    {
        const RightToLeft direction;
        ASSERT_NE(open(1280), nullptr);
        ASSERT_TRUE(shown("docked-panel"));
        EXPECT_EQ(right("sidebar"), 1280 - 8);
        EXPECT_EQ(left("docked-panel"), 8);
        EXPECT_EQ(right("sidebar-resize-handle"), left("sidebar"));
        EXPECT_EQ(left("panel-resize-handle"), right("docked-panel"));
        EXPECT_EQ(left("content-card"), right("panel-resize-handle"));
        EXPECT_EQ(right("content-card"), left("sidebar-resize-handle"));

        // The sidebar's handle dragged toward the middle widens it.
        const QPoint grip((left("sidebar-resize-handle") + right("sidebar-resize-handle")) / 2,
                          400);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, grip - QPoint(10 * step, 0));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, grip - QPoint(40, 0));
        EXPECT_TRUE(test::waitUntil([&] { return prefs().sidebarWidth == 340.0; }))
            << prefs().sidebarWidth;
        EXPECT_EQ(item("sidebar")->width(), 340.0);
        EXPECT_EQ(right("sidebar"), 1280 - 8);
        window->hide();
    }
    ASSERT_NE(open(1280), nullptr);
    EXPECT_EQ(left("sidebar"), 8);
    EXPECT_EQ(right("docked-panel"), 1280 - 8);
    EXPECT_EQ(left("sidebar-resize-handle"), right("sidebar"));
    EXPECT_EQ(left("content-card"), right("sidebar-resize-handle"));
    EXPECT_EQ(right("content-card"), left("panel-resize-handle"));
    EXPECT_EQ(right("panel-resize-handle"), left("docked-panel"));
}

TEST_F(ShellView, RightToLeftTheFloatingPanelStandsAtTheLeftEdge) {
    QQuickItem* card = nullptr;
    {
        const RightToLeft direction;
        ASSERT_NE(open(800), nullptr);
        services().get<ui::TabletPanelOpen>().set(true);
        ASSERT_TRUE(test::waitUntil([&] {
            card = item("overlay-panel-card");
            return card && card->property("shown").toDouble() == 1.0;
        })) << "the panel did not slide in";
        EXPECT_EQ(card->mapToScene(QPointF(0, 0)).x(), 8);
    }
    // Switched back, it returns to the right edge.
    EXPECT_TRUE(test::waitUntil([&] {
        return card->mapToScene(QPointF(card->width(), 0)).x() == 800 - 8;
    })) << card->mapToScene(QPointF(card->width(), 0)).x();
}

TEST_F(ShellView, TheTabletOverlayPanelOpensAndItsScrimClosesIt) {
    ASSERT_NE(open(800), nullptr);
    EXPECT_FALSE(shown("overlay-panel"));
    auto& tabletOpen = services().get<ui::TabletPanelOpen>();
    tabletOpen.set(true);
    QQuickItem* card = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        card = item("overlay-panel-card");
        return shown("overlay-panel") && card && card->property("shown").toDouble() == 1.0;
    })) << "the panel did not slide in";
    EXPECT_LE(card->width(), 0.85 * window->width());
    EXPECT_NE(QmlHarness::find(card, QStringLiteral("panel-tab-nowPlaying")), nullptr);
    // A press on the scrim beside the card.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    EXPECT_TRUE(test::waitUntil([&] { return !tabletOpen.value(); }));
}

TEST_F(ShellView, KeysAndMouseButtonsMoveThroughTheWindow) {
    ASSERT_NE(open(1280, QStringLiteral("/library")), nullptr);
    go(QStringLiteral("/search"));
    QQuickItem* input = item("top-search-input");
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(input->hasActiveFocus());

    QTest::mousePress(window, Qt::BackButton, Qt::NoModifier, QPoint(640, 400));
    QTest::mouseRelease(window, Qt::BackButton, Qt::NoModifier, QPoint(640, 400));
    EXPECT_TRUE(test::waitUntil([&] { return location() == QStringLiteral("/library"); }))
        << location().toStdString();
    QTest::mousePress(window, Qt::ForwardButton, Qt::NoModifier, QPoint(640, 400));
    QTest::mouseRelease(window, Qt::ForwardButton, Qt::NoModifier, QPoint(640, 400));
    EXPECT_TRUE(test::waitUntil([&] { return location() == QStringLiteral("/search"); }))
        << location().toStdString();

    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(test::waitUntil([&] { return location() == QStringLiteral("/library"); }))
        << location().toStdString();
}

TEST_F(ShellView, ANarrowWindowLeavesTheKeysAlone) {
    ASSERT_NE(open(480, QStringLiteral("/library")), nullptr);
    go(QStringLiteral("/search"));
    // The key is handled as it is delivered, and whatever it set going is drawn in the
    // next frame.
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(QmlHarness::waitForFrame(window));
    EXPECT_EQ(location(), QStringLiteral("/search"));
    EXPECT_EQ(services().get<shell::AppRouter>().location(), QStringLiteral("/search"));
}

TEST_F(ShellView, ThePlaylistsChipTappedTwiceShowsEverything) {
    ASSERT_NE(open(1280), nullptr);
    ASSERT_EQ(prefs().libraryFilter, settings::LibraryFilter::all);
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::playlists);
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::all);
}

// "Songs" chosen on the library page: the page keeps it, and the sidebar, which has no
// chip for it, lists every entry with no chip selected, as under all.
TEST_F(ShellView, TheSidebarListsEveryEntryWhileTheLibraryPageShowsSongs) {
    ASSERT_NE(open(1280, QStringLiteral("/library")), nullptr);
    QQuickItem* list = item("library-list");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() >= 1; }));
    const int all = list->property("count").toInt();
    ASSERT_TRUE(test::waitUntil([&] { return shownItem("library-chip-songs") != nullptr; }));
    click(shownItem("library-chip-songs"));
    ASSERT_EQ(prefs().libraryFilter, settings::LibraryFilter::songs);
    EXPECT_TRUE(shownItem("library-chip-songs")->property("selected").toBool());
    // The sidebar's list has heard of the filter and laid itself out.
    ASSERT_TRUE(QmlHarness::waitForLayout(window));
    EXPECT_EQ(list->property("count").toInt(), all);
    for (const char* chip : {"filter-chip-playlists", "filter-chip-albums", "filter-chip-artists"})
        EXPECT_FALSE(item(chip)->property("selected").toBool()) << chip;

    // A sidebar chip narrows both; tapped again, both show everything.
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::playlists);
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::all);
    EXPECT_TRUE(test::waitUntil([&] { return list->property("count").toInt() == all; }));
}

// The sidebar's sort menu checks the current order, also once it is chosen again.
TEST_F(ShellView, TheSortMenuKeepsItsCheckOnTheCurrentOrder) {
    ASSERT_NE(open(1280), nullptr);
    ASSERT_EQ(prefs().librarySort, settings::LibrarySort::recent);
    QObject* menu = QmlHarness::find(root, QStringLiteral("library-sort-menu"));
    ASSERT_NE(menu, nullptr);
    const auto choose = [&](const char* name) {
        click(item("library-sort"));
        ASSERT_TRUE(test::waitUntil([&] { return menu->property("opened").toBool(); }));
        click(item(name));
        ASSERT_TRUE(test::waitUntil([&] { return !menu->property("visible").toBool(); }));
    };
    const auto checks = [&] {
        QStringList checked;
        for (const char* name :
             {"library-sort-recent", "library-sort-added", "library-sort-alphabetical"})
            if (item(name)->property("checked").toBool())
                checked << QString::fromLatin1(name);
        return checked;
    };
    EXPECT_EQ(checks(), QStringList{QStringLiteral("library-sort-recent")});
    choose("library-sort-recent");
    EXPECT_EQ(prefs().librarySort, settings::LibrarySort::recent);
    EXPECT_EQ(checks(), QStringList{QStringLiteral("library-sort-recent")});
    choose("library-sort-added");
    EXPECT_EQ(prefs().librarySort, settings::LibrarySort::added);
    EXPECT_EQ(checks(), QStringList{QStringLiteral("library-sort-added")});
    choose("library-sort-added");
    EXPECT_EQ(prefs().librarySort, settings::LibrarySort::added);
    EXPECT_EQ(checks(), QStringList{QStringLiteral("library-sort-added")});
}

// A tooltip goes when its control is pressed, for the press may change the page or move
// the control under a pointer that stays put; it comes back once the pointer has left
// and returned. A control hidden or moved from under the pointer takes its tooltip along.
TEST_F(ShellView, ATooltipGoesWithAPressAndWithItsControl) {
    ASSERT_NE(open(1280), nullptr);
    go(QStringLiteral("/library"));
    const int beyondTheDelay = beyondTheTooltipDelay();
    QQuickItem* back = item("nav-back");
    ASSERT_TRUE(hover(back));
    EXPECT_EQ(tip(), QStringLiteral("Go back"));
    click(back);
    EXPECT_EQ(location(), QStringLiteral("/"));
    EXPECT_TRUE(test::waitUntil([&] { return tip().isEmpty(); }));
    test::letTimePass(beyondTheDelay);
    EXPECT_EQ(tip(), QString());
    ASSERT_TRUE(hover(item("nav-forward")));
    EXPECT_EQ(tip(), QStringLiteral("Go forward"));

    // The sidebar collapsed from under the pointer: its button moves, the tooltip goes.
    QQuickItem* collapse = item("sidebar-collapse");
    ASSERT_TRUE(hover(collapse));
    click(collapse);
    EXPECT_TRUE(prefs().sidebarCollapsed);
    EXPECT_TRUE(test::waitUntil([&] { return tip().isEmpty(); }));
    test::letTimePass(beyondTheDelay);
    EXPECT_EQ(tip(), QString());
    click(item("sidebar-expand"));
}

// The page changed under a pointer that stays put, by Alt+Left or by the mouse's back
// button: the tooltip of the control it rested on goes with the page.
TEST_F(ShellView, ATooltipGoesWithItsPageWhenTheHistoryMovesUnderThePointer) {
    ASSERT_NE(open(1280), nullptr);
    const std::function<void(QPoint)> backs[] = {
        [&](QPoint) { QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier); },
        [&](QPoint at) {
            QTest::mousePress(window, Qt::BackButton, Qt::NoModifier, at);
            QTest::mouseRelease(window, Qt::BackButton, Qt::NoModifier, at);
        },
    };
    const int beyondTheDelay = beyondTheTooltipDelay();
    for (const auto& back : backs) {
        go(QStringLiteral("/library"));
        ASSERT_EQ(location(), QStringLiteral("/library"));
        ASSERT_TRUE(waitPagesStill());
        QQuickItem* toggle = nullptr;
        ASSERT_TRUE(
            test::waitUntil([&] { return (toggle = shownItem("library-view-grid")) != nullptr; }));
        ASSERT_TRUE(hover(toggle));
        const QString shownTip = tip();

        back(centreOf(toggle).toPoint());
        EXPECT_TRUE(test::waitUntil([&] { return location() == QStringLiteral("/"); }))
            << location().toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return tip().isEmpty(); })) << shownTip.toStdString();
        ASSERT_TRUE(waitPagesStill());
        test::letTimePass(beyondTheDelay);
        EXPECT_EQ(tip(), QString()) << shownTip.toStdString();
    }
}

// At half background transparency, menus and dialogs stay opaque: their bodies show their
// own colour, not the page behind them. The sidebar's sort menu, the quality page's menu
// and scope picker, and the developer pages' track picker, each opened by a click.
TEST_F(ShellView, MenusAndDialogsAreOpaqueOverASeeThroughWindow) {
    ASSERT_NE(open(1280), nullptr);
    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::bgTransparency)
                    .set(settings::SettingValue(0.5))
                    .ok());
    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::developerMode)
                    .set(settings::SettingValue(true))
                    .ok());
    const auto opens = [&](const char* control, const char* popupName) -> QObject* {
        QQuickItem* button = nullptr;
        if (!test::waitUntil([&] { return (button = shownItem(control)) != nullptr; }))
            return nullptr;
        click(button);
        QObject* popup = nullptr;
        test::waitUntil([&] {
            popup = QmlHarness::find(root, QString::fromLatin1(popupName));
            return popup && popup->property("opened").toBool();
        });
        return popup;
    };
    // A point of the body by its left edge, where no row draws, in the drawn window.
    const auto expectOpaque = [&](QObject* popup, const char* name) {
        ASSERT_NE(popup, nullptr) << name;
        auto* body = popup->property("background").value<QQuickItem*>();
        ASSERT_NE(body, nullptr) << name;
        const QColor colour = body->property("color").value<QColor>();
        EXPECT_EQ(colour.alpha(), 255) << name;
        ASSERT_TRUE(test::waitUntil([&] { return popup->property("opened").toBool(); })) << name;
        ASSERT_TRUE(QmlHarness::waitForLayout(window)) << name;
        const QPoint at = body->mapToScene(QPointF(3, body->height() / 2)).toPoint();
        const QColor drawn = window->grabWindow().pixelColor(at);
        EXPECT_LE(std::abs(drawn.red() - colour.red()), 2) << name;
        EXPECT_LE(std::abs(drawn.green() - colour.green()), 2) << name;
        EXPECT_LE(std::abs(drawn.blue() - colour.blue()), 2) << name;
        // Closed, some go altogether.
        const QPointer<QObject> shown = popup;
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(test::waitUntil([&] { return !shown || !shown->property("visible").toBool(); }))
            << name;
    };

    expectOpaque(opens("library-sort", "library-sort-menu"), "sort menu");
    go(QStringLiteral("/lum/quality"));
    expectOpaque(opens("quality-menu", "quality-menu-popup"), "quality menu");
    expectOpaque(opens("quality-scope-button", "quality-scope-dialog"), "scope picker");
    go(QStringLiteral("/dev/usb"));
    expectOpaque(opens("usb-pick", "usb-picker"), "track picker");
}

TEST_F(ShellView, PanelTabsSwitchTheModeAndTheCloseButtonClosesTheDockedPanel) {
    ASSERT_NE(open(1280), nullptr);
    ASSERT_TRUE(shown("docked-panel"));
    click(item("panel-tab-queue"));
    EXPECT_EQ(prefs().rightPanelMode, settings::RightPanelMode::queue);
    EXPECT_TRUE(shown("queue-panel-view"));
    click(item("right-panel-close"));
    EXPECT_FALSE(prefs().rightPanelOpen);
    EXPECT_FALSE(shown("docked-panel"));
}

TEST_F(ShellView, ANoticeShowsAboveTheFrameAndANewOneReplacesIt) {
    ASSERT_NE(open(1280), nullptr);
    auto& notices = services().get<ui::Notices>();
    EXPECT_FALSE(shown("snack-bar"));
    notices.show(QStringLiteral("Added to the queue"));
    ASSERT_TRUE(test::waitUntil([&] { return shown("snack-bar"); }));
    EXPECT_EQ(item("snack-bar-text")->property("text").toString(),
              QStringLiteral("Added to the queue"));
    EXPECT_FALSE(shown("snack-bar-action"));
    // Clear of the player bar.
    const QPointF barBottom =
        item("snack-bar")->mapToScene(QPointF(0, item("snack-bar")->height()));
    EXPECT_LE(barBottom.y(), item("player-bar")->mapToScene(QPointF(0, 0)).y());

    int undone = 0;
    notices.show(QStringLiteral("Removed"), QStringLiteral("Undo"), [&] { ++undone; });
    EXPECT_TRUE(test::waitUntil([&] {
        return item("snack-bar-text")->property("text").toString() == QStringLiteral("Removed");
    }));
    ASSERT_TRUE(test::waitUntil([&] { return shown("snack-bar-action"); }));
    click(item("snack-bar-action"));
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(notices.shown());
}

// A notice with an action waits while the pointer is on it and goes once the pointer has
// left and its time has run; one without an action goes in its time all the same.
TEST_F(ShellView, ANoticeWithAnActionWaitsWhileThePointerIsOnIt) {
    using namespace std::chrono_literals;
    ASSERT_NE(open(1280), nullptr);
    auto& notices = services().get<ui::Notices>();
    notices.showUntilDismissed(QStringLiteral("Removed"), QStringLiteral("Undo"), [] {});
    ASSERT_TRUE(test::waitUntil([&] { return shown("snack-bar-action"); }));
    QTest::mouseMove(window, centreOf(item("snack-bar-text")).toPoint());
    ASSERT_TRUE(test::waitUntil([&] { return item("snack-bar")->property("pointerInside").toBool(); }));

    // Held for three times its time.
    constexpr auto kTime = 200ms;
    notices.show(
        QStringLiteral("Removed"), QStringLiteral("Undo"), [] {}, kTime);
    test::letTimePass(3 * kTime);
    EXPECT_TRUE(notices.shown());
    EXPECT_TRUE(shown("snack-bar-action"));
    QTest::mouseMove(window, QPoint(window->width() / 2, 200));
    EXPECT_TRUE(test::waitUntil([&] { return !notices.shown(); }));

    QTest::mouseMove(window, centreOf(item("snack-bar-text")).toPoint());
    notices.show(QStringLiteral("Path copied"), {}, {}, 200ms);
    EXPECT_TRUE(test::waitUntil([&] { return !notices.shown(); }));
}

// At 1152 px with the panel docked, a notice keeps to the main column (its action does not
// slide under the panel); a sheet opened after it dims it with the page, and it stands in
// its own colour again once the sheet has closed.
TEST_F(ShellView, ANoticeKeepsToTheMainColumnAndBeneathAnOpenSheet) {
    ASSERT_NE(open(1152), nullptr);
    ASSERT_TRUE(shown("docked-panel"));
    services().get<ui::Notices>().showUntilDismissed(QStringLiteral("Path copied"),
                                                     QStringLiteral("Undo"), [] {});
    ASSERT_TRUE(test::waitUntil([&] { return shown("snack-bar-action"); }));
    auto sceneRect = [](QQuickItem* at) {
        return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    };
    const QRectF bar = sceneRect(item("snack-bar"));
    EXPECT_LE(sceneRect(item("snack-bar-action")).right(), bar.right());
    EXPECT_LE(bar.right(), sceneRect(item("docked-panel")).left());
    EXPECT_GE(bar.left(), sceneRect(item("sidebar")).right());

    bool sheetDone = false;
    QList<ui::ChoiceOption> options(2);
    options[0].value = 1;
    options[0].label = QStringLiteral("Title");
    options[1].value = 2;
    options[1].label = QStringLiteral("Artist");
    services().get<ui::SheetHost>().showChoiceSheet(
        QStringLiteral("Sort by"), options, QVariant(1), root,
        [&](std::optional<QVariant>) { sheetDone = true; });
    QObject* sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = QmlHarness::find(root, QStringLiteral("choice-sheet"));
        return sheet && sheet->property("opened").toBool();
    }));
    // Under the sheet: where the bar stands, the window shows what it shows without it.
    QQuickItem* shownBar = item("snack-bar");
    ASSERT_TRUE(shownBar && shownBar->isVisible());
    const QColor barColor = shownBar->property("color").value<QColor>();
    const QRect barArea = sceneRect(shownBar).toAlignedRect();
    ASSERT_TRUE(QmlHarness::waitForFrame(window));
    const QImage withNotice = window->grabWindow();
    auto& notices = services().get<ui::Notices>();
    notices.dismiss();
    ASSERT_TRUE(test::waitUntil([&] { return !shownBar->isVisible(); }));
    ASSERT_TRUE(QmlHarness::waitForFrame(window));
    const QImage without = window->grabWindow();
    int differ = 0;
    for (int y = barArea.top(); y <= barArea.bottom(); ++y) {
        for (int x = barArea.left(); x <= barArea.right(); ++x)
            differ += withNotice.pixel(x, y) != without.pixel(x, y);
    }
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(sheet->property("opened").toBool());
    EXPECT_FALSE(sheetDone);

    // Shown while the sheet is open, it stands in its own colour once the sheet has gone.
    notices.showUntilDismissed(QStringLiteral("Path copied"), QStringLiteral("Undo"), [] {});
    const QPointer<QObject> shownSheet = sheet;
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !shownSheet || !shownSheet->property("visible").toBool(); }));
    const QPoint inBar(barArea.left() + 6, barArea.center().y());
    EXPECT_TRUE(test::waitUntil([&] {
        const QColor drawn = window->grabWindow().pixelColor(inBar);
        return std::abs(drawn.red() - barColor.red()) <= 3 &&
               std::abs(drawn.green() - barColor.green()) <= 3 &&
               std::abs(drawn.blue() - barColor.blue()) <= 3;
    }));
    EXPECT_TRUE(notices.shown());
}

// The right panel's tabs show their labels whole in both languages up to a text scale of
// 1.3 at the narrowest docked width: none runs under the close button.
TEST_F(ShellView, ThePanelTabsShowWholeAtLargerText) {
    ASSERT_NE(open(1152), nullptr);
    ASSERT_TRUE(shown("docked-panel"));
    auto& desktop = services().get<DesktopSettings>();
    auto& language = services().get<l10n::LanguageController>();
    const DesktopAppearance before = desktop.value();
    for (const auto lang : {l10n::Language::english, l10n::Language::vietnamese}) {
        language.setLanguage(lang);
        for (const double scale : {1.0, 1.3}) {
            DesktopAppearance appearance = before;
            appearance.textScale = scale;
            desktop.set(appearance);
            ASSERT_TRUE(QmlHarness::waitForLayout(window));
            QQuickItem* close = item("right-panel-close");
            ASSERT_NE(close, nullptr);
            const qreal limit = close->mapToScene(QPointF(0, 0)).x();
            for (const char* name : {"panel-tab-nowPlaying", "panel-tab-queue",
                                     "panel-tab-devices"}) {
                SCOPED_TRACE(testing::Message() << name << " at " << scale << " in "
                                                << static_cast<int>(lang));
                QQuickItem* tab = item(name);
                ASSERT_NE(tab, nullptr);
                auto* label = tab->property("contentItem").value<QQuickItem*>();
                ASSERT_NE(label, nullptr);
                EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5);
                EXPECT_LE(tab->mapToScene(QPointF(tab->width(), 0)).x(), limit);
            }
        }
    }
    desktop.set(before);
    language.setLanguage(l10n::Language::english);
}

// Up to the largest text scale the chips grow with their labels, and their rows with
// them: the sidebar's filter chips stand whole inside their row.
TEST_F(ShellView, TheChipsGrowWithTheText) {
    ASSERT_NE(open(1280), nullptr);
    auto& desktop = services().get<DesktopSettings>();
    const DesktopAppearance before = desktop.value();
    for (const double scale : {1.0, 2.0}) {
        DesktopAppearance appearance = before;
        appearance.textScale = scale;
        desktop.set(appearance);
        ASSERT_TRUE(QmlHarness::waitForLayout(window));
        for (const char* name : {"filter-chip-playlists", "filter-chip-albums"}) {
            SCOPED_TRACE(testing::Message() << name << " at " << scale);
            QQuickItem* chip = nullptr;
            ASSERT_TRUE(test::waitUntil([&] { return (chip = item(name)) && chip->isVisible(); }));
            auto* label = chip->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->implicitHeight(), chip->height());
            // The row (a clipping flickable) holds the whole chip.
            auto* row = chip->parentItem()->parentItem();
            ASSERT_NE(row, nullptr);
            const QRectF rowArea = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            const QRectF chipArea =
                chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
            EXPECT_LE(rowArea.top(), chipArea.top() + 0.5);
            EXPECT_GE(rowArea.bottom() + 0.5, chipArea.bottom());
        }
    }
    desktop.set(before);
}

// The damaged library file is told once, in a notice over the pages that says the file
// is damaged, that the music folders were not touched and where the file is; it stays
// over other notices until its own button dismisses it.
TEST_F(ShellView, TheLibraryDamageNoticeStaysUntilDismissed) {
    ASSERT_NE(open(1280), nullptr);
    EXPECT_FALSE(shown("library-damage-notice"));
    const QString file = QStringLiteral("/home/someone/.local/share/Lumora/library.sqlite");
    auto& damage = services().get<AppDatabase>().damage();
    ASSERT_TRUE(damage.report(file, QStringLiteral("database disk image is malformed")));
    ASSERT_TRUE(test::waitUntil([&] { return shown("library-damage-notice"); }));
    const auto text = [&] {
        return item("library-damage-notice-text")->property("text").toString();
    };
    EXPECT_TRUE(text().contains(file)) << text().toStdString();
    EXPECT_TRUE(text().contains(QStringLiteral("Nothing in your music folders was touched")));
    EXPECT_EQ(item("library-damage-notice-title")->property("text").toString(),
              QStringLiteral("The library file is damaged"));
    // Below the top bar: the history buttons and the search field stay in reach.
    const auto sceneRect = [](QQuickItem* at) {
        return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    };
    const QRectF notice = sceneRect(item("library-damage-notice"));
    for (const char* name : {"nav-back", "nav-forward", "top-search-field"})
        EXPECT_FALSE(notice.intersects(sceneRect(item(name)))) << name;
    EXPECT_GE(notice.left(), sceneRect(item("sidebar")).right());

    services().get<ui::Notices>().show(QStringLiteral("Couldn't save the like."));
    EXPECT_TRUE(test::waitUntil([&] { return shown("snack-bar"); }));
    EXPECT_TRUE(shown("library-damage-notice"));

    auto& language = services().get<l10n::LanguageController>();
    language.setLanguage(l10n::Language::vietnamese);
    EXPECT_TRUE(test::waitUntil([&] {
        return text().contains(QStringLiteral("Các thư mục nhạc của bạn không bị động đến"));
    })) << text().toStdString();
    EXPECT_TRUE(text().contains(file));
    EXPECT_EQ(item("library-damage-notice-dismiss")->property("text").toString(),
              QStringLiteral("Đóng"));
    language.setLanguage(l10n::Language::english);

    click(item("library-damage-notice-dismiss"));
    EXPECT_FALSE(shown("library-damage-notice"));
    // Reported once: later damage says nothing more.
    EXPECT_FALSE(damage.report(file, QStringLiteral("again")));
    ASSERT_TRUE(QmlHarness::waitForFrame(window));
    EXPECT_FALSE(shown("library-damage-notice"));
}

}  // namespace
}  // namespace lumora::shell
