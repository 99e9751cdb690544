#include "ui/controls/keyboard_focus.h"

#include "ui/controls/focus_group.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointerEvent>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace lumora::ui {

namespace {

using focus::enclosingContainer;
using focus::enclosingList;
using focus::enclosingPopup;
using focus::firstTabItem;
using focus::isEntry;
using focus::isItemView;
using focus::isList;
using focus::isWithin;
using focus::bringRow;
using focus::viewPart;
using focus::rowCount;
using focus::takesTabFocus;

// How far a walk along Qt's focus chain goes (past the rows a list has made) before it
// gives up.
constexpr int kMaxChainSteps = 4096;
// How many lists inside lists a move leaves at once.
constexpr int kMaxNesting = 16;

// The nearest ListView or GridView around item, and the row that holds item.
QQuickItem* enclosingView(const QQuickItem* item, QQuickItem** row) {
    QQuickItem* cell = nullptr;
    for (QQuickItem* box = enclosingContainer(item, &cell); box;
         box = enclosingContainer(box, &cell)) {
        if (isItemView(box)) {
            *row = cell;
            return box;
        }
    }
    return nullptr;
}

bool takesText(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// Whether the keyboard's mark is on item: a control focused by the keyboard, or an item
// that only Tab focuses (a row), which draws its ring whenever it has the focus.
bool carriesMark(const QQuickItem* item) {
    if (item->inherits("QQuickControl"))
        return item->property("visualFocus").toBool();
    return item->activeFocusOnTab() && !takesText(item);
}

// What a press on a text field's item is a press in: a bare text item's frame around it
// (the pill of the top search field, with its clear button), else the field.
const QQuickItem* textFrame(const QQuickItem* field) {
    const bool bare = !field->inherits("QQuickTextField") && !field->inherits("QQuickTextArea");
    return bare && field->parentItem() ? field->parentItem() : field;
}

bool containsScenePoint(const QQuickItem* item, QPointF at) {
    return item->contains(item->mapFromScene(at));
}

// The innermost item under the scene point at that Tab gives the focus, the topmost first.
QQuickItem* tabItemAt(QQuickItem* item, QPointF at) {
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    if (item->clip() && !containsScenePoint(item, at))
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem* found = tabItemAt(*it, at))
            return found;
    }
    return takesTabFocus(item) && containsScenePoint(item, at) ? item : nullptr;
}

