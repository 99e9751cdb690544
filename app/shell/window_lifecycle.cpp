/*
 * Feeds the application's lifecycle state from two sources, the window's visibility and the
 * application's state. Each change of either recomputes the state from both current values, until
 * quitting fixes it at detached.
 */
#include "shell/window_lifecycle.h"

#include <QGuiApplication>

namespace lumora::shell {

WindowLifecycle::WindowLifecycle(QWindow& window, AppLifecycle& lifecycle, QObject* parent)
    : QObject(parent), window_(&window), lifecycle_(lifecycle) {
    connect(&window, &QWindow::visibilityChanged, this, [this] { update(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] { detach(); });
    // The window may already be visible, in which case no signal would report it.
    update();
}

AppLifecycleState WindowLifecycle::stateFor(QWindow::Visibility visibility,
                                            Qt::ApplicationState application) noexcept {
    // The window wins over the application: a minimised window is hidden even while the
    // application counts as active.
    if (visibility == QWindow::Hidden || visibility == QWindow::Minimized)
        return AppLifecycleState::Hidden;
    switch (application) {
        case Qt::ApplicationSuspended:
            return AppLifecycleState::Paused;
        case Qt::ApplicationHidden:
            return AppLifecycleState::Hidden;
        case Qt::ApplicationInactive:
            return AppLifecycleState::Inactive;
        case Qt::ApplicationActive:
            break;
    }
    return AppLifecycleState::Resumed;
}

void WindowLifecycle::detach() {
    if (detached_)
        return;
    // Set before reporting, and never cleared, so visibility changes during shutdown cannot
    // replace the detached state.
    detached_ = true;
    lifecycle_.set(AppLifecycleState::Detached);
}

void WindowLifecycle::update() {
    if (detached_ || !window_)
        return;
    // The window is made hidden and shown by the host once sized; until then it has
    // not been anywhere the user could leave.
    if (!shown_ && window_->visibility() == QWindow::Hidden)
        return;
    // From here on a hidden window is reported as hidden.
    shown_ = true;
    lifecycle_.set(stateFor(window_->visibility(), QGuiApplication::applicationState()));
}

}  // namespace lumora::shell
