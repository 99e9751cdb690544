#include "ui/controls/focus_group.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumora::ui {

FocusGroupAttached* FocusGroup::qmlAttachedProperties(QObject* object) {
    return new FocusGroupAttached(object);
}

FocusGroupAttached* FocusGroup::of(const QObject* item) {
    return item ? item->findChild<FocusGroupAttached*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

FocusGroupAttached* FocusGroup::ensure(QObject* item) {
    if (!item)
        return nullptr;
    if (auto* made =
            qobject_cast<FocusGroupAttached*>(qmlAttachedPropertiesObject<FocusGroup>(item, true)))
        return made;
    if (FocusGroupAttached* found = of(item))
        return found;
    return new FocusGroupAttached(item);
}

FocusGroupAttached::FocusGroupAttached(QObject* attachee)
    : QObject(attachee), item_(qobject_cast<QQuickItem*>(attachee)) {}

FocusGroupAttached::~FocusGroupAttached() {
    if (FocusGroupAttached* at = field_ ? FocusGroup::of(field_) : nullptr)
        at->unlinkResults(item_);
}

void FocusGroupAttached::setList(bool list) {
    if (list == list_)
        return;
    list_ = list;
    // The view's own arrow keys would move its current index and focus a delegate's root.
    if (list_ && item_ && focus::isItemView(item_))
        item_->setProperty("keyNavigationEnabled", false);
    emit listChanged();
}

void FocusGroupAttached::setWraps(bool wraps) {
    if (wraps == wraps_)
        return;
    wraps_ = wraps;
    emit wrapsChanged();
}

void FocusGroupAttached::setEntry(bool entry) {
    if (entry == entry_)
        return;
    entry_ = entry;
    emit entryChanged();
}

void FocusGroupAttached::setField(QQuickItem* field) {
    if (field == field_)
        return;
    if (FocusGroupAttached* before = field_ ? FocusGroup::of(field_) : nullptr)
        before->unlinkResults(item_);
    field_ = field;
    if (field_)
        FocusGroup::ensure(field_)->linkResults(item_);
    emit fieldChanged();
}

void FocusGroupAttached::setReady(bool ready) {
    if (ready == ready_)
        return;
    ready_ = ready;
    emit readyChanged();
}

void FocusGroupAttached::setSearchField(bool searchField) {
    if (searchField == searchField_)
        return;
    searchField_ = searchField;
    emit searchFieldChanged();
}

void FocusGroupAttached::setCurrent(QQuickItem* cell, int row) {
    currentCell_ = cell;
    currentRow_ = row;
}

void FocusGroupAttached::linkResults(QQuickItem* results) {
    results_.removeAll(nullptr);
    if (!results_.contains(results))
        results_.append(results);
    if (FocusGroupAttached* at = FocusGroup::of(results))
        connect(at, &FocusGroupAttached::readyChanged, this, &FocusGroupAttached::tryOpen,
                Qt::UniqueConnection);
    tryOpen();
}

void FocusGroupAttached::unlinkResults(QQuickItem* results) {
    results_.removeAll(results);
    if (FocusGroupAttached* at = FocusGroup::of(results))
        disconnect(at, nullptr, this, nullptr);
}

QQuickItem* FocusGroupAttached::results() const {
    for (const QPointer<QQuickItem>& list : results_) {
        FocusGroupAttached* at = list ? FocusGroup::of(list) : nullptr;
        if (at && at->field() == item_ && list->isVisible())
            return list;
    }
    return nullptr;
}

void FocusGroupAttached::openFirstResult() {
    openRequested_ = true;
    tryOpen();
}

void FocusGroupAttached::tryOpen() {
    if (!openRequested_)
        return;
    for (const QPointer<QQuickItem>& list : std::as_const(results_)) {
        FocusGroupAttached* at = list ? FocusGroup::of(list) : nullptr;
        if (at && at->field() == item_ && !at->ready())
            return;
    }
    if (results_.isEmpty())
        return;
    openRequested_ = false;
    // Once the lists have shown what they hold.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QQuickItem* list = results()) {
                if (QQuickItem* first = focus::endEntry(list, true))
                    focus::press(first);
            }
        },
        Qt::QueuedConnection);
}

