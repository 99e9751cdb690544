#include "ui/controls/list_scroll_controller.h"

#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

// The view is a QML ListView, reached through what QML itself can call on it.

double listViewReal(const QQuickItem& view, const char* name) {
    return view.property(name).toDouble();
}

bool listViewMoving(const QQuickItem& view) {
    return view.property("moving").toBool();
}

void listViewLayout(QQuickItem& view) {
    QMetaObject::invokeMethod(&view, "forceLayout");
}

int listViewIndexAt(QQuickItem& view, qreal x, qreal y) {
    int index = -1;
    QMetaObject::invokeMethod(&view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, x),
                              Q_ARG(qreal, y));
    return index;
}

QQuickItem* listViewItemAt(QQuickItem& view, int index) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(&view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                              Q_ARG(int, index));
    return item;
}

// ListView.Beginning.
constexpr int kListViewBeginning = 0;

void listViewShowAtTop(QQuickItem& view, int index) {
    QMetaObject::invokeMethod(&view, "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, kListViewBeginning));
}

}  // namespace

double edgeScrollStep(double pointerY, double viewHeight, double edge,
                      std::chrono::microseconds elapsed, double velocity) noexcept {
    const double micros = static_cast<double>(elapsed.count());
    if (pointerY < edge)
        return -(edge - pointerY) * velocity * micros / 1e6;
    if (pointerY > viewHeight - edge)
        return (pointerY - viewHeight + edge) * velocity * micros / 1e6;
    return 0;
}

int dragTarget(int from, double offset, double extent, int count) noexcept {
    if (count <= 0)
        return from;
    // Half a row rounds toward the end, either way.
    const int rows = extent > 0 ? static_cast<int>(std::floor(offset / extent + 0.5)) : 0;
    return std::clamp(from + rows, 0, count - 1);
}

double dragShift(int row, int from, int to, double offset, double extent) noexcept {
    if (from < 0)
        return 0;
    if (row == from)
        return offset;
    if (from < row && row <= to)
        return -extent;
    if (to <= row && row < from)
        return extent;
    return 0;
}

ListScrollController::ListScrollController(QObject* parent) : QObject(parent) {}

ListScrollController::~ListScrollController() = default;

void ListScrollController::bind(FrameClock& frames) {
    edgeFrame_.reset();
    frames_ = &frames;
    syncEdgeScroll();
}

void ListScrollController::componentComplete() {
    if (frames_)
        return;
    if (AppContext* context = AppContext::of(this)) {
        ServiceContainer& services = context->services();
        if (services.isDeclared<FrameClock>())
            bind(services.get<FrameClock>());
    }
}

QQuickItem* ListScrollController::view() const noexcept {
    return view_.data();
}

void ListScrollController::setView(QQuickItem* view) {
    if (view == view_)
        return;
    if (view_)
        disconnect(viewModelConnection_);
    view_ = view;
    if (view) {
        const QMetaObject* meta = view->metaObject();
        const int model = meta->indexOfProperty("model");
        const int slot = metaObject()->indexOfSlot("attachModel()");
        if (model >= 0 && meta->property(model).hasNotifySignal())
            viewModelConnection_ = connect(view, meta->property(model).notifySignal(), this,
                                           metaObject()->method(slot));
    }
    attachModel();
    emit viewChanged();
}

void ListScrollController::setRowExtent(double extent) {
    if (extent == rowExtent_)
        return;
    rowExtent_ = extent;
    emit rowExtentChanged();
}

void ListScrollController::setEdgeVelocity(double velocity) {
    if (velocity == edgeVelocity_)
        return;
    edgeVelocity_ = velocity;
    emit edgeVelocityChanged();
}

void ListScrollController::attachModel() {
    for (const auto& c : modelConnections_)
        disconnect(c);
    modelConnections_.clear();
    changing_ = false;
    holding_ = false;
    held_ = QPersistentModelIndex();
    model_ =
        view_ ? qobject_cast<QAbstractItemModel*>(qvariant_cast<QObject*>(view_->property("model")))
              : nullptr;
    if (!model_)
        return;
    using M = QAbstractItemModel;
    // The view hears of a change on its own connection to the model, made when the model
    // was set; the restore connects as the change begins, so it runs after the view has
    // taken the change in.
    const auto holdAcross = [this](auto aboutToChange, auto changed) {
        modelConnections_ << connect(model_, aboutToChange, this, [this, changed] {
            if (changing_)
                return;
            hold();
            connect(
                model_, changed, this, [this] { restore(); }, Qt::SingleShotConnection);
        });
    };
    holdAcross(&M::rowsAboutToBeInserted, &M::rowsInserted);
    holdAcross(&M::rowsAboutToBeRemoved, &M::rowsRemoved);
    holdAcross(&M::rowsAboutToBeMoved, &M::rowsMoved);
    holdAcross(&M::modelAboutToBeReset, &M::modelReset);
}

