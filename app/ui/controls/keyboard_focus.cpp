#include "ui/controls/keyboard_focus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace lumora::ui {

namespace {

// ListView.Contain: the least scrolling that shows the row whole.
constexpr int kPositionContain = 4;
// How far a walk along Qt's focus chain goes (past the rows a list has made) before it
// gives up.
constexpr int kMaxChainSteps = 4096;
// How many lists inside lists a move leaves at once.
constexpr int kMaxNesting = 16;

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

QQuickItem* itemProperty(const QQuickItem* item, const char* name) {
    return item->property(name).value<QQuickItem*>();
}

// The nearest list or grid around item, and the row (a child of the view's content) that
// holds item; none when item lies in no view.
QQuickItem* enclosingView(QQuickItem* item, QQuickItem** row) {
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        QQuickItem* content = at->parentItem();
        QQuickItem* view = content ? content->parentItem() : nullptr;
        if (view && view->inherits("QQuickItemView") && itemProperty(view, "contentItem") == content) {
            *row = at;
            return view;
        }
    }
    return nullptr;
}

bool takesTabFocus(const QQuickItem* item) {
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

// The first (forward) or last item in Qt's focus order within root that Tab gives the focus.
QQuickItem* firstTabItem(QQuickItem* root, bool forward) {
    if (!root || !root->isVisible() || !root->isEnabled())
        return nullptr;
    if (forward && takesTabFocus(root))
        return root;
    const QList<QQuickItem*> children = root->childItems();
    if (forward) {
        for (QQuickItem* child : children) {
            if (QQuickItem* found = firstTabItem(child, true))
                return found;
        }
    } else {
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QQuickItem* found = firstTabItem(*it, false))
                return found;
        }
    }
    return !forward && takesTabFocus(root) ? root : nullptr;
}

// The items of root that Tab gives the focus, in Qt's focus order, with `from` among them
// at its place (also when Tab does not stop there); what lies within `from` is left out
// when skipInside is set.
void collectTabItems(QQuickItem* root, QQuickItem* from, bool skipInside,
                     QList<QQuickItem*>& out) {
    if (!root->isVisible() || !root->isEnabled())
        return;
    if (root == from || takesTabFocus(root))
        out.append(root);
    if (root == from && skipInside)
        return;
    for (QQuickItem* child : root->childItems())
        collectTabItems(child, from, skipInside, out);
}

// The item after (before) `from` within row that Tab gives the focus; none at the row's
// end.
QQuickItem* stepWithin(QQuickItem* row, QQuickItem* from, bool forward, bool skipInside) {
    QList<QQuickItem*> items;
    collectTabItems(row, from, skipInside, items);
    const qsizetype at = items.indexOf(from);
    if (at < 0)
        return nullptr;
    const qsizetype next = at + (forward ? 1 : -1);
    return next >= 0 && next < items.size() ? items.at(next) : nullptr;
}

int rowCount(const QQuickItem* view) {
    return view->property("count").toInt();
}

int indexAt(QQuickItem* view, qreal x, qreal y) {
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, x),
                              Q_ARG(qreal, y));
    return index;
}

// The row at index, made and scrolled into view.
QQuickItem* rowAt(QQuickItem* view, int index) {
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, kPositionContain));
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                              Q_ARG(int, index));
    return row;
}

// What Tab gives the focus in the rows of view from index on (step 1 or -1), then in the
// view's footer (forward) or header.
QQuickItem* focusInRows(QQuickItem* view, int index, bool forward) {
    const int step = forward ? 1 : -1;
    for (int i = index; i >= 0 && i < rowCount(view); i += step) {
        if (QQuickItem* found = firstTabItem(rowAt(view, i), forward))
            return found;
    }
    return firstTabItem(itemProperty(view, forward ? "footerItem" : "headerItem"), forward);
}