namespace focus {

namespace {

// ListView.Contain: the least scrolling that shows the row whole.
constexpr int kPositionContain = 4;
// How many rows of a view the search for its checked row reads.
constexpr int kMaxCheckedScan = 64;

bool isHeaderOrFooter(const QQuickItem* view, const QQuickItem* cell) {
    return cell == viewPart(view, "headerItem") || cell == viewPart(view, "footerItem");
}

// The entry at row of view: the focus item of its cell, brought into view; none for a row
// that is no entry.
QQuickItem* entryAtRow(QQuickItem* view, int row) {
    QQuickItem* cell = bringRow(view, row);
    return cell && isEntry(cell) ? firstTabItem(cell, true) : nullptr;
}


// The cells of a list that is no view: what it holds, in order.
QList<QQuickItem*> entryCells(const QQuickItem* list) {
    QList<QQuickItem*> cells;
    for (QQuickItem* child : list->childItems()) {
        if (isEntry(child))
            cells.append(child);
    }
    return cells;
}

bool isChecked(QQuickItem* item) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item)) {
        if (iface->state().checked)
            return true;
    }
    const QVariant checked = item->property("checked");
    return checked.isValid() && checked.toBool();
}

// Checked, or selected: what a list shows as its current entry.
bool isMarked(QQuickItem* item) {
    if (isChecked(item))
        return true;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface && iface->state().selected;
}

// The first entry of view, among the rows it has made (it scrolls nothing), that is
// marked.
QQuickItem* markedMadeEntry(QQuickItem* view) {
    QQuickItem* content = viewPart(view, "contentItem");
    if (!content)
        return nullptr;
    QQuickItem* found = nullptr;
    int foundRow = -1;
    for (QQuickItem* cell : content->childItems()) {
        if (!isEntry(cell))
            continue;
        QQuickItem* item = firstTabItem(cell, true);
        if (!item || !isMarked(item))
            continue;
        const int row = rowOf(view, cell);
        if (row >= 0 && (foundRow < 0 || row < foundRow)) {
            found = item;
            foundRow = row;
        }
    }
    return found;
}

struct Step {
    int dx = 0;
    int dy = 0;
};

Step stepOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return {-1, 0};
        case Qt::Key_Right:
            return {1, 0};
        case Qt::Key_Up:
            return {0, -1};
        case Qt::Key_Down:
            return {0, 1};
        default:
            return {};
    }
}

// The rows a key moves by in view (negative: back); 0 for a key across it.
int rowStep(QQuickItem* view, int key) {
    Step step = stepOf(key);
    if (view->property("effectiveLayoutDirection").toInt() == Qt::RightToLeft)
        step.dx = -step.dx;
    if (view->inherits("QQuickGridView")) {
        const bool columnsFirst = view->property("flow").toInt() == 0;  // GridView.FlowLeftToRight
        const qreal across = columnsFirst ? view->width() : view->height();
        const qreal cell = view->property(columnsFirst ? "cellWidth" : "cellHeight").toReal();
        const int perLine = cell > 0 ? std::max(1, static_cast<int>(std::floor(across / cell))) : 1;
        return columnsFirst ? step.dx + step.dy * perLine : step.dy + step.dx * perLine;
    }
    return view->property("orientation").toInt() == Qt::Horizontal ? step.dx : step.dy;
}

ArrowMove viewMove(QQuickItem* view, QQuickItem* cell, int key, bool wraps) {
    ArrowMove move;
    const int step = rowStep(view, key);
    if (step == 0)
        return move;
    move.along = true;
    const int from = rowOf(view, cell);
    const int count = rowCount(view);
    if (from < 0)
        return move;
    for (int i = from + step, seen = 0; seen < count; i += step, ++seen) {
        if (i < 0 || i >= count) {
            if (!wraps)
                return move;
            i = step > 0 ? 0 : count - 1;
        }
        if (i == from)
            return move;
        if ((move.target = entryAtRow(view, i)))
            return move;
    }
    return move;
}

QRectF rectIn(const QQuickItem* item, const QQuickItem* list) {
    return item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
}

