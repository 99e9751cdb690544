#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

class QQuickItem;

namespace lumora::ui {

// Whether a control's tooltip shows (QML: HoverTip, declared inside the control, whose
// `ToolTip.visible` binds to `shown`): while the pointer rests on the control and the
// tooltip has a text. It goes, and stays gone until the pointer has left the control and
// come back, once any press lands (on the control or elsewhere: a press may move the
// control, open something over it or change the page under a pointer that stays put) or
// the location changes. It shows on no control while a pointer button is held (a drag
// passes over other controls), nor while its control is hidden or out of its window (its
// page went, its list let it go), where the hover the control reports may be stale.
class HoverTip : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY changed FINAL)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)

public:
    explicit HoverTip(QObject* parent = nullptr);
    ~HoverTip() override;

    bool hovered() const noexcept { return hovered_; }
    void setHovered(bool hovered);
    bool pressed() const noexcept { return pressed_; }
    void setPressed(bool pressed);
    QString text() const { return text_; }
    void setText(const QString& text);

    bool shown() const noexcept;

    void classBegin() override {}
    void componentComplete() override;

    // What the application's pointer did, for every tip the pointer rests on (the
    // application's event filter tells).
    static void pointerPressed();
    static void pointerHeldChanged();

signals:
    void changed();

private:
    void end();
    void watchLocation(bool watch);
    // What ToolTip.visible bound to `shown` would do, done here as well: a control whose
    // page goes is torn down with its bindings stopped, so the binding no longer hides a
    // tooltip still waiting out its delay, which then opens for a control in no window.
    void hideToolTip();

    QPointer<QQuickItem> control_;
    QMetaObject::Connection locationWatch_;
    bool hovered_ = false;
    bool pressed_ = false;
    // A press or a new location since the pointer entered.
    bool ended_ = false;
    QString text_;
};

}  // namespace lumora::ui
