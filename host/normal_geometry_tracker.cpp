#include "normal_geometry_tracker.h"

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
    // A window manager may announce the maximised size before the maximised state;
    // that size was never the normal one.
    if (window_ && state != Qt::WindowNoState && current_ == window_->geometry())
        current_ = previous_;
}

}  // namespace lumora::host