// Among the cells of a list that is no view: the nearest beyond cell in the key's
// direction, the cells on its line first.
ArrowMove cellMove(QQuickItem* list, QQuickItem* cell, int key, bool wraps) {
    ArrowMove move;
    const Step step = stepOf(key);
    const QList<QQuickItem*> cells = entryCells(list);
    if (step.dx == 0 && step.dy == 0)
        return move;
    // Whether the cells lie along this axis at all.
    qreal low = std::numeric_limits<qreal>::max();
    qreal high = std::numeric_limits<qreal>::lowest();
    for (QQuickItem* other : cells) {
        const QPointF centre = rectIn(other, list).center();
        const qreal at = step.dx != 0 ? centre.x() : centre.y();
        low = std::min(low, at);
        high = std::max(high, at);
    }
    if (cells.size() < 2 || high - low < 1)
        return move;
    move.along = true;
    const QPointF here = rectIn(cell, list).center();
    const auto score = [&](QQuickItem* other, qreal direction) {
        const QPointF there = rectIn(other, list).center();
        const qreal along =
            ((there.x() - here.x()) * step.dx + (there.y() - here.y()) * step.dy) * direction;
        const qreal across =
            std::abs((there.x() - here.x()) * step.dy) + std::abs((there.y() - here.y()) * step.dx);
        return std::pair{along, along + 2 * across};
    };
    QQuickItem* best = nullptr;
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (QQuickItem* other : cells) {
        if (other == cell)
            continue;
        const auto [along, total] = score(other, 1);
        if (along > 1 && total < bestScore) {
            best = other;
            bestScore = total;
        }
    }
    if (!best && wraps) {
        // Round to the far end: the cell furthest back on this line.
        qreal furthest = 0;
        for (QQuickItem* other : cells) {
            if (other == cell)
                continue;
            const auto [back, total] = score(other, -1);
            const qreal across = total - back;
            if (back > 1 && (!best || back - 2 * across > furthest)) {
                best = other;
                furthest = back - 2 * across;
            }
        }
    }
    move.target = best ? firstTabItem(best, true) : nullptr;
    return move;
}

}  // namespace

bool isItemView(const QQuickItem* item) {
    return item && item->inherits("QQuickItemView");
}

bool isList(const QQuickItem* item) {
    const FocusGroupAttached* at = FocusGroup::of(item);
    return at && at->list();
}

bool takesTabFocus(const QQuickItem* item) {
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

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

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

QQuickItem* enclosingContainer(const QQuickItem* item, QQuickItem** cell) {
    for (auto* at = const_cast<QQuickItem*>(item); at; at = at->parentItem()) {
        QQuickItem* parent = at->parentItem();
        if (!parent)
            break;
        if (isList(parent) && !isItemView(parent)) {
            *cell = at;
            return parent;
        }
        QQuickItem* view = parent->parentItem();
        if (isItemView(view) && viewPart(view, "contentItem") == parent) {
            *cell = at;
            return view;
        }
    }
    return nullptr;
}

QQuickItem* enclosingList(const QQuickItem* item, QQuickItem** cell) {
    QQuickItem* holder = nullptr;
    for (QQuickItem* at = enclosingContainer(item, &holder); at;
         at = enclosingContainer(at, &holder)) {
        if (isList(at) && isEntry(holder)) {
            *cell = holder;
            return at;
        }
    }
    return nullptr;
}

bool isEntry(QQuickItem* cell) {
    if (!cell || !cell->isVisible())
        return false;
    if (const FocusGroupAttached* at = FocusGroup::of(cell); at && !at->entry())
        return false;
    QQuickItem* content = cell->parentItem();
    QQuickItem* view = content ? content->parentItem() : nullptr;
    if (isItemView(view) && isHeaderOrFooter(view, cell))
        return false;
    return firstTabItem(cell, true) != nullptr;
}

QQuickItem* enclosingPopup(const QQuickItem* item) {
    for (auto* at = const_cast<QQuickItem*>(item); at; at = at->parentItem()) {
        if (at->inherits("QQuickPopupItem"))
            return at;
    }
    return nullptr;
}

QQuickItem* viewPart(const QQuickItem* view, const char* name) {
    return view->property(name).value<QQuickItem*>();
}

int indexAt(QQuickItem* view, qreal x, qreal y) {
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, x),
                              Q_ARG(qreal, y));
    return index;
}

