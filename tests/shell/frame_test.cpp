// The frame's decisions over the application's real container: the wide layout by window
// class, location and listening mode, the two column drags and what they store, the
// application-wide keys, the global search field on a stepped clock, and tab selection.
#include "app_fixture.h"
#include "manual_clock.h"

#include "core/settings/layout_prefs_controller.h"
#include "shell/app_router.h"
#include "shell/key_filter.h"
#include "shell/navigation_history.h"
#include "shell/top_search_model.h"
#include "shell/wide_shell_model.h"
#include "ui/context/current_location.h"
#include "ui/player/listening_mode.h"
#include "ui/player/right_panel.h"
#include "ui/theme/screen_metrics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::shell {
namespace {

using namespace std::chrono_literals;
using settings::LayoutPrefsController;

// The model takes the window class as a plain int, while the pure layout test below passes
// ui::ScreenSize to the layout function directly.
constexpr int kTablet = 1;
constexpr int kDesktop = 2;

// GoogleTest builds a new fixture for each test, so preferences, history and panel state start
// afresh per test but carry over between the rows of a table inside one test.
class FrameFixture : public ::testing::Test {
protected:
    // The helpers hand out references into one container, so a change a model makes can be read
    // back through prefs() or history() in the same test.
    ServiceContainer& c() { return app.services(); }
    LayoutPrefsController& prefs() { return c().get<LayoutPrefsController>(); }
    AppRouter& router() { return c().get<AppRouter>(); }
    NavigationHistory& history() { return c().get<NavigationHistory>(); }

    // The history records a location once the router's change has been posted.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    // Settles before returning, so the next line of a test can already rely on the history and on
    // whatever follows the location.
    void go(const QString& location) {
        router().go(location);
        settle();
    }

    void bind(WideShellModel& model) {
        model.bind({prefs(), c().get<ui::TabletPanelOpen>(), c().get<ui::RightPanelAutoHidden>(),
                    c().get<ui::CurrentLocation>(), c().get<ui::WindowFullscreen>(), router()});
    }