// The items of root that Tab gives the focus, in Qt's focus order, with `from` among them
// at its place (also when Tab does not stop there); what lies within `from` is left out
// when skipInside is set.
void collectTabItems(QQuickItem* root, QQuickItem* from, bool skipInside, QList<QQuickItem*>& out) {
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

// What Tab gives the focus in the rows of view from index on (step 1 or -1), then in the
// view's footer (forward) or header.
QQuickItem* focusInRows(QQuickItem* view, int index, bool forward) {
    const int step = forward ? 1 : -1;
    for (int i = index; i >= 0 && i < rowCount(view); i += step) {
        if (QQuickItem* found = firstTabItem(bringRow(view, i), forward))
            return found;
    }
    return firstTabItem(viewPart(view, forward ? "footerItem" : "headerItem"), forward);
}

// What Tab gives the focus after (before) row in view; none past the view's end.
QQuickItem* neighbourRow(QQuickItem* view, QQuickItem* row, bool forward) {
    if (row == viewPart(view, "headerItem"))
        return forward ? focusInRows(view, 0, true) : nullptr;
    if (row == viewPart(view, "footerItem"))
        return forward ? nullptr : focusInRows(view, rowCount(view) - 1, false);
    const int index = focus::rowOf(view, row);
    if (index < 0)
        return nullptr;
    return focusInRows(view, index + (forward ? 1 : -1), forward);
}

// What Tab gives the focus after (before) cell among the cells of a list that is no view.
QQuickItem* neighbourCell(QQuickItem* list, QQuickItem* cell, bool forward) {
    const QList<QQuickItem*> cells = list->childItems();
    qsizetype at = cells.indexOf(cell);
    for (at += forward ? 1 : -1; at >= 0 && at < cells.size(); at += forward ? 1 : -1) {
        if (QQuickItem* found = firstTabItem(cells.at(at), forward))
            return found;
    }
    return nullptr;
}

// What Tab gives the focus on leaving a list's entries within the list: forward its
// footer, back the cells before its first entry or its header; none when it leaves the
// list (which then keeps its place).
QQuickItem* besideEntries(QQuickItem* list, bool forward) {
    if (!isItemView(list))
        return nullptr;
    if (forward)
        return firstTabItem(viewPart(list, "footerItem"), true);
    const QPointF place(list->property("contentX").toReal(), list->property("contentY").toReal());
    QQuickItem* before = nullptr;
    for (int i = 0; i < rowCount(list); ++i) {
        QQuickItem* row = bringRow(list, i);
        if (isEntry(row))
            break;
        if (QQuickItem* found = firstTabItem(row, false))
            before = found;
    }
    if (!before)
        before = firstTabItem(viewPart(list, "headerItem"), false);
    if (!before) {
        list->setProperty("contentX", place.x());
        list->setProperty("contentY", place.y());
    }
    return before;
}

// The first item along Qt's focus chain from `from` that lies outside box.
QQuickItem* leaveContainer(QQuickItem* from, const QQuickItem* box, bool forward) {
    QQuickItem* item = from;
    for (int i = 0; i < kMaxChainSteps; ++i) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return nullptr;
        if (!isWithin(item, box))
            return item;
    }
    return nullptr;
}