int rowCount(const QQuickItem* view) {
    return view->property("count").toInt();
}

int rowOf(QQuickItem* view, const QQuickItem* cell) {
    return indexAt(view, cell->x() + cell->width() / 2, cell->y() + cell->height() / 2);
}

QQuickItem* madeRow(const QQuickItem* view, int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(const_cast<QQuickItem*>(view), "itemAtIndex",
                              Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

QQuickItem* bringRow(QQuickItem* view, int index) {
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, kPositionContain));
    return madeRow(view, index);
}

QQuickItem* entryPoint(QQuickItem* list) {
    const FocusGroupAttached* at = FocusGroup::of(list);
    if (!isItemView(list)) {
        // What the row shows as chosen (a chip, a sheet's option) outweighs where the
        // arrows last went: they only look around.
        for (QQuickItem* cell : entryCells(list)) {
            if (QQuickItem* item = firstTabItem(cell, true); item && isMarked(item))
                return item;
        }
        QQuickItem* current = at ? at->currentCell() : nullptr;
        if (current && current->parentItem() == list && isEntry(current))
            return firstTabItem(current, true);
        return endEntry(list, true);
    }
    // The entry the list marks (the page open, the track playing), when it has made it:
    // looking further would make every row of a long list.
    if (QQuickItem* marked = markedMadeEntry(list))
        return marked;
    const int count = rowCount(list);
    if (at && at->currentRow() >= 0 && at->currentRow() < count) {
        if (QQuickItem* current = entryAtRow(list, at->currentRow()))
            return current;
    }
    // The first entry in view, else the first of all.
    int start = indexAt(list, list->property("contentX").toReal() + 1,
                        list->property("contentY").toReal() + 1);
    start = std::clamp(start, 0, std::max(0, count - 1));
    for (int i = start; i < count; ++i) {
        if (QQuickItem* found = entryAtRow(list, i))
            return found;
    }
    for (int i = 0; i < start; ++i) {
        if (QQuickItem* found = entryAtRow(list, i))
            return found;
    }
    return nullptr;
}

QQuickItem* endEntry(QQuickItem* list, bool first) {
    if (!isItemView(list)) {
        const QList<QQuickItem*> cells = entryCells(list);
        if (cells.isEmpty())
            return nullptr;
        return firstTabItem(first ? cells.first() : cells.last(), true);
    }
    const int count = rowCount(list);
    for (int n = 0; n < count; ++n) {
        if (QQuickItem* found = entryAtRow(list, first ? n : count - 1 - n))
            return found;
    }
    return nullptr;
}

QQuickItem* checkedOrFirstEntry(QQuickItem* list) {
    if (!isItemView(list)) {
        for (QQuickItem* cell : entryCells(list)) {
            if (QQuickItem* item = firstTabItem(cell, true); item && isChecked(item))
                return item;
        }
        return endEntry(list, true);
    }
    // Among the rows made, which scrolls nothing: a menu's rows, not a long list's.
    const int count = std::min(rowCount(list), kMaxCheckedScan);
    for (int i = 0; i < count; ++i) {
        QQuickItem* cell = madeRow(list, i);
        if (!cell || !isEntry(cell))
            continue;
        if (QQuickItem* item = firstTabItem(cell, true); item && isChecked(item))
            return item;
    }
    return endEntry(list, true);
}

ArrowMove arrowMove(QQuickItem* list, QQuickItem* cell, int key) {
    const FocusGroupAttached* at = FocusGroup::of(list);
    const bool wraps = at && at->wraps();
    if (key == Qt::Key_Home || key == Qt::Key_End)
        return {true, endEntry(list, key == Qt::Key_Home)};
    return isItemView(list) ? viewMove(list, cell, key, wraps) : cellMove(list, cell, key, wraps);
}

bool liesInEntry(const QQuickItem* item) {
    QQuickItem* cell = nullptr;
    return enclosingList(item, &cell) != nullptr;
}

void press(QQuickItem* item) {
    if (!item)
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item)) {
        if (QAccessibleActionInterface* actions = iface->actionInterface();
            actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            actions->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    // Without a press action: the key a focused control answers.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(item, &key);
    }
}

}  // namespace focus

}  // namespace lumora::ui