// What Tab gives the focus after (before) row in view; none past the view's end.
QQuickItem* neighbourRow(QQuickItem* view, QQuickItem* row, bool forward) {
    if (row == itemProperty(view, "headerItem"))
        return forward ? focusInRows(view, 0, true) : nullptr;
    if (row == itemProperty(view, "footerItem"))
        return forward ? nullptr : focusInRows(view, rowCount(view) - 1, false);
    const int index = indexAt(view, row->x() + row->width() / 2, row->y() + row->height() / 2);
    if (index < 0)
        return nullptr;
    return focusInRows(view, index + (forward ? 1 : -1), forward);
}

// The first item along Qt's focus chain from `from` that lies outside view.
QQuickItem* leaveView(QQuickItem* from, const QQuickItem* view, bool forward) {
    QQuickItem* item = from;
    for (int i = 0; i < kMaxChainSteps; ++i) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return nullptr;
        if (!isWithin(item, view))
            return item;
    }
    return nullptr;
}

// Where Tab enters view, whose chain Qt would enter at candidate: its header or footer
// when Qt goes there, else the first (last) row in view that takes the focus.
QQuickItem* enterView(QQuickItem* view, QQuickItem* candidate, bool forward) {
    const QQuickItem* content = itemProperty(view, "contentItem");
    QQuickItem* row = candidate;
    while (row && row->parentItem() != content)
        row = row->parentItem();
    if (row && (row == itemProperty(view, "headerItem") || row == itemProperty(view, "footerItem")))
        return candidate;
    const qreal x = view->property("contentX").toReal() + (forward ? 1 : view->width() - 1);
    const qreal y = view->property("contentY").toReal() + (forward ? 1 : view->height() - 1);
    int start = indexAt(view, x, y);
    if (start < 0)
        start = forward ? 0 : rowCount(view) - 1;
    const int step = forward ? 1 : -1;
    for (int i = start; i >= 0 && i < rowCount(view); i += step) {
        if (QQuickItem* found = firstTabItem(rowAt(view, i), forward))
            return found;
    }
    return candidate;
}

// The names of one axis of a Flickable's properties.
struct FlickAxis {
    const char* position;
    const char* origin;
    const char* contentSize;
    const char* leadingMargin;
    const char* trailingMargin;
};
constexpr FlickAxis kVertical{"contentY", "originY", "contentHeight", "topMargin", "bottomMargin"};
constexpr FlickAxis kHorizontal{"contentX", "originX", "contentWidth", "leftMargin", "rightMargin"};

// Scrolls one axis of flickable by the least that shows [start, start + length) of its
// viewport's extent (the start when it does not fit), within the range the user can scroll,
// margins included: a row may reach into the margin past the content's end.
void revealAlong(QQuickItem* flickable, const FlickAxis& axis, qreal viewSize, qreal start,
                 qreal length) {
    qreal delta = 0;
    if (start < 0 || length > viewSize)
        delta = start;
    else if (start + length > viewSize)
        delta = start + length - viewSize;
    if (delta == 0)
        return;
    const qreal origin = flickable->property(axis.origin).toReal();
    const qreal first = origin - flickable->property(axis.leadingMargin).toReal();
    const qreal last = std::max(first, origin + flickable->property(axis.contentSize).toReal() +
                                           flickable->property(axis.trailingMargin).toReal() -
                                           viewSize);
    const qreal now = flickable->property(axis.position).toReal();
    const qreal wanted = std::clamp(now + delta, first, last);
    if (wanted != now)
        flickable->setProperty(axis.position, wanted);
}

}  // namespace

