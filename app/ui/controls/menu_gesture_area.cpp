#include "ui/controls/menu_gesture_area.h"

#include "ui/controls/control_rules.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimerEvent>

namespace lumora::ui {

MenuGestureArea::MenuGestureArea(QQuickItem* parent) : QQuickItem(parent) {
    setFiltersChildMouseEvents(true);
    // The primary button too: a held press on a part that takes no press still counts.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void MenuGestureArea::keyPressEvent(QKeyEvent* event) {
    if (!isMenuKey(event->key(), event->modifiers())) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        emit menuRequested(mapToScene(QPointF(0, height())));
}

void MenuGestureArea::setLongPress(bool on) {
    if (on == longPress_)
        return;
    longPress_ = on;
    if (!on)
        hold_.stop();
    emit longPressChanged();
}

bool MenuGestureArea::follow(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            if (event.button() == Qt::RightButton) {
                hold_.stop();
                emit menuRequested(event.scenePosition());
                return true;
            }
            if (event.button() == Qt::LeftButton && longPress_) {
                held_ = false;
                pressAt_ = event.scenePosition();
                hold_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
            }
            return false;
        case QEvent::MouseMove:
            if (hold_.isActive() && (event.scenePosition() - pressAt_).manhattanLength() >
                                        QGuiApplication::styleHints()->startDragDistance())
                hold_.stop();
            return held_;
        case QEvent::MouseButtonRelease:
            hold_.stop();
            if (event.button() == Qt::LeftButton && held_) {
                held_ = false;
                return true;
            }
            return event.button() == Qt::RightButton;
        default:
            return false;
    }
}

bool MenuGestureArea::childMouseEventFilter(QQuickItem*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return follow(*static_cast<QMouseEvent*>(event));
        default:
            return false;
    }
}

void MenuGestureArea::mousePressEvent(QMouseEvent* event) {
    follow(*event);
    event->setAccepted(event->button() == Qt::RightButton || longPress_);
}

void MenuGestureArea::mouseMoveEvent(QMouseEvent* event) {
    follow(*event);
}

void MenuGestureArea::mouseReleaseEvent(QMouseEvent* event) {
    follow(*event);
}

void MenuGestureArea::mouseUngrabEvent() {
    hold_.stop();
}

void MenuGestureArea::timerEvent(QTimerEvent* event) {
    if (event->timerId() != hold_.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    hold_.stop();
    requestAfterHold();
}

void MenuGestureArea::requestAfterHold() {
    held_ = true;
    // What took the press lets go of it now, so that its release is no click.
    if (QQuickWindow* shown = window()) {
        QQuickItem* grabber = shown->mouseGrabberItem();
        if (grabber && grabber != this && isAncestorOf(grabber))
            grabber->ungrabMouse();
    }
    emit menuRequested(pressAt_);
}

}  // namespace lumora::ui
