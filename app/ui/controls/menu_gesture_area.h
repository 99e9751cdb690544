#pragma once

#include <QBasicTimer>
#include <QPointF>
#include <QQuickItem>

namespace lumora::ui {

// Around a row: a secondary press, or a primary press held for the platform's
// press-and-hold time without moving, reports menuRequested at the press (in scene
// coordinates); so does the Menu key or Shift+F10 that what it holds leaves unhandled
// while it has the focus, at the area's lower start corner. Every other event reaches what it holds; a press held into a menu is
// taken from whatever had it, so that it never ends as a click too. It watches the
// events of what it holds rather than lying above or below it: a pointer handler in
// either place would see no press that a MouseArea inside takes, or take it from it.
//   MenuGestureArea { onMenuRequested: (at) => …; EntityRow { anchors.fill: parent } }
class MenuGestureArea : public QQuickItem {
    Q_OBJECT
    // Whether a held press opens the menu as well.
    Q_PROPERTY(bool longPress READ longPress WRITE setLongPress NOTIFY longPressChanged FINAL)

public:
    explicit MenuGestureArea(QQuickItem* parent = nullptr);

    bool longPress() const noexcept { return longPress_; }
    void setLongPress(bool on);

signals:
    void menuRequested(QPointF scenePosition);
    void longPressChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Whether the event was a menu gesture's, and so not for the items below.
    bool follow(const QMouseEvent& event);
    void requestAfterHold();

    QBasicTimer hold_;
    QPointF pressAt_;
    bool longPress_ = true;
    bool held_ = false;  // the press now going on opened the menu
};

}  // namespace lumora::ui
