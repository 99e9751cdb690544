/*
 * Checks how a window's visibility and the application's state combine into one lifecycle state,
 * and how that state decides whether the program counts as visible. The mapping is tested first as
 * a plain table through stateFor. A real QWindow then drives an AppLifecycle through
 * WindowLifecycle until detach, and the last test sets states by hand and counts the
 * visibleChanged signals.
 */
#include "core/app_lifecycle.h"
#include "shell/window_lifecycle.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace lumora {
namespace {

struct LifecycleCase {
    QWindow::Visibility visibility;
    Qt::ApplicationState application;
    AppLifecycleState expected;
};

TEST(WindowLifecycle, ReadsTheStateOffTheWindowAndTheApplication) {
    // Neither input decides alone: a minimised window is Hidden even while the application is
    // active, and a windowed one is Hidden or Paused when the application is hidden or suspended.
    const LifecycleCase cases[] = {
        {QWindow::Windowed, Qt::ApplicationActive, AppLifecycleState::Resumed},
        {QWindow::Maximized, Qt::ApplicationActive, AppLifecycleState::Resumed},
        {QWindow::FullScreen, Qt::ApplicationActive, AppLifecycleState::Resumed},
        // Another window has the focus: still seen.
        {QWindow::Windowed, Qt::ApplicationInactive, AppLifecycleState::Inactive},
        {QWindow::Minimized, Qt::ApplicationInactive, AppLifecycleState::Hidden},
        {QWindow::Minimized, Qt::ApplicationActive, AppLifecycleState::Hidden},
        {QWindow::Hidden, Qt::ApplicationActive, AppLifecycleState::Hidden},
        {QWindow::Windowed, Qt::ApplicationHidden, AppLifecycleState::Hidden},
        {QWindow::Windowed, Qt::ApplicationSuspended, AppLifecycleState::Paused},
    };
    for (const LifecycleCase& c : cases) {
        EXPECT_EQ(shell::WindowLifecycle::stateFor(c.visibility, c.application), c.expected)
            << "visibility " << c.visibility << ", application " << c.application;
    }
}

TEST(WindowLifecycle, AWindowNotYetShownLeavesTheStateAloneThenDetachEndsIt) {
    AppLifecycle lifecycle;
    QWindow window;
    shell::WindowLifecycle source(window, lifecycle);
    // A window never shown has the visibility QWindow::Hidden, which the table above maps to
    // Hidden, so the source must not apply the mapping on construction.
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::Resumed);
    window.show();
    window.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lifecycle.state() == AppLifecycleState::Hidden; }))
        << "offscreen windows report minimising";
    source.detach();
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::Detached);
    // Events are run after the restore so that a source still listening would get its chance to
    // overwrite Detached.
    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::Detached);
}

TEST(AppLifecycle, IsVisibleWhileResumedOrWithoutTheFocus) {
    AppLifecycle lifecycle;
    int changes = 0;
    QObject::connect(&lifecycle, &AppLifecycle::visibleChanged, [&] { ++changes; });
    lifecycle.set(AppLifecycleState::Inactive);
    EXPECT_TRUE(lifecycle.visible());
    EXPECT_EQ(changes, 0);
    lifecycle.set(AppLifecycleState::Hidden);
    EXPECT_FALSE(lifecycle.visible());
    lifecycle.set(AppLifecycleState::Paused);
    // Inactive still counts as visible and Paused is as invisible as Hidden, so of the three sets
    // only the one to Hidden has signalled.
    EXPECT_EQ(changes, 1);
    lifecycle.set(AppLifecycleState::Resumed);
    EXPECT_TRUE(lifecycle.visible());
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace lumora