QQuickItem* nextKeyboardFocus(QQuickItem* from, bool forward) {
    if (!from)
        return nullptr;
    QQuickItem* natural = from->nextItemInFocusChain(forward);
    if (!natural || natural == from)
        return natural;
    // Within a row, then to the next row that takes the focus, or out of the list, and so
    // on through the lists around it.
    QQuickItem* at = from;
    QQuickItem* candidate = natural;
    for (int depth = 0; depth < kMaxNesting; ++depth) {
        QQuickItem* row = nullptr;
        QQuickItem* view = enclosingView(at, &row);
        if (!view)
            break;
        if (QQuickItem* inRow = stepWithin(row, at, forward, at != from))
            return inRow;
        if (QQuickItem* next = neighbourRow(view, row, forward))
            return next;
        candidate = leaveView(at, view, forward);
        if (!candidate)
            return natural;
        at = view;
    }
    // Into a list from outside it: the outermost list around the candidate.
    QQuickItem* entered = nullptr;
    for (QQuickItem* probe = candidate;;) {
        QQuickItem* row = nullptr;
        QQuickItem* view = enclosingView(probe, &row);
        if (!view || isWithin(from, view))
            break;
        entered = view;
        probe = view;
    }
    return entered ? enterView(entered, candidate, forward) : candidate;
}

void revealItem(QQuickItem* item) {
    if (!item)
        return;
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QRectF r = item->mapRectToItem(p, QRectF(0, 0, item->width(), item->height()));
        revealAlong(p, kVertical, p->height(), r.top(), r.height());
        revealAlong(p, kHorizontal, p->width(), r.left(), r.width());
    }
}

KeyboardFocus::KeyboardFocus(QQuickItem* parent) : QQuickItem(parent) {}

KeyboardFocus::~KeyboardFocus() {
    watch(nullptr);
}

void KeyboardFocus::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

void KeyboardFocus::watch(QQuickWindow* window) {
    if (window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != window_ || redelivering_ ||
        (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return QQuickItem::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return enterKey(key);
    if (type == QEvent::KeyPress && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab))
        return tabKey(key);
    return QQuickItem::eventFilter(watched, event);
}

bool KeyboardFocus::enterKey(const QKeyEvent& event) {
    if (event.type() == QEvent::KeyRelease) {
        if (!holding_)
            return false;
        if (event.isAutoRepeat())
            return true;
        holding_ = false;
        if (QQuickItem* button = pressed_) {
            QKeyEvent own(QEvent::KeyRelease, event.key(), event.modifiers(), event.text());
            QCoreApplication::sendEvent(button, &own);
            if (pressedAsSpace_) {
                QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                                QStringLiteral(" "));
                QCoreApplication::sendEvent(button, &space);
            }
        }
        pressed_ = nullptr;
        return true;
    }
    // A held Enter presses once.
    if (event.isAutoRepeat())
        return holding_;
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QQuickItem* focus = window_->activeFocusItem();
    if (!focus || !focus->inherits("QQuickAbstractButton") || !focus->isEnabled())
        return false;
    // The button alone gets the key; what it does not take it gets as Space.
    QKeyEvent own(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
    QCoreApplication::sendEvent(focus, &own);
    pressedAsSpace_ = !own.isAccepted();
    if (pressedAsSpace_) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(focus, &space);
    }
    pressed_ = focus;
    holding_ = true;
    return true;
}

bool KeyboardFocus::tabKey(QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QQuickItem* focus = window_->activeFocusItem();
    if (!focus)
        return false;
    const bool forward =
        event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
    QQuickItem* target = nextKeyboardFocus(focus, forward);
    if (target && target != focus->nextItemInFocusChain(forward)) {
        // A focus scope (a row with focusable cells) hands the focus on to the cell that
        // had it last; Tab means the scope itself.
        if (target->flags().testFlag(QQuickItem::ItemIsFocusScope)) {
            if (QQuickItem* inner = target->scopedFocusItem())
                inner->setFocus(false);
        }
        target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        revealItem(target);
        return true;
    }
    // Qt moves the focus itself; what it focuses is then shown.
    redelivering_ = true;
    QCoreApplication::sendEvent(window_, &event);
    redelivering_ = false;
    if (QQuickItem* now = window_->activeFocusItem(); now && now != focus)
        revealItem(now);
    return true;
}

}  // namespace lumora::ui