    // Owns every service the helpers above return, so it has to outlive the models and filters
    // bound to them. Members of derived fixtures are destroyed before it.
    test::AppServices app;
};

// -- The wide layout -----------------------------------------------------------------

using WideLayout = FrameFixture;

// Each row sets the same stored widths and open panels, then varies class, location and listening
// mode. Listening mode hides both columns' controls, both forms of the panel and the player bar in
// every row that sets it, whatever the class or location.
TEST_F(WideLayout, ByWindowClassLocationAndListeningMode) {
    const struct {
        int screen;
        const char* location;
        bool listening;
        bool collapsed, toggle, handles, docked, overlay, playerBar;
    } cases[] = {
        // screen    location               L      coll   toggle handles docked overlay bar
        {kDesktop, "/lum", false, false, true, true, true, false, true},
        {kDesktop, "/lum", true, true, false, false, false, false, false},
        {kDesktop, "/settings/audio/eq", false, false, true, true, false, true, true},
        {kDesktop, "/settings/audio/eq", true, true, false, false, false, false, false},
        {kTablet, "/lum", false, true, false, false, false, true, true},
        {kTablet, "/lum", true, true, false, false, false, false, false},
        {kTablet, "/settings/audio/eq", false, true, false, false, false, true, true},
        {kTablet, "/settings/audio/eq", true, true, false, false, false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "class " << k.screen << " at " << k.location
                                        << (k.listening ? " listening" : ""));
        // Clears what the previous row left behind, since the preferences last for the whole test.
        ASSERT_TRUE(prefs().setListeningMode(false).ok());
        go(QString::fromLatin1(k.location));
        // The panel at its widest, the floating one open, in a narrow row.
        ASSERT_TRUE(prefs().setRightPanelOpen(true).ok());
        ASSERT_TRUE(prefs().setRightPanelWidth(420).ok());
        c().get<ui::TabletPanelOpen>().set(true);
        // Comes after go() on purpose: a change of location ends listening mode, so setting it
        // earlier could be undone before the model is read.
        ASSERT_TRUE(prefs().setListeningMode(k.listening).ok());

        // A new model per row takes its state from the services at bind time, so nothing from an
        // earlier row's drag or layout can leak in.
        WideShellModel model;
        bind(model);
        model.setScreenSize(k.screen);
        // 400 is narrow enough for the row limit to win: 0.85 * 400 = 340, which is less than the
        // stored 420. The docked width checked below ignores that limit and stays 420.
        model.setAvailableWidth(400);
        EXPECT_EQ(model.listeningMode(), k.listening);
        EXPECT_EQ(model.sidebarCollapsed(), k.collapsed);
        // 300 is the default sidebar width, which no row changes; collapsing replaces the shown
        // width and leaves the stored one alone.
        EXPECT_EQ(model.sidebarShownWidth(), k.collapsed ? kCollapsedSidebarWidth : 300.0);
        EXPECT_EQ(model.collapseToggle(), k.toggle);
        EXPECT_EQ(model.sidebarHandle(), k.handles);
        EXPECT_EQ(model.dockedPanel(), k.docked);
        EXPECT_EQ(model.overlayPanel(), k.overlay);
        EXPECT_EQ(model.playerBar(), k.playerBar);
        EXPECT_EQ(model.panelWidth(), 420.0);
        EXPECT_EQ(model.overlayPanelWidth(), 340.0);  // 85 % of the row, below W
        // A drag handle takes the place of the gap, so the content adds its own gap only on a side
        // without one. The end side follows the docked panel in the same way.
        EXPECT_EQ(model.contentStart(), k.handles ? 0.0 : kShellGap);
        EXPECT_EQ(model.contentEnd(), k.docked ? 0.0 : kShellGap);
    }
}

// The match is on the whole first path segment: a subpath or a query may follow it, but a longer
// word such as /settingsx, the same word deeper in the path, or an empty location does not count.
TEST_F(WideLayout, TheMiniPlayerLeavesOnlyTheSettingsTab) {
    const struct {
        const char* location;
        bool settings;
    } cases[] = {
        {"/lum", false},
        {"/settings", true},
        {"/settings/audio/eq", true},
        {"/settings?x=1", true},
        {"/settingsx", false},
        {"/library/settings", false},
        {"", false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(isSettingsLocation(QString::fromLatin1(k.location)), k.settings) << k.location;
}

// A drag keeps the raw running width apart from the shown one. The shown width is held to 280 to
// 420, the collapse is decided on the raw value (200 collapses, 232 does not), and the preferences
// change on release.
TEST_F(WideLayout, SidebarDragsShowUnclampedValuesAndStoreOnRelease) {
    WideShellModel model;
    bind(model);
    model.setScreenSize(kDesktop);
    ASSERT_EQ(model.sidebarWidth(), 300.0);

    // Each call passes a movement since the last call, not a total, so the two steps of -50 add up
    // to 200.
    model.sidebarDrag(-50);  // 250: wide enough, shown at the least width
    EXPECT_FALSE(model.sidebarCollapsed());
    EXPECT_EQ(model.sidebarShownWidth(), 280.0);
    model.sidebarDrag(-50);  // 200: collapses while dragged
    EXPECT_TRUE(model.sidebarCollapsed());
    EXPECT_EQ(model.sidebarShownWidth(), kCollapsedSidebarWidth);
    model.sidebarDragEnd();  // released at 200: collapsed, the width kept
    EXPECT_TRUE(prefs().value().sidebarCollapsed);
    EXPECT_EQ(prefs().value().sidebarWidth, 300.0);
    EXPECT_TRUE(model.sidebarCollapsed());

    // A new drag starts from the width on screen, the collapsed 72, and not from the stored 300,
    // which would have given 460.
    model.sidebarDrag(160);  // from collapsed: 72 + 160 = 232 expands
    EXPECT_FALSE(model.sidebarCollapsed());
    EXPECT_EQ(model.sidebarShownWidth(), 280.0);
    model.sidebarDrag(268);  // 500, shown at the widest
    EXPECT_EQ(model.sidebarShownWidth(), 420.0);
    model.sidebarDragEnd();
    EXPECT_FALSE(prefs().value().sidebarCollapsed);
    EXPECT_EQ(prefs().value().sidebarWidth, 420.0);  // 500 stored within the range

    // Right to left the movement is mirrored.
    model.setRightToLeft(true);
    // 420 - 60 = 360 also shows that the drag starts from the stored width. Had the raw 500 of the
    // last drag been kept, 440 would remain and 420 would be shown.
    model.sidebarDrag(60);
    EXPECT_EQ(model.sidebarShownWidth(), 360.0);
    model.sidebarDragEnd();
    EXPECT_EQ(prefs().value().sidebarWidth, 360.0);
}

// The panel is dragged by its start edge, so a negative movement widens it. It shares the raw
// running width idea with the sidebar, but has no collapse.
TEST_F(WideLayout, PanelDragGoesBeyondTheWidestAndBack) {
    WideShellModel model;
    bind(model);
    model.setScreenSize(kDesktop);
    ASSERT_EQ(model.panelWidth(), 320.0);
    model.panelDrag(-150);  // toward the start: 470, shown at 420
    EXPECT_EQ(model.panelWidth(), 420.0);
    // 470 - 80 = 390. Adding to the shown 420 instead would give 340, and the edge would no longer
    // sit under the pointer.
    model.panelDrag(80);  // 390: back inside without first returning to 420's worth
    EXPECT_EQ(model.panelWidth(), 390.0);
    EXPECT_EQ(prefs().value().rightPanelWidth, 320.0);  // nothing stored during the drag
    model.panelDragEnd();
    EXPECT_EQ(prefs().value().rightPanelWidth, 390.0);
    // 390 - 300 = 90, held at the least width of 280 both on screen and when stored.
    model.panelDrag(300);
    EXPECT_EQ(model.panelWidth(), 280.0);
    model.panelDragEnd();
    EXPECT_EQ(prefs().value().rightPanelWidth, 280.0);
}

// Tests the layout function alone, with no model or services. Right to left, a column lands at row
// - x - width: the sidebar at 8 with width 300 in a row of 1280 moves to 1280 - 8 - 300 = 972.
// Positions are given even for a handle or panel that the layout does not show.
TEST(WideLayoutColumns, StandMirroredRightToLeft) {
    const struct {
        ui::ScreenSize screen;
        bool autoHidden, rightToLeft;
        double row;
        double sidebarX, sidebarHandleX, contentX, contentWidth, panelHandleX, panelX;
        double overlayX, overlayHiddenX;
    } cases[] = {
        // Sidebar 300 | handle | content | handle | panel 320.
        {ui::ScreenSize::desktop, false, false, 1280, 8, 308, 316, 628, 944, 952, 952, 1280},
        {ui::ScreenSize::desktop, false, true, 1280, 972, 964, 336, 628, 328, 8, 8, -320},
        // No docked panel: the content runs to the end gap.
        {ui::ScreenSize::desktop, true, false, 1280, 8, 308, 316, 956, 944, 952, 952, 1280},
        {ui::ScreenSize::desktop, true, true, 1280, 972, 964, 8, 956, 328, 8, 8, -320},
        // Collapsed sidebar, no handles, the panel floating.
        {ui::ScreenSize::tablet, false, false, 800, 8, 80, 88, 704, 464, 472, 472, 800},
        {ui::ScreenSize::tablet, false, true, 800, 720, 712, 8, 704, 328, 8, 8, -320},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << (k.screen == ui::ScreenSize::desktop ? "desktop" : "tablet")
                     << (k.autoHidden ? " hiding the panel" : "")
                     << (k.rightToLeft ? " right to left" : ""));
        // Whatever is not set here keeps its default, which gives the sidebar of 300 and the panel
        // of 320 used in the table.
        WideShellInputs in;
        in.screen = k.screen;
        in.autoHidden = k.autoHidden;
        in.tabletPanelOpen = true;
        in.rightToLeft = k.rightToLeft;
        in.availableWidth = k.row;
        const WideShellLayout out = layoutWideShell(in);
        EXPECT_EQ(out.sidebarX, k.sidebarX);
        EXPECT_EQ(out.sidebarHandleX, k.sidebarHandleX);
        EXPECT_EQ(out.contentX, k.contentX);
        // On desktop with the docked panel, 1280 - 316 - 336 = 628, where 336 is handle 8, panel
        // 320 and end gap 8. With the panel hidden only the end gap remains: 1280 - 316 - 8 = 956.
        EXPECT_EQ(out.contentWidth, k.contentWidth);
        EXPECT_EQ(out.panelHandleX, k.panelHandleX);
        EXPECT_EQ(out.panelX, k.panelX);
        EXPECT_EQ(out.overlayPanelX, k.overlayX);
        // The hidden position is just outside the row on the panel's own side: x equal to the row
        // width left to right, or minus the panel's width, -320, right to left.
        EXPECT_EQ(out.overlayPanelHiddenX, k.overlayHiddenX);
    }
}

TEST_F(WideLayout, AChangeOfDirectionMovesTheColumns) {
    WideShellModel model;
    bind(model);
    model.setScreenSize(kDesktop);
    model.setAvailableWidth(1280);
    ASSERT_EQ(model.sidebarX(), kShellGap);
    // The spy is attached after the setup calls, so the count covers the change of direction
    // alone: one signal for all the columns together.
    QSignalSpy relaid(&model, &WideShellModel::layoutChanged);
    model.setRightToLeft(true);
    EXPECT_EQ(relaid.count(), 1);
    EXPECT_EQ(model.sidebarX(), 1280 - kShellGap - 300);
    EXPECT_EQ(model.panelX(), kShellGap);
    model.setRightToLeft(false);
    EXPECT_EQ(model.sidebarX(), kShellGap);
}

// closePanel() acts on the panel that is showing: the docked one is closed in the stored
// preference, the floating one in the tablet state. Each step checks that the other value is left
// alone.
TEST_F(WideLayout, ClosingThePanelOnDesktopTabletAndAHidingLocation) {
    WideShellModel model;
    bind(model);
    auto& tabletOpen = c().get<ui::TabletPanelOpen>();

    model.setScreenSize(kDesktop);
    go(QStringLiteral("/lum"));
    tabletOpen.set(true);
    model.closePanel();
    EXPECT_FALSE(prefs().value().rightPanelOpen);
    EXPECT_TRUE(tabletOpen.value());

    ASSERT_TRUE(prefs().setRightPanelOpen(true).ok());
    go(QStringLiteral("/settings"));
    // The floating panel is open here because the first step left the tablet state true; without
    // that, closePanel() would have nothing floating to close.
    ASSERT_TRUE(model.overlayPanel());
    model.closePanel();
    EXPECT_FALSE(tabletOpen.value());
    EXPECT_TRUE(prefs().value().rightPanelOpen);

    go(QStringLiteral("/lum"));
    model.setScreenSize(kTablet);
    tabletOpen.set(true);
    model.closePanel();
    EXPECT_FALSE(tabletOpen.value());
    EXPECT_TRUE(prefs().value().rightPanelOpen);
}

// The steps build on each other: each select() depends on the pages the earlier ones left in the
// tabs. settle() follows each navigation so that the location has been recorded before the next.
TEST_F(WideLayout, TabsAndListeningMode) {
    WideShellModel model;
    bind(model);
    model.setScreenSize(kDesktop);
    auto& r = router();
    const int search = static_cast<int>(AppTab::search);
    const int library = static_cast<int>(AppTab::library);
    const int settingsTab = static_cast<int>(AppTab::settings);

    // The first visit of the fourth tab shows its first location.
    model.select(settingsTab);
    settle();
    EXPECT_EQ(r.location(), QStringLiteral("/lum"));

    // Another tab keeps its pages; the current one again returns to its root.
    model.select(library);
    settle();
    // Gives the library tab a deeper page, so that returning to it can be told apart from opening
    // it at its root.
    go(QStringLiteral("/library/artist/ar_1"));
    model.select(search);
    settle();
    model.select(library);
    settle();
    EXPECT_EQ(r.location(), QStringLiteral("/library/artist/ar_1"));
    model.select(library);
    settle();
    EXPECT_EQ(r.location(), QStringLiteral("/library"));

    // The settings tab always opens at its first location.
    go(QStringLiteral("/settings/audio/eq"));
    model.select(search);
    settle();
    model.select(settingsTab);
    settle();
    EXPECT_EQ(r.location(), QStringLiteral("/lum"));

    // A destination leaves listening mode first; so does any change of location.
    ASSERT_TRUE(prefs().setListeningMode(true).ok());
    // Covers leaving listening mode through a tab, whereas the go() further down reaches the
    // router without the model's select().
    model.select(library);
    settle();
    EXPECT_FALSE(prefs().value().listeningMode);
    ASSERT_TRUE(prefs().setListeningMode(true).ok());
    go(QStringLiteral("/search"));
    EXPECT_FALSE(prefs().value().listeningMode);
    EXPECT_FALSE(model.listeningMode());
}

// -- Keys ------------------------------------------------------------------------------

class ShellKeysFixture : public FrameFixture {
protected:
    // The order of the two visits matters: the tests start at /lum with /library one step back, so
    // Alt+Left has somewhere to go.
    ShellKeysFixture() {
        keys.bind(c().get<KeyFilter>(), history());
        keys.setWide(true);
        go(QStringLiteral("/library"));
        go(QStringLiteral("/lum"));
    }

    // Sent as the application sends it to a window, so it passes the real filter.
    void press(int key, Qt::KeyboardModifiers mods, bool autoRepeat = false) {
        // The text is left empty because the keys are matched by key code and modifiers;
        // autoRepeat marks the event as one from a held key.
        QKeyEvent event(QEvent::KeyPress, key, mods, QString(), autoRepeat);
        // sendEvent() delivers before it returns, so a handler's own effects can be checked
        // straight after press(). A navigation still needs settle().
        QCoreApplication::sendEvent(&target, &event);
    }
    void release(int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(&target, &event);
    }

    QWindow target;
    ShellKeys keys;
};

TEST_F(ShellKeysFixture, SearchFocusAndHistoryKeys) {
    QSignalSpy focus(&keys, &ShellKeys::searchFocusRequested);
    // Search focus accepts Ctrl or Meta, with Shift allowed and Alt refused; history keys need Alt
    // and no other modifier. The rows run in order on one history, so the last row's Right works
    // because Alt+Left moved back two rows earlier.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int focus;
        const char* location;
    } cases[] = {
        {Qt::Key_K, Qt::ControlModifier, 1, "/lum"},
        {Qt::Key_K, Qt::MetaModifier, 1, "/lum"},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, 1, "/lum"},
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, 0, "/lum"},
        {Qt::Key_K, Qt::NoModifier, 0, "/lum"},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, 0, "/lum"},
        {Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier, 0, "/lum"},
        {Qt::Key_Left, Qt::NoModifier, 0, "/lum"},
        {Qt::Key_Left, Qt::AltModifier, 0, "/library"},
        {Qt::Key_Right, Qt::AltModifier | Qt::MetaModifier, 0, "/library"},
        {Qt::Key_Right, Qt::AltModifier, 0, "/lum"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "key " << k.key << " mods " << k.mods.toInt());
        // Resets the count, so each row is judged by its own key press.
        focus.clear();
        press(k.key, k.mods);
        release(k.key, k.mods);
        settle();
        EXPECT_EQ(focus.count(), k.focus);
        EXPECT_EQ(history().currentText(), QString::fromLatin1(k.location));
    }
}

