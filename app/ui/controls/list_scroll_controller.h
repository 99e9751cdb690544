#pragma once

#include "ui/context/frame_clock.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QQmlParserStatus>

#include <chrono>

class QAbstractItemModel;
class QQuickItem;

namespace lumora::ui {

// The usual speed of a list under a row held in one of its edge zones, in pixels per
// second for each pixel of depth into the zone: a quarter of the depth per 16 ms frame.
inline constexpr double kDefaultEdgeVelocity = 15.625;

// How far a list scrolls in elapsed while a dragged row is held at pointerY (view
// coordinates) near one of its edges: velocity times the depth into the edge zone per
// second, negative toward the top; 0 outside the zones.
double edgeScrollStep(double pointerY, double viewHeight, double edge,
                      std::chrono::microseconds elapsed,
                      double velocity = kDefaultEdgeVelocity) noexcept;

// The row a row dragged from `from` by offset pixels would land on, among count rows of
// extent.
int dragTarget(int from, double offset, double extent, int count) noexcept;

// Where a row stands while another is dragged: the dragged one follows the pointer,
// those it passed make room.
double dragShift(int row, int from, int to, double offset, double extent) noexcept;

// What a vertical ListView needs while its rows change under the user:
// - When rows come in, go or move (or the model resets), the first visible row keeps its
//   place on screen: it is followed through the change (gone once removed) and the view
//   is scrolled back to it once the change is laid out. Not at the top, where new rows
//   show, nor while the list moves under the user's hand. Row tops come from the view's
//   own delegates, so rows of any height (section headings, a sort bar) hold exactly,
//   wherever the view had only estimated the rows above.
// - A reorder drag: the lifted row, the row it would land on and how far it has moved;
//   held near an edge, the list scrolls on the frame clock (only then subscribed), within
//   the content's ends. Dragged rows all have rowExtent.
//
//   ListView {
//       id: list
//       ListScrollController { id: scroll; view: list; rowExtent: Theme.listRowExtent
//                              onDropped: (from, to) => tracks.moveRow(from, to) }
//       delegate: TrackRow {
//           lifted: scroll.dragFrom === index
//           transform: Translate { y: scroll.dragFrom < 0 ? 0 : scroll.shiftOf(index) }
//           onReorderBegan: (sceneY) => scroll.beginDrag(index, sceneY) …
//       }
//   }
// The model is the view's. Every drag property shares dragChanged, so a binding that reads
// one of them and calls shiftOf() follows the whole drag. Created by QML, it takes the
// frame clock from its engine's container; tests bind their own.
class ListScrollController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged FINAL)
    Q_PROPERTY(double rowExtent READ rowExtent WRITE setRowExtent NOTIFY rowExtentChanged FINAL)
    Q_PROPERTY(int dragFrom READ dragFrom NOTIFY dragChanged FINAL)
    Q_PROPERTY(int dragTo READ dragTo NOTIFY dragChanged FINAL)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY dragChanged FINAL)
    // Whether the list scrolls by itself under a dragged row.
    Q_PROPERTY(bool edgeScrolling READ edgeScrolling NOTIFY edgeScrollingChanged FINAL)
    // How fast it scrolls then (edgeScrollStep's velocity).
    Q_PROPERTY(double edgeVelocity READ edgeVelocity WRITE setEdgeVelocity NOTIFY
                   edgeVelocityChanged FINAL)

public:
    explicit ListScrollController(QObject* parent = nullptr);
    ~ListScrollController() override;

    void bind(FrameClock& frames);

    QQuickItem* view() const noexcept;
    void setView(QQuickItem* view);
    double rowExtent() const noexcept { return rowExtent_; }
    void setRowExtent(double extent);

    int dragFrom() const noexcept { return dragFrom_; }
    int dragTo() const noexcept { return dragTo_; }
    double dragOffset() const noexcept { return dragOffset_; }
    bool edgeScrolling() const noexcept { return edgeFrame_.active(); }
    double edgeVelocity() const noexcept { return edgeVelocity_; }
    void setEdgeVelocity(double velocity);

    Q_INVOKABLE double shiftOf(int row) const noexcept;
    // The pointer in window coordinates.
    Q_INVOKABLE void beginDrag(int row, double sceneY);
    Q_INVOKABLE void moveDrag(double sceneY);
    // Emits dropped() when the row lands elsewhere.
    Q_INVOKABLE void endDrag();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void viewChanged();
    void rowExtentChanged();
    void dragChanged();
    void edgeScrollingChanged();
    void edgeVelocityChanged();
    void dropped(int from, int to);
    // After each change of the rows that happened while a row was held: the row followed
    // through it (-1 once it went) and the contentY the view was given (its old one when
    // nothing was restored).
    void rowHeld(int row, double contentY);

private slots:
    void attachModel();

private:
    void hold();
    void restore();

    void followPointer();
    void syncEdgeScroll();
    void onFrame(std::chrono::microseconds now);
    double pointerY(double sceneY) const;
    int rowCount() const;

    QPointer<QQuickItem> view_;
    QPointer<QAbstractItemModel> model_;
    QList<QMetaObject::Connection> modelConnections_;
    QMetaObject::Connection viewModelConnection_;
    double rowExtent_ = 0;
    double edgeVelocity_ = kDefaultEdgeVelocity;

    // The change under way: whether it is, whether it holds a row, and that row with the
    // view's top's distance below the row's top.
    bool changing_ = false;
    bool holding_ = false;
    QPersistentModelIndex held_;
    double heldOffset_ = 0;

    FrameClock* frames_ = nullptr;
    FrameClock::Subscription edgeFrame_;
    std::chrono::microseconds lastFrame_{0};
    int dragFrom_ = -1;
    int dragTo_ = -1;
    double dragOffset_ = 0;
    double dragStart_ = 0;  // the pointer's content y at the lift
    double pointerY_ = 0;   // the pointer in the view
};

}  // namespace lumora::ui