void ListScrollController::hold() {
    changing_ = true;
    holding_ = false;
    held_ = QPersistentModelIndex();
    if (!view_ || listViewMoving(*view_))
        return;
    // Rows changed earlier and not yet laid out would show a stale first row.
    listViewLayout(*view_);
    const double contentY = listViewReal(*view_, "contentY");
    if (contentY <= listViewReal(*view_, "originY"))
        return;
    const int row = listViewIndexAt(*view_, view_->width() / 2, contentY);
    QQuickItem* item = row >= 0 ? listViewItemAt(*view_, row) : nullptr;
    if (!item)
        return;
    held_ = QPersistentModelIndex(model_->index(row, 0));
    heldOffset_ = contentY - item->y();
    holding_ = true;
}

void ListScrollController::restore() {
    changing_ = false;
    if (!holding_)
        return;
    holding_ = false;
    const int row = held_.isValid() ? held_.row() : -1;
    held_ = QPersistentModelIndex();
    if (!view_)
        return;
    double contentY = listViewReal(*view_, "contentY");
    if (row >= 0 && !listViewMoving(*view_)) {
        listViewLayout(*view_);
        QQuickItem* item = listViewItemAt(*view_, row);
        if (!item) {
            // Pushed out of what the view keeps made: lay it out at the top first.
            listViewShowAtTop(*view_, row);
            item = listViewItemAt(*view_, row);
        }
        if (item) {
            contentY = item->y() + heldOffset_;
            view_->setProperty("contentY", contentY);
        }
    }
    emit rowHeld(row, contentY);
}

double ListScrollController::shiftOf(int row) const noexcept {
    return dragShift(row, dragFrom_, dragTo_, dragOffset_, rowExtent_);
}

double ListScrollController::pointerY(double sceneY) const {
    return view_ ? view_->mapFromScene(QPointF(0, sceneY)).y() : sceneY;
}

int ListScrollController::rowCount() const {
    return model_ ? model_->rowCount() : 0;
}

void ListScrollController::beginDrag(int row, double sceneY) {
    if (!view_ || row < 0)
        return;
    pointerY_ = pointerY(sceneY);
    dragStart_ = pointerY_ + listViewReal(*view_, "contentY");
    dragOffset_ = 0;
    dragFrom_ = row;
    dragTo_ = row;
    emit dragChanged();
    syncEdgeScroll();
}

void ListScrollController::moveDrag(double sceneY) {
    if (dragFrom_ < 0 || !view_)
        return;
    pointerY_ = pointerY(sceneY);
    followPointer();
    syncEdgeScroll();
}

void ListScrollController::endDrag() {
    if (dragFrom_ < 0)
        return;
    const int from = dragFrom_;
    const int to = dragTo_;
    dragFrom_ = -1;
    dragTo_ = -1;
    dragOffset_ = 0;
    emit dragChanged();
    syncEdgeScroll();
    if (from != to)
        emit dropped(from, to);
}

void ListScrollController::followPointer() {
    dragOffset_ = pointerY_ + (view_ ? listViewReal(*view_, "contentY") : 0) - dragStart_;
    dragTo_ = dragTarget(dragFrom_, dragOffset_, rowExtent_, rowCount());
    emit dragChanged();
}

void ListScrollController::syncEdgeScroll() {
    const bool wanted =
        frames_ && view_ && dragFrom_ >= 0 &&
        edgeScrollStep(pointerY_, view_->height(), rowExtent_, FrameClock::kFrameInterval,
                       edgeVelocity_) != 0;
    if (wanted == edgeFrame_.active())
        return;
    if (wanted) {
        lastFrame_ = frames_->now();
        edgeFrame_ = frames_->subscribe([this](std::chrono::microseconds now) { onFrame(now); });
    } else {
        edgeFrame_.reset();
    }
    emit edgeScrollingChanged();
}

void ListScrollController::onFrame(std::chrono::microseconds now) {
    const auto elapsed = now - lastFrame_;
    lastFrame_ = now;
    if (!view_)
        return;
    const double step =
        edgeScrollStep(pointerY_, view_->height(), rowExtent_, elapsed, edgeVelocity_);
    if (step == 0)
        return;
    const double contentY = listViewReal(*view_, "contentY");
    const double top = listViewReal(*view_, "originY");
    const double end = std::max(top, top + listViewReal(*view_, "contentHeight") - view_->height());
    const double next = std::clamp(contentY + step, top, end);
    if (next != contentY)
        view_->setProperty("contentY", next);
    followPointer();
}

}  // namespace lumora::ui
