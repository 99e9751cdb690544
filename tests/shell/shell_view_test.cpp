// The frame as the application's root view shows it, over the real container, at the
// window widths of the three window classes: which layout, bars and panels show, and what
// keys, mouse buttons, chips and notices do through the window.
#include "root_view_test.h"

#include "core/settings/layout_prefs_controller.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/notices.h"
#include "wait.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

using test::QmlHarness;

class ShellView : public test::RootViewTest {
protected:
    settings::LayoutPrefs prefs() {
        return services().get<settings::LayoutPrefsController>().value();
    }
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
        test::processEventsFor(20);
        EXPECT_EQ(prefs().sidebarWidth, 340.0);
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
        test::processEventsFor(300);
        card = item("overlay-panel-card");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->mapToScene(QPointF(0, 0)).x(), 8);
    }
    // Switched back, it returns to the right edge.
    test::processEventsFor(50);
    EXPECT_EQ(card->mapToScene(QPointF(card->width(), 0)).x(), 800 - 8);
}

TEST_F(ShellView, TheTabletOverlayPanelOpensAndItsScrimClosesIt) {
    ASSERT_NE(open(800), nullptr);
    EXPECT_FALSE(shown("overlay-panel"));
    auto& tabletOpen = services().get<ui::TabletPanelOpen>();
    tabletOpen.set(true);
    test::processEventsFor(300);
    ASSERT_TRUE(shown("overlay-panel"));
    QQuickItem* card = item("overlay-panel-card");
    ASSERT_NE(card, nullptr);
    EXPECT_LE(card->width(), 0.85 * window->width());
    EXPECT_NE(QmlHarness::find(card, QStringLiteral("panel-tab-nowPlaying")), nullptr);
    // A press on the scrim beside the card.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    test::processEventsFor(50);
    EXPECT_FALSE(tabletOpen.value());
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
    test::processEventsFor(20);
    EXPECT_EQ(location(), QStringLiteral("/library"));
    QTest::mousePress(window, Qt::ForwardButton, Qt::NoModifier, QPoint(640, 400));
    QTest::mouseRelease(window, Qt::ForwardButton, Qt::NoModifier, QPoint(640, 400));
    test::processEventsFor(20);
    EXPECT_EQ(location(), QStringLiteral("/search"));

    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    test::processEventsFor(20);
    EXPECT_EQ(location(), QStringLiteral("/library"));
}

TEST_F(ShellView, ANarrowWindowLeavesTheKeysAlone) {
    ASSERT_NE(open(480, QStringLiteral("/library")), nullptr);
    go(QStringLiteral("/search"));
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    test::processEventsFor(20);
    EXPECT_EQ(location(), QStringLiteral("/search"));
}

TEST_F(ShellView, ThePlaylistsChipTappedTwiceShowsEverything) {
    ASSERT_NE(open(1280), nullptr);
    ASSERT_EQ(prefs().libraryFilter, settings::LibraryFilter::all);
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::playlists);
    click(item("filter-chip-playlists"));
    EXPECT_EQ(prefs().libraryFilter, settings::LibraryFilter::all);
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
    test::processEventsFor(250);
    ASSERT_TRUE(shown("snack-bar"));
    EXPECT_EQ(item("snack-bar-text")->property("text").toString(),
              QStringLiteral("Added to the queue"));
    EXPECT_FALSE(shown("snack-bar-action"));
    // Clear of the player bar.
    const QPointF barBottom =
        item("snack-bar")->mapToScene(QPointF(0, item("snack-bar")->height()));
    EXPECT_LE(barBottom.y(), item("player-bar")->mapToScene(QPointF(0, 0)).y());

    int undone = 0;
    notices.show(QStringLiteral("Removed"), QStringLiteral("Undo"), [&] { ++undone; });
    test::processEventsFor(50);
    EXPECT_EQ(item("snack-bar-text")->property("text").toString(), QStringLiteral("Removed"));
    ASSERT_TRUE(shown("snack-bar-action"));
    click(item("snack-bar-action"));
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(notices.shown());
}

}  // namespace
}  // namespace lumora::shell
