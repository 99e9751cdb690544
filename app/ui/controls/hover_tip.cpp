#include "ui/controls/hover_tip.h"

#include "core/service_container.h"
#include "ui/context/app_context.h"
#include "ui/context/current_location.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTouchEvent>

#include <algorithm>
#include <vector>

namespace lumora::ui {

namespace {

// The tips the pointer rests on: the few a press or a held button concerns.
std::vector<HoverTip*>& hoveredTips() {
    static std::vector<HoverTip*> tips;
    return tips;
}

std::vector<QPointer<HoverTip>> hoveredCopy() {
    return {hoveredTips().begin(), hoveredTips().end()};
}

bool buttonHeld = false;

// The ToolTip attached to item, if its QML ever used one.
QObject* attachedToolTip(QObject* item) {
    static const QMetaObject* toolTipType = nullptr;
    if (!toolTipType) {
        // Known once the controls' QML module is loaded.
        toolTipType = QMetaType::fromName("QQuickToolTip*").metaObject();
        if (!toolTipType)
            return nullptr;
    }
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, toolTipType),
                                       false);
}

// Sees the presses and releases the application's windows get, before any item does: a
// press on one control ends the tip of another whose hover went stale, and an item that
// takes the press for itself (a drag) does not hide it from here.
class PointerWatch final : public QObject {
public:
    using QObject::QObject;

    static void install() {
        static QPointer<PointerWatch> watch;
        QCoreApplication* app = QCoreApplication::instance();
        if (watch || !app)
            return;
        watch = new PointerWatch(app);
        app->installEventFilter(watch);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            setHeld(true);
            HoverTip::pointerPressed();
            break;
        case QEvent::MouseButtonRelease:
            setHeld(static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
            break;
        case QEvent::MouseMove:
            // A release that went to another program's window (a desktop dialog).
            if (buttonHeld && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                setHeld(false);
            break;
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            setHeld(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void setHeld(bool held) {
        if (held == buttonHeld)
            return;
        buttonHeld = held;
        HoverTip::pointerHeldChanged();
    }
};

}  // namespace

HoverTip::HoverTip(QObject* parent) : QObject(parent) {
    PointerWatch::install();
}

HoverTip::~HoverTip() {
    if (hovered_)
        std::erase(hoveredTips(), this);
}

bool HoverTip::shown() const noexcept {
    if (!hovered_ || ended_ || buttonHeld || text_.isEmpty())
        return false;
    // A control that left its window or went out of sight keeps its last hover.
    return !control_ || (control_->isVisible() && control_->window());
}

void HoverTip::componentComplete() {
    // Declared inside its control, or inside an item of it that is shown and placed with it
    // (PressBehaviour): its parent stands for the control.
    control_ = qobject_cast<QQuickItem*>(parent());
    if (!control_)
        return;
    connect(control_, &QQuickItem::visibleChanged, this, &HoverTip::changed);
    connect(control_, &QQuickItem::windowChanged, this, &HoverTip::changed);
    connect(this, &HoverTip::changed, this, [this] {
        if (!shown())
            hideToolTip();
    });
}

void HoverTip::hideToolTip() {
    // The ToolTip is attached to the control: the parent, or the parent's parent where the
    // tip is declared in an item of the control (PressBehaviour).
    QObject* control = parent();
    for (int level = 0; control && level < 2; ++level, control = control->parent()) {
        if (QObject* toolTip = attachedToolTip(control)) {
            // Hides Qt's shared tooltip only while it is this control's.
            QMetaObject::invokeMethod(toolTip, "hide");
            return;
        }
    }
}

void HoverTip::setHovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    if (hovered) {
        hoveredTips().push_back(this);
    } else {
        std::erase(hoveredTips(), this);
        ended_ = false;
    }
    watchLocation(hovered);
    emit changed();
}

void HoverTip::setPressed(bool pressed) {
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    if (pressed)
        end();
    emit changed();
}

void HoverTip::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit changed();
}

void HoverTip::end() {
    if (ended_)
        return;
    ended_ = true;
    emit changed();
}

void HoverTip::watchLocation(bool watch) {
    disconnect(locationWatch_);
    locationWatch_ = {};
    if (!watch)
        return;
    AppContext* context = AppContext::of(this);
    if (!context || !context->services().isDeclared<CurrentLocation>())
        return;
    locationWatch_ = context->services().get<CurrentLocation>().holder().listen(
        this, [this](const QString&) { end(); });
}

void HoverTip::pointerPressed() {
    // Copies: what a tip's view does as it goes may change what is hovered.
    for (const QPointer<HoverTip>& tip : hoveredCopy()) {
        if (tip)
            tip->end();
    }
}

void HoverTip::pointerHeldChanged() {
    // shown() reads the button already: each hovered tip's view reads it again.
    for (const QPointer<HoverTip>& tip : hoveredCopy()) {
        if (tip)
            emit tip->changed();
    }
}

}  // namespace lumora::ui
