#pragma once

#include <QPointer>
#include <QQuickItem>

class QKeyEvent;
class QQuickWindow;

namespace lumora::ui {

// What the keyboard does with the focus in the window this item lies in, beyond Qt's own
// handling (one in the root view of a window):
// - Enter and numeric-pad Enter press a focused button as Space does (Qt's buttons take
//   Space alone on this platform), unless the button takes Enter itself. Either way the
//   key goes no further: a row around the button never sees it.
// - Tab and Shift+Tab go through a list's rows in the rows' order, building a row that is
//   out of view when it is next (Qt follows the order the rows were made in, and ends at
//   the last one made), and enter a list at its first (last) row in view.
// - What Tab or Shift+Tab focuses is scrolled into view in every Flickable around it.
class KeyboardFocus : public QQuickItem {
    Q_OBJECT

public:
    explicit KeyboardFocus(QQuickItem* parent = nullptr);
    ~KeyboardFocus() override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);
    bool enterKey(const QKeyEvent& event);
    bool tabKey(QKeyEvent& event);

    QPointer<QQuickWindow> window_;
    // The button an Enter press went to, until the release; whether it got Space.
    QPointer<QQuickItem> pressed_;
    bool holding_ = false;
    bool pressedAsSpace_ = false;
    bool redelivering_ = false;
};

// Where Tab (forward) or Shift+Tab moves the focus from `from` in its window: Qt's next
// item, except into, through and out of lists, which go by their rows' order (see
// KeyboardFocus). Builds the rows it passes. Null when nothing takes the focus.
QQuickItem* nextKeyboardFocus(QQuickItem* from, bool forward);

// Scrolls every Flickable around item, innermost first, so that item shows (its top
// first when it does not fit).
void revealItem(QQuickItem* item);

}  // namespace lumora::ui
