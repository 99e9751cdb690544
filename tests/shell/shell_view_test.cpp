// The frame as the application's root view shows it, over the real container, at the
// window widths of the three window classes: which layout, bars and panels show, and what
// keys, mouse buttons, chips and notices do through the window.
#include "app_qml_test.h"

#include "core/settings/layout_prefs_controller.h"
#include "data/local/db/app_database.h"
#include "l10n/language_controller.h"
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

class ShellView : public test::AppQmlTest {
protected:
    // The root window at width × 800, shown, on location.
    QQuickWindow* open(int width, const QString& location = QStringLiteral("/")) {
        root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        window = qobject_cast<QQuickWindow*>(root);
        if (!window)
            return nullptr;
        window->resize(width, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        go(location);
        return window;
    }

    void go(const QString& location) {
        services().get<AppRouter>().go(location);
        test::processEventsFor(50);
    }

    QQuickItem* item(const char* name) const {
        return QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
    }
    bool shown(const char* name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        test::processEventsFor(20);
    }

    QString location() { return services().get<NavigationHistory>().currentText(); }
    settings::LayoutPrefs prefs() {
        return services().get<settings::LayoutPrefsController>().value();
    }

    QObject* root = nullptr;
    QQuickWindow* window = nullptr;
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

// The damaged library file is told once, in a notice above every screen that says the
// file is damaged, that the music folders were not touched and where the file is; it
// stays over other notices until its own button dismisses it.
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

    services().get<ui::Notices>().show(QStringLiteral("Couldn't save the like."));
    test::processEventsFor(50);
    EXPECT_TRUE(shown("snack-bar"));
    EXPECT_TRUE(shown("library-damage-notice"));

    auto& language = services().get<l10n::LanguageController>();
    language.setLanguage(l10n::Language::vietnamese);
    test::processEventsFor(50);
    EXPECT_TRUE(text().contains(file));
    EXPECT_TRUE(text().contains(QStringLiteral("Các thư mục nhạc của bạn không bị động đến")))
        << text().toStdString();
    EXPECT_EQ(item("library-damage-notice-dismiss")->property("text").toString(),
              QStringLiteral("Đóng"));
    language.setLanguage(l10n::Language::english);

    click(item("library-damage-notice-dismiss"));
    EXPECT_FALSE(shown("library-damage-notice"));
    // Reported once: later damage says nothing more.
    EXPECT_FALSE(damage.report(file, QStringLiteral("again")));
    test::processEventsFor(50);
    EXPECT_FALSE(shown("library-damage-notice"));
}

}  // namespace
}  // namespace lumora::shell