// Where Tab enters view, whose chain Qt would enter at candidate: its header or footer
// when Qt goes there, else the first (last) row in view that takes the focus.
QQuickItem* enterView(QQuickItem* view, QQuickItem* candidate, bool forward) {
    const QQuickItem* content = viewPart(view, "contentItem");
    QQuickItem* row = candidate;
    while (row && row->parentItem() != content)
        row = row->parentItem();
    if (row && (row == viewPart(view, "headerItem") || row == viewPart(view, "footerItem")))
        return candidate;
    const qreal x = view->property("contentX").toReal() + (forward ? 1 : view->width() - 1);
    const qreal y = view->property("contentY").toReal() + (forward ? 1 : view->height() - 1);
    int start = focus::indexAt(view, x, y);
    if (start < 0)
        start = forward ? 0 : rowCount(view) - 1;
    const int step = forward ? 1 : -1;
    for (int i = start; i >= 0 && i < rowCount(view); i += step) {
        if (QQuickItem* found = firstTabItem(bringRow(view, i), forward))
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
    const qreal last =
        std::max(first, origin + flickable->property(axis.contentSize).toReal() +
                            flickable->property(axis.trailingMargin).toReal() - viewSize);
    const qreal now = flickable->property(axis.position).toReal();
    const qreal wanted = std::clamp(now + delta, first, last);
    if (wanted != now)
        flickable->setProperty(axis.position, wanted);
}

// Where a move into a list lands: the list's entry point, unless the move came from one
// of its entries.
QQuickItem* settleInList(QQuickItem* target, const QQuickItem* from) {
    if (!target)
        return target;
    QQuickItem* settled = target;
    QQuickItem* cell = nullptr;
    for (QQuickItem* list = enclosingList(target, &cell); list; list = enclosingList(list, &cell)) {
        QQuickItem* fromCell = nullptr;
        for (QQuickItem* around = enclosingList(from, &fromCell); around;
             around = enclosingList(around, &fromCell)) {
            if (around == list)
                return settled;
        }
        if (QQuickItem* point = focus::entryPoint(list))
            settled = point;
    }
    return settled;
}

// The shown item of that name within root that Tab gives the focus.
QQuickItem* namedTabItem(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> items;
    collectTabItems(root, nullptr, false, items);
    for (QQuickItem* item : std::as_const(items)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// Where the keyboard's focus lands in a page that opens: its first control that takes no
// text (a field would take Space from the player), or the entry point of its first list.
QQuickItem* pageStart(QQuickItem* page) {
    QList<QQuickItem*> items;
    collectTabItems(page, nullptr, false, items);
    for (QQuickItem* item : std::as_const(items)) {
        if (!takesText(item))
            return settleInList(item, nullptr);
    }
    return nullptr;
}

// Whether a page stack around page is moving pages in or out.
bool stackMoving(const QQuickItem* page) {
    for (const QQuickItem* at = page->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickStackView"))
            return at->property("busy").toBool();
    }
    return false;
}

// How long a page that the keyboard opened is looked at again for its first control,
// while it loads.
constexpr int kLandingRetryMs = 30;
// How many pages left through an entry are remembered.
constexpr qsizetype kMaxOrigins = 32;

}  // namespace

QQuickItem* nextKeyboardFocus(QQuickItem* from, bool forward) {
    if (!from)
        return nullptr;
    QQuickItem* natural = from->nextItemInFocusChain(forward);
    if (!natural || natural == from)
        return natural;
    // Within a row or cell, then to the next one that takes the focus (a list's entries
    // are one stop), or out of the list, and so on through the lists around it.
    QQuickItem* at = from;
    QQuickItem* candidate = natural;
    for (int depth = 0; depth < kMaxNesting; ++depth) {
        QQuickItem* cell = nullptr;
        QQuickItem* box = enclosingContainer(at, &cell);
        if (!box)
            break;
        if (QQuickItem* inCell = stepWithin(cell, at, forward, at != from))
            return settleInList(inCell, from);
        QQuickItem* next = nullptr;
        if (isList(box) && isEntry(cell))
            next = besideEntries(box, forward);
        else if (isItemView(box))
            next = neighbourRow(box, cell, forward);
        else
            next = neighbourCell(box, cell, forward);
        if (next)
            return settleInList(next, from);
        candidate = leaveContainer(at, box, forward);
        // A list that is all there is to a popup keeps the focus.
        if (!candidate)
            return isList(box) ? from : natural;
        at = box;
    }
    // Into a view from outside it: the outermost view around the candidate.
    QQuickItem* entered = nullptr;
    for (QQuickItem* probe = candidate;;) {
        QQuickItem* row = nullptr;
        QQuickItem* view = enclosingView(probe, &row);
        if (!view || isWithin(from, view))
            break;
        entered = view;
        probe = view;
    }
    return settleInList(entered ? enterView(entered, candidate, forward) : candidate, from);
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

KeyboardFocus::KeyboardFocus(QQuickItem* parent)
    : QQuickItem(parent), landingTimer_(new QTimer(this)) {
    landingTimer_->setSingleShot(true);
    landingTimer_->setInterval(kLandingRetryMs);
    connect(landingTimer_, &QTimer::timeout, this, &KeyboardFocus::tryLanding);
}

KeyboardFocus::~KeyboardFocus() {
    watch(nullptr);
}

void KeyboardFocus::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

// Sees the pointer's presses on a window. A press does not reach the window's own event
// filters (Qt hands it to the window's grabbers first), only the application's.
class KeyboardFocus::PointerWatch final : public QObject {
public:
    explicit PointerWatch(KeyboardFocus& owner) : QObject(&owner), owner_(owner) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PointerWatch() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                if (watched == owner_.window_ && !owner_.redelivering_)
                    owner_.pointerPressed(*static_cast<const QPointerEvent*>(event));
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KeyboardFocus& owner_;
};

void KeyboardFocus::watch(QQuickWindow* window) {
    if (window == window_)
        return;
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
    }
    delete pointerWatch_;
    pointerWatch_ = nullptr;
    window_ = window;
    lastFocus_ = nullptr;
    lastFocusMarked_ = false;
    if (window_ && QCoreApplication::instance()) {
        window_->installEventFilter(this);
        pointerWatch_ = new PointerWatch(*this);
        connect(window_, &QQuickWindow::activeFocusItemChanged, this, &KeyboardFocus::focusMoved);
    }
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != window_ || redelivering_)
        return QQuickItem::eventFilter(watched, event);
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return QQuickItem::eventFilter(watched, event);
    }
    auto& key = static_cast<QKeyEvent&>(*event);
    if (type == QEvent::KeyPress) {
        keyboardInput_ = true;
        if (!key.isAutoRepeat())
            dropOpenRequest();
        noteKey(key);
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return enterKey(key);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return type == QEvent::KeyPress && tabKey(key);
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return type == QEvent::KeyPress && arrowKey(key);
        case Qt::Key_Escape:
            return type == QEvent::KeyPress && escapeKey(key);
        default:
            return QQuickItem::eventFilter(watched, event);
    }
}

