#pragma once

#include "core/app_lifecycle.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace lumora::shell {

// Reads the application's lifecycle off the main window and the application: resumed
// while the window is shown and not minimised, inactive while shown without the focus,
// hidden while minimised or not shown, detached once the application quits. (Wayland
// never reports minimising, so there a minimised window still counts as shown.)
class WindowLifecycle final : public QObject {
    Q_OBJECT

public:
    WindowLifecycle(QWindow& window, AppLifecycle& lifecycle, QObject* parent = nullptr);

    // The state for a window visibility and an application state.
    static AppLifecycleState stateFor(QWindow::Visibility visibility,
                                      Qt::ApplicationState application) noexcept;

    // Reports detached; nothing is reported after it.
    void detach();

private:
    void update();

    QPointer<QWindow> window_;
    AppLifecycle& lifecycle_;
    bool shown_ = false;
    bool detached_ = false;
};

}  // namespace lumora::shell
