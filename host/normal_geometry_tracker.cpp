#include "normal_geometry_tracker.h"

#include "window_geometry.h"

#include <QScreen>

namespace lumora::host {

NormalGeometryTracker::NormalGeometryTracker(QWindow& window, const QRect& initial, QObject* parent)
    : QObject(parent), window_(&window), current_(initial), previous_(initial) {
    for (auto signal :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&window, signal, this, &NormalGeometryTracker::onGeometryChanged);
    connect(&window, &QWindow::windowStateChanged, this, &NormalGeometryTracker::onStateChanged);
}

void NormalGeometryTracker::onGeometryChanged() {
    if (!window_ || window_->windowStates() != Qt::WindowNoState)
        return;
    const QRect geometry = window_->geometry();
    if (geometry == current_ || geometry.isEmpty())
        return;
    previous_ = current_;
    current_ = geometry;
}

void NormalGeometryTracker::onStateChanged(Qt::WindowState state) {
    if (!window_ || (state != Qt::WindowMaximized && state != Qt::WindowFullScreen))
        return;
    // A window manager, or the platform, may announce the maximised or full-screen size
    // just before the state, while the window still counted as normal: a size filling the
    // screen that never was the normal one. When the state comes first the geometry is
    // still the normal one, and so is a minimised window's: both stay.
    const QScreen* screen = window_->screen();
    if (!screen || current_ != window_->geometry())
        return;
    const QRect area =
        state == Qt::WindowFullScreen ? screen->geometry() : screen->availableGeometry();
    if (fillsArea(current_, window_->frameMargins(), area))
        current_ = previous_;
}

}  // namespace lumora::host