bool KeyboardFocus::deliver(QKeyEvent& event) {
    redelivering_ = true;
    event.setAccepted(true);
    QCoreApplication::sendEvent(window_, &event);
    redelivering_ = false;
    return event.isAccepted();
}

bool KeyboardFocus::enterKey(QKeyEvent& event) {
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
    if (!focus || !focus->isEnabled())
        return false;
    if (!focus->inherits("QQuickAbstractButton")) {
        // A search field: its own Enter first, then its first result opens.
        if (FocusGroupAttached* field = FocusGroup::of(focus); field && field->searchField()) {
            deliver(event);
            field->openFirstResult();
            openRequest_ = field;
            return true;
        }
        // In a dialog, what the focus leaves of Enter presses its default button.
        QQuickItem* popup = enclosingPopup(focus);
        if (!popup || deliver(event))
            return popup != nullptr;
        if (QQuickItem* button = defaultButton(popup))
            pressAsSpace(button);
        return true;
    }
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
    // A search field goes on to its results.
    if (FocusGroupAttached* field = FocusGroup::of(focus);
        forward && field && field->searchField()) {
        if (QQuickItem* results = field->results()) {
            if (QQuickItem* entry = focus::entryPoint(results)) {
                focusByKey(entry, Qt::TabFocusReason);
                return true;
            }
        }
    }
    QQuickItem* target = nextKeyboardFocus(focus, forward);
    if (target && target != focus->nextItemInFocusChain(forward)) {
        // A focus scope (a row with focusable cells) hands the focus on to the cell that
        // had it last; Tab means the scope itself.
        if (target->flags().testFlag(QQuickItem::ItemIsFocusScope)) {
            if (QQuickItem* inner = target->scopedFocusItem())
                inner->setFocus(false);
        }
        focusByKey(target, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Qt moves the focus itself; what it focuses is then shown.
    deliver(event);
    if (QQuickItem* now = window_->activeFocusItem(); now && now != focus)
        revealItem(now);
    return true;
}

bool KeyboardFocus::arrowKey(QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QQuickItem* focus = window_->activeFocusItem();
    if (!focus)
        return false;
    const int key = event.key();
    // Down from a search field: its first result.
    if (FocusGroupAttached* field = FocusGroup::of(focus);
        field && field->searchField() && key == Qt::Key_Down) {
        if (QQuickItem* results = field->results()) {
            if (QQuickItem* first = focus::endEntry(results, true)) {
                focusByKey(first, Qt::TabFocusReason);
                return true;
            }
        }
    }
    QQuickItem* cell = nullptr;
    QQuickItem* list = enclosingList(focus, &cell);
    if (!list) {
        // A popup the pointer opened marks no row: the first arrow goes to it.
        QQuickItem* popup = enclosingPopup(focus);
        if (!popup || takesTabFocus(focus) || takesText(focus) || key == Qt::Key_Left ||
            key == Qt::Key_Right)
            return false;
        if (QQuickItem* target = firstFocus(popup)) {
            focusByKey(target, Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    // What has the focus may take the key itself (a slider in a row).
    QKeyEvent own(QEvent::KeyPress, key, event.modifiers(), event.text(), event.isAutoRepeat());
    QCoreApplication::sendEvent(focus, &own);
    if (own.isAccepted())
        return true;
    const focus::ArrowMove move = focus::arrowMove(list, cell, key);
    if (move.target) {
        focusByKey(move.target, Qt::TabFocusReason);
        return true;
    }
    // Up from the first result: back to the search field.
    const FocusGroupAttached* group = FocusGroup::of(list);
    QQuickItem* field = group ? group->field() : nullptr;
    if (move.along && field && field->isVisible() && (key == Qt::Key_Up || key == Qt::Key_Left)) {
        field->forceActiveFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Otherwise what lies around the list may take it.
    for (QQuickItem* around = focus->parentItem(); around; around = around->parentItem()) {
        QKeyEvent passed(QEvent::KeyPress, key, event.modifiers(), event.text(),
                         event.isAutoRepeat());
        QCoreApplication::sendEvent(around, &passed);
        if (passed.isAccepted())
            break;
    }
    return true;
}

bool KeyboardFocus::escapeKey(QKeyEvent& event) {
    // A popup closes on Escape, also from a field of its own.
    QQuickItem* focus = window_->activeFocusItem();
    if (!takesText(focus) || enclosingPopup(focus))
        return false;
    // Out of the field, its text kept: the focus goes back to the scope around it.
    if (!deliver(event))
        focus->setFocus(false);
    return true;
}

void KeyboardFocus::noteKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            // A modifier alone is half a key yet.
            return;
        default:
            break;
    }
    if (key.isAutoRepeat())
        return;
    cancelLanding();
    activation_ = {};
    const int code = key.key();
    const bool activates =
        (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space) &&
        (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QQuickItem* focus = window_ ? window_->activeFocusItem() : nullptr;
    if (activates && focus && !takesText(focus))
        activation_ = activationOf(activatedEntry(focus), true);
}

void KeyboardFocus::pointerPressed(const QPointerEvent& event) {
    keyboardInput_ = false;
    dropOpenRequest();
    cancelLanding();
    if (!window_ || event.points().isEmpty())
        return;
    const QPointF at = event.points().constFirst().position();
    activation_ = activationOf(activatedEntry(tabItemAt(window_->contentItem(), at)), false);
    QQuickItem* focus = window_->activeFocusItem();
    if (!focus || focus == window_->contentItem())
        return;
    // Out of a text field pressed outside, so that Space is the player's again; off a
    // control the keyboard marked, so that no ring stays and Space does not press it.
    if (takesText(focus) ? !containsScenePoint(textFrame(focus), at) : carriesMark(focus))
        focus->setFocus(false, Qt::MouseFocusReason);
}

void KeyboardFocus::pageShown(QQuickItem* page) {
    toldPage_ = page;
    if (pageQueued_)
        return;
    // A step may pass pages on its way (a replacement pops, then pushes): its last one.
    pageQueued_ = true;
    QMetaObject::invokeMethod(this, &KeyboardFocus::settlePage, Qt::QueuedConnection);
}

void KeyboardFocus::settlePage() {
    QQuickItem* page = toldPage_;
    // A stack still moving its pages gives the focus to the one coming in as it ends.
    if (page && page->window() == window_ && stackMoving(page)) {
        QTimer::singleShot(kLandingRetryMs, this, &KeyboardFocus::settlePage);
        return;
    }
    pageQueued_ = false;
    QQuickItem* before = shownPage_;
    if (!page || page == before || !window_ || page->window() != window_)
        return;
    shownPage_ = page;
    cancelLanding();
    origins_.removeIf([](const Origin& origin) { return !origin.from; });
    // Back on the page an entry was activated on.
    qsizetype back = -1;
    for (qsizetype i = origins_.size() - 1; i >= 0 && back < 0; --i) {
        if (origins_.at(i).from == page)
            back = i;
    }
    // What has the focus keeps it (a field typed in, whose text changes the page), unless
    // it went with the page left, is what led here, holds the pages (a scope a pointer
    // press left the focus in, given back as a menu over the page closed), or is what the
    // page coming back gave it to (the entry is found again below).
    QQuickItem* now = window_->activeFocusItem();
    const bool gone = now && now != window_->contentItem() &&
                      (!now->isVisible() || (before && isWithin(now, before)));
    const bool free = !now || now == window_->contentItem() || gone || now == page ||
                      (before && isWithin(before, now)) || now == activation_.item ||
                      (back >= 0 && isWithin(now, page));
    if (!free)
        return;
    if (back >= 0) {
        const Origin origin = origins_.at(back);
        origins_.remove(back, origins_.size() - back);
        activation_ = {};
        returnTo(origin, page);
        return;
    }
    const Activation activation = std::exchange(activation_, {});
    QQuickItem* entry = activation.item;
    if (!activation.pressed || (entry && (!before || isWithin(entry, page)))) {
        // Not left on what the user no longer sees: Tab starts from the page.
        if (gone)
            page->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    // A page that an entry opened. An entry gone with the page it lay in (one page put in
    // place of another) leaves nothing to come back to.
    if (before) {
        if (origins_.size() >= kMaxOrigins)
            origins_.removeFirst();
        origins_.append(Origin{activation, before, page});
    }
    // A page that has put the focus on a control of its own (a search field) keeps it.
    if (now && now != page && isWithin(now, page) && now->isVisible())
        return;
    if (!activation.byKeyboard) {
        // Into the page, marking nothing: Tab goes on from there, Space stays the player's.
        page->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    landing_ = page;
    tryLanding();
}

KeyboardFocus::Activation KeyboardFocus::activationOf(QQuickItem* item, bool byKeyboard) {
    Activation activation;
    activation.item = item;
    activation.byKeyboard = byKeyboard;
    activation.pressed = item != nullptr;
    if (!item)
        return activation;
    activation.name = item->objectName();
    QQuickItem* cell = nullptr;
    if (QQuickItem* list = enclosingList(item, &cell)) {
        activation.list = list;
        activation.row = isItemView(list) ? focus::rowOf(list, cell) : -1;
    }
    return activation;
}

void KeyboardFocus::returnTo(const Origin& origin, QQuickItem* page) {
    const Activation& entry = origin.entry;
    QQuickItem* list = entry.list;
    QQuickItem* target = entry.item;
    if (list && isItemView(list) && entry.row >= 0 && entry.row < rowCount(list)) {
        // The view may have given the entry's row to another by now.
        FocusGroup::ensure(list)->setCurrent(nullptr, entry.row);
        QQuickItem* cell = keyboardInput_ ? bringRow(list, entry.row) : nullptr;
        // A control of the row's own (its more button) when the row still holds it.
        if (!cell || !target || !isWithin(target, cell) || !takesTabFocus(target))
            target = cell && isEntry(cell) ? firstTabItem(cell, true) : nullptr;
    } else {
        // An entry made anew since (its list rebuilt) by the name it had.
        if (!target && !entry.name.isEmpty())
            target = namedTabItem(list ? list : page, entry.name);
        if (QQuickItem* cell = nullptr; list && target && enclosingList(target, &cell) == list)
            FocusGroup::ensure(list)->setCurrent(cell, -1);
    }
    if (!keyboardInput_) {
        // Back by the pointer: the next Tab in the list lands on the entry, nothing marked.
        if (page->isVisible())
            page->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    if (target && target->window() == window_ && target->isVisible() && target->isEnabled())
        focusByKey(target, Qt::TabFocusReason);
}

void KeyboardFocus::tryLanding() {
    QQuickItem* page = landing_;
    if (!page || page != shownPage_ || !page->isVisible()) {
        cancelLanding();
        return;
    }
    QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr;
    if (now && now != page && isWithin(now, page) && now->isVisible()) {
        cancelLanding();
        return;
    }
    // Until it has loaded, a page may show nothing to focus.
    if (QQuickItem* target = pageStart(page)) {
        cancelLanding();
        focusByKey(target, Qt::TabFocusReason);
        return;
    }
    landingTimer_->start();
}

void KeyboardFocus::cancelLanding() {
    landing_ = nullptr;
    landingTimer_->stop();
}

QQuickItem* KeyboardFocus::activatedEntry(QQuickItem* item) const {
    // A popup opened from a row of another one stands for what opened the first.
    for (int depth = 0; item && depth < kMaxNesting; ++depth) {
        const auto found = popups_.constFind(enclosingPopup(item));
        if (found == popups_.cend() || !found->entry || found->entry == item)
            return item;
        item = found->entry;
    }
    return item;
}

void KeyboardFocus::focusByKey(QQuickItem* item, Qt::FocusReason reason) {
    const bool had = item->hasActiveFocus();
    item->forceActiveFocus(reason);
    // Forcing a focus an item has (a page coming back gives it to the control it left on)
    // changes nothing: a control is told it came by the keys, so that it is marked.
    if (had && item->metaObject()->indexOfProperty("focusReason") >= 0)
        item->setProperty("focusReason", QVariant::fromValue(reason));
    revealItem(item);
}

void KeyboardFocus::dropOpenRequest() {
    if (openRequest_)
        openRequest_->dropOpenRequest();
    openRequest_ = nullptr;
}

QQuickItem* KeyboardFocus::defaultButton(QQuickItem* root) {
    if (!root || !root->isVisible())
        return nullptr;
    if (root->isEnabled() && root->property("defaultButton").toBool())
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = defaultButton(child))
            return found;
    }
    return nullptr;
}

void KeyboardFocus::pressAsSpace(QQuickItem* button) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(button, &space);
    }
}

void KeyboardFocus::focusMoved() {
    QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr;
    QQuickItem* before = lastFocus_;
    const bool beforeMarked = lastFocusMarked_;
    lastFocus_ = now;
    lastFocusMarked_ = now && now->property("visualFocus").toBool();
    // A control the keys pressed may lose the focus as its page moves it (a shared header
    // taken into a new list): to no other control, it gets it back. A popup's row loses it
    // as the popup closes, which gives it back to its opener; a control outside the page
    // (the player bar's) loses it to what it opened over the page (a screen), which keeps it.
    if (before && before == activation_.item && activation_.byKeyboard &&
        !enclosingPopup(before) && leftWithinPage(before, now)) {
        QPointer<QQuickItem> pressed(before);
        QPointer<QQuickItem> page(shownPage_);
        QMetaObject::invokeMethod(
            this, [this, pressed, page] { regainFocus(pressed, page); }, Qt::QueuedConnection);
    }
    if (!now)
        return;
    // Each list around the focus keeps its entry as the current one.
    QQuickItem* cell = nullptr;
    for (QQuickItem* list = enclosingList(now, &cell); list; list = enclosingList(list, &cell))
        FocusGroup::ensure(list)->setCurrent(cell,
                                             isItemView(list) ? focus::rowOf(list, cell) : -1);

    // A popup that takes the focus: what had it is its opener.
    QQuickItem* popup = enclosingPopup(now);
    if (!popup || popups_.contains(popup) || (before && enclosingPopup(before) == popup))
        return;
    Opener opener;
    if (restore_.item || restorePending_) {
        // One popup opened as another closed: the focus goes back where the first took it.
        opener = restore_;
        restore_ = {};
        restorePending_ = false;
    } else {
        if (before) {
            opener.item = before;
            opener.reason = beforeMarked ? Qt::TabFocusReason : Qt::OtherFocusReason;
        }
        // A click on a button takes no focus: what opened the popup is what it pressed.
        opener.entry = !keyboardInput_ && activation_.item ? activation_.item.data() : before;
    }
    opener.byKeyboard = keyboardInput_;
    popups_.insert(popup, opener);
    QPointer<QQuickItem> watched(popup);
    connect(popup, &QQuickItem::visibleChanged, this, [this, watched] {
        if (watched && !watched->isVisible())
            popupClosed(watched);
    });
    connect(popup, &QObject::destroyed, this, [this, popup] { popups_.remove(popup); });
    QMetaObject::invokeMethod(
        this, [this, watched] { focusOpened(watched); }, Qt::QueuedConnection);
}

void KeyboardFocus::regainFocus(QQuickItem* pressed, QQuickItem* page) {
    if (!pressed || !window_ || pressed->window() != window_ || page != shownPage_ ||
        pageQueued_ || !takesTabFocus(pressed) || activation_.item != pressed)
        return;
    // Unless something else has taken the focus since, or a page is coming in.
    if (!leftWithinPage(pressed, window_->activeFocusItem()))
        return;
    focusByKey(pressed, Qt::TabFocusReason);
}

bool KeyboardFocus::leftWithinPage(const QQuickItem* pressed, QQuickItem* now) const {
    if (!shownPage_ || !isWithin(pressed, shownPage_))
        return false;
    if (!now || now == window_->contentItem())
        return true;
    // Within the page, or a scope that holds it.
    return (isWithin(now, shownPage_) || isWithin(shownPage_, now)) && !takesTabFocus(now) &&
           !takesText(now) && !enclosingPopup(now);
}

void KeyboardFocus::focusOpened(QQuickItem* popup) {
    if (!popup || !popup->isVisible() || !popups_.contains(popup))
        return;
    // A dialog that put the focus on a control of its own keeps it there.
    QQuickItem* now = window_->activeFocusItem();
    if (now && now != popup && isWithin(now, popup) && (takesTabFocus(now) || takesText(now)))
        return;
    // Opened by the pointer it marks nothing until a key is pressed.
    if (!popups_.value(popup).byKeyboard)
        return;
    if (QQuickItem* target = firstFocus(popup))
        focusByKey(target, Qt::TabFocusReason);
}

QQuickItem* KeyboardFocus::firstFocus(QQuickItem* popup) {
    // The rows of its first list, at the checked one.
    QList<QQuickItem*> pending{popup};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (isList(item)) {
            if (QQuickItem* row = focus::checkedOrFirstEntry(item))
                return row;
        }
        pending.append(item->childItems());
    }
    if (QQuickItem* button = defaultButton(popup))
        return button;
    return firstTabItem(popup, true);
}

void KeyboardFocus::popupClosed(QQuickItem* popup) {
    const auto found = popups_.constFind(popup);
    if (found == popups_.cend())
        return;
    restore_ = found.value();
    restorePending_ = true;
    popups_.erase(found);
    disconnect(popup, nullptr, this, nullptr);
    QMetaObject::invokeMethod(this, &KeyboardFocus::restoreOpener, Qt::QueuedConnection);
}

void KeyboardFocus::restoreOpener() {
    if (!restorePending_)
        return;
    const Opener opener = restore_;
    restore_ = {};
    restorePending_ = false;
    QQuickItem* item = opener.item;
    if (!item || !window_ || item->window() != window_ || !item->isVisible() || !item->isEnabled())
        return;
    // Another popup holds the focus: it is not given back below it.
    QQuickItem* now = window_->activeFocusItem();
    if (QQuickItem* holder = now ? enclosingPopup(now) : nullptr;
        holder && holder->isVisible() && !isWithin(item, holder))
        return;
    item->forceActiveFocus(opener.reason);
    // Qt's popup may have given it the focus back already, as a popup's, and forcing a
    // focus it has changes nothing: a control is told how its focus came, so that it is
    // marked as it was.
    if (item->hasActiveFocus() && item->metaObject()->indexOfProperty("focusReason") >= 0) {
        item->setProperty("focusReason", QVariant::fromValue(opener.reason));
        if (item == lastFocus_)
            lastFocusMarked_ = item->property("visualFocus").toBool();
    }
}

}  // namespace lumora::ui