TEST_F(ShellKeysFixture, HeldAltLeftMovesOnceAndANarrowWindowIgnoresEverything) {
    // Puts two locations behind the current one. One step back gives /lum, while a repeat that
    // also moved would go on to /library.
    go(QStringLiteral("/search"));
    press(Qt::Key_Left, Qt::AltModifier);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Left, Qt::AltModifier, /*autoRepeat=*/true);
    release(Qt::Key_Left, Qt::AltModifier);
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/lum"));

    // /library is still behind /lum, so the Alt+Left below could move if the narrow window did not
    // ignore it.
    keys.setWide(false);
    QSignalSpy focus(&keys, &ShellKeys::searchFocusRequested);
    press(Qt::Key_Left, Qt::AltModifier);
    press(Qt::Key_K, Qt::ControlModifier);
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/lum"));
    EXPECT_EQ(focus.count(), 0);
}

TEST_F(ShellKeysFixture, HandlersRunInOrderAndTheFirstConsumerEndsTheEvent) {
    KeyFilter& filter = c().get<KeyFilter>();
    int later = 0;
    // Added after the fixture bound the shell's keys, so it runs second. Returning false lets the
    // event go on; the registration keeps the handler in place until it is reset, and it captures
    // a local by reference, so it must not outlive this test.
    KeyFilter::Registration after = filter.add([&](const QKeyEvent&) {
        ++later;
        return false;
    });
    press(Qt::Key_K, Qt::ControlModifier);  // the shell consumes it
    EXPECT_EQ(later, 0);
    // The shell has no use for Space, so the event reaches the later handler.
    press(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(later, 1);
    after.reset();
    press(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(later, 1);
}

// -- The global search field -------------------------------------------------------------

class SearchFixture : public FrameFixture {
protected:
    // Starts away from the search and before binding, so a test can tell whether the field itself
    // caused a navigation.
    SearchFixture() {
        go(QStringLiteral("/library"));
        model.bind(router(), history(), clock);
    }

    // Time moves when a test advances it, which makes the 199 ms and 200 ms checks exact. Declared
    // before the model, it is also destroyed after it.
    player::test::ManualClock clock;
    TopSearchModel model;
};

// Every edit restarts the 200 ms wait. The second edit comes at 150 ms, so at 349 ms nothing has
// moved yet, though a wait counted from the first edit would have ended at 200; the navigation
// comes at 350.
TEST_F(SearchFixture, TypingWithinTheDebounceNavigatesOnce) {
    QSignalSpy moves(&history(), &NavigationHistory::changed);
    model.edited(QStringLiteral("m"));
    clock.advance(150ms);
    settle();
    model.edited(QStringLiteral("mư"));
    clock.advance(199ms);
    settle();
    EXPECT_EQ(moves.count(), 0);
    clock.advance(1ms);
    settle();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(searchQueryOf(history().currentText()), QStringLiteral("mư"));

    // Trailing blanks change nothing.
    model.edited(QStringLiteral("mư  "));
    clock.advance(200ms);
    settle();
    EXPECT_EQ(moves.count(), 1);

    // Submitting goes at once.
    model.edited(QStringLiteral("mưa"));
    // The clock is not advanced here, so the move comes from submitting. It also ends the pending
    // wait, which would otherwise navigate a second time.
    model.submitted();
    settle();
    EXPECT_EQ(searchQueryOf(history().currentText()), QStringLiteral("mưa"));
    EXPECT_FALSE(model.debouncing());
}

TEST_F(SearchFixture, ClearingAndFollowingTheHistory) {
    // Clearing elsewhere stays on the page.
    QSignalSpy focus(&model, &TopSearchModel::focusRequested);
    model.edited(QStringLiteral("x"));
    model.clearRequested();
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/library"));
    EXPECT_FALSE(model.hasText());
    EXPECT_EQ(focus.count(), 1);
    // Well past the 200 ms wait: the pending edit "x" was dropped by clearing and must not
    // navigate late.
    clock.advance(1s);
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/library"));

    // On a search, clearing goes to the empty search.
    model.edited(QStringLiteral("sông"));
    model.submitted();
    settle();
    model.clearRequested();
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/search"));

    // Leaving the search keeps the field; Back to an earlier search fills it.
    model.edited(QStringLiteral("a"));
    model.submitted();
    settle();
    go(QStringLiteral("/library"));
    EXPECT_EQ(model.text(), QStringLiteral("a"));
    go(QStringLiteral("/search?q=h%E1%BB%93ng"));  // a link fills it too
    EXPECT_EQ(model.text(), QStringLiteral("hồng"));
    // Attached after the link has filled the field, so it counts just what the two steps back do.
    QSignalSpy replaced(&model, &TopSearchModel::replaceText);
    // The first step back lands on /library and leaves the text as it was; the second reaches the
    // search for "a" and replaces it, hence one signal for two steps.
    history().back();
    settle();
    history().back();
    settle();
    EXPECT_EQ(history().currentText(), QStringLiteral("/search?q=a"));
    EXPECT_EQ(model.text(), QStringLiteral("a"));
    // Stops the test on a wrong count, because the next line reads the first recorded signal.
    ASSERT_EQ(replaced.count(), 1);
    EXPECT_EQ(replaced.at(0).at(0).toString(), QStringLiteral("a"));
}

}  // namespace
}  // namespace lumora::shell
