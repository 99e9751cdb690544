/*
 * Turns left-button mouse events into a press, move and release sequence that pulls the page down,
 * whether they arrive through the child filter or directly at the item. A press only arms
 * tracking; movement past the slop starts the drag, and its steps go through PageDrag to the
 * route. Both event paths share the same tracking flag, last position and samples, so they feed
 * the same three helpers. A release ends the drag with the measured speed, a lost grab with none,
 * and closeRequested goes out only when PageDrag answers that the page must close itself.
 */
#include "features/full_player/close_drag_area.h"

#include <QMouseEvent>

#include <cmath>

namespace lumora::full_player {

namespace {

// The release velocity is measured over the last moments of the drag.
constexpr qint64 kVelocityWindowMs = 100;

}  // namespace

CloseDragArea::CloseDragArea(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag childMouseEventFilter is not called, and presses that land on children
    // would go unseen.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void CloseDragArea::setRoute(FullPlayerRoute* route) {
    if (route == route_)
        return;
    route_ = route;
    emit routeChanged();
}

void CloseDragArea::setScrollView(QQuickItem* view) {
    if (view == scrollView_)
        return;
    scrollView_ = view;
    emit scrollViewChanged();
}

void CloseDragArea::setProgressBar(QQuickItem* bar) {
    if (bar == progressBar_)
        return;
    progressBar_ = bar;
    emit progressBarChanged();
}

void CloseDragArea::setPageHeight(double height) {
    if (height == pageHeight_)
        return;
    pageHeight_ = height;
    emit pageHeightChanged();
}

bool CloseDragArea::canStartClose(QPointF scenePos) const {
    if (scrollView_) {
        // A Flickable's origin can move away from 0, so contentY alone is not the scroll distance:
        // contentY -200 with originY -200 counts as 0 scrolled.
        const double scrolled =
            scrollView_->property("contentY").toDouble() - scrollView_->property("originY").toDouble();
        if (scrolled > kMaxScroll)
            return false;
    }
    // The bar's top edge is the lower limit for a press, so without a bar that is on screen and
    // has a height no close may start.
    if (!progressBar_ || !progressBar_->window() || !progressBar_->isVisible() ||
        progressBar_->height() <= 0)
        return false;
    return scenePos.y() < progressBar_->mapToScene(QPointF(0, 0)).y();
}

bool CloseDragArea::childMouseEventFilter(QQuickItem* item, QEvent* event) {
    Q_UNUSED(item)
    if (!isEnabled() || !isVisible())
        return false;
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const qint64 ms = qint64(mouse->timestamp());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The child takes the press; the area only watches it.
        if (mouse->button() == Qt::LeftButton)
            press(mouse->scenePosition(), ms);
        return false;
    case QEvent::MouseMove:
        if (move(mouse->scenePosition(), ms)) {
            // The grab takes the gesture from the child, so later moves arrive at mouseMoveEvent;
            // keeping it stops the Flickable from stealing it back.
            grabMouse();
            setKeepMouseGrab(true);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // True only after a drag, so the release of a plain tap still reaches the child.
        return release(mouse->scenePosition(), ms);
    default:
        return false;
    }
}

void CloseDragArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && press(event->scenePosition(), qint64(event->timestamp())))
        event->accept();
    else
        event->ignore();
}

void CloseDragArea::mouseMoveEvent(QMouseEvent* event) {
    if (move(event->scenePosition(), qint64(event->timestamp()))) {
        setKeepMouseGrab(true);
        event->accept();
    } else {
        event->ignore();
    }
}

void CloseDragArea::mouseReleaseEvent(QMouseEvent* event) {
    release(event->scenePosition(), qint64(event->timestamp()));
    event->accept();
}

void CloseDragArea::mouseUngrabEvent() {
    // Taken away mid-drag: let go without a fling.
    if (dragging_)
        endDrag(0.0);
    tracking_ = false;
}

bool CloseDragArea::press(QPointF scenePos, qint64 ms) {
    tracking_ = canStartClose(scenePos);
    // A drag still open at a new press never saw its release, so it ends here without speed.
    if (dragging_)
        endDrag(0.0);
    down_ = scenePos;
    lastY_ = scenePos.y();
    samples_.clear();
    samples_.push_back({ms, scenePos.y()});
    return tracking_;
}

bool CloseDragArea::move(QPointF scenePos, qint64 ms) {
    if (dragging_) {
        const double dy = scenePos.y() - lastY_;
        lastY_ = scenePos.y();
        samples_.push_back({ms, scenePos.y()});
        // Keeps at least two samples, since a speed needs both ends. With samples at 0, 60 and 120
        // ms, the first is dropped at 120 and the span becomes 60 ms.
        while (samples_.size() > 2 && ms - samples_.front().ms > kVelocityWindowMs)
            samples_.pop_front();
        if (route_)
            drag_.update(*route_, dy, pageHeight_);
        return true;
    }
    if (!tracking_)
        return false;
    const double dy = scenePos.y() - down_.y();
    if (dy < -kUpwardGiveUp) {
        // Up first: the scroll view has this touch.
        tracking_ = false;
        return false;
    }
    // From 4 px up to 9 px down the gesture stays undecided and tracking goes on.
    if (std::abs(dy) <= kSlop)
        return false;
    // Has to come before the update, because it asks the route whether it takes the drag. A first
    // step of 12 px then moves the page by 3.
    startDrag(scenePos.y(), ms);
    // What went past the slop moves the page at once.
    if (route_)
        drag_.update(*route_, dy - kSlop, pageHeight_);
    return true;
}

bool CloseDragArea::release(QPointF scenePos, qint64 ms) {
    tracking_ = false;
    if (!dragging_)
        return false;
    // Older samples are not trimmed here, so a pause before letting go lowers the speed: 50 px in
    // 50 ms and then 450 ms of rest gives 100 px/s.
    samples_.push_back({ms, scenePos.y()});
    endDrag(releaseVelocity());
    // The drag must have ended by now, or mouseUngrabEvent would end it at speed 0 and the fling
    // would be lost.
    ungrabMouse();
    return true;
}

void CloseDragArea::startDrag(double y, qint64 ms) {
    tracking_ = false;
    lastY_ = y;
    // The samples start afresh, so movement inside the slop does not count towards the release
    // speed.
    samples_.clear();
    samples_.push_back({ms, y});
    setDragging(true);
    if (route_)
        drag_.start(*route_);
}

void CloseDragArea::endDrag(double velocityY) {
    setDragging(false);
    setKeepMouseGrab(false);
    if (route_ && drag_.end(*route_, velocityY, pageHeight_))
        emit closeRequested();
}

double CloseDragArea::releaseVelocity() const {
    if (samples_.size() < 2)
        return 0.0;
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const qint64 span = last.ms - first.ms;
    if (span <= 0)
        return 0.0;
    // Pixels per second, positive downwards: 30 px in 40 ms gives 750.
    return (last.y - first.y) * 1000.0 / double(span);
}

void CloseDragArea::setDragging(bool dragging) {
    if (dragging == dragging_)
        return;
    dragging_ = dragging;
    emit draggingChanged();
}

}  // namespace lumora::full_player
