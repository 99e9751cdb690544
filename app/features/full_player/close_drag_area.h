#pragma once

#include "features/full_player/full_player_route.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <deque>

namespace lumora::full_player {

// Decides which pointer gestures over the full player may pull it down, and hands them
// to the route. It wraps the page's scroll view and watches its children's presses
// without taking them, so controls keep their taps. A press may start a close only while
// the page is scrolled no more than 1 px and only above the progress bar's top edge (so
// drags on the progress bar, the controls below it and the cards never move the page).
// Moving more than 4 px up gives the press back to the scroll view for the rest of the
// touch; moving past the slop downward takes it: children lose the press, and the
// movement goes to the route (or, while the route cannot take it, is measured against
// the page's own close distance).
class CloseDragArea : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(lumora::full_player::FullPlayerRoute* route READ route WRITE setRoute NOTIFY
                   routeChanged FINAL)
    // The page's Flickable: scrolled down, the page does not close.
    Q_PROPERTY(QQuickItem* scrollView READ scrollView WRITE setScrollView NOTIFY
                   scrollViewChanged FINAL)
    Q_PROPERTY(QQuickItem* progressBar READ progressBar WRITE setProgressBar NOTIFY
                   progressBarChanged FINAL)
    // The page's height, against which a drag moves the route.
    Q_PROPERTY(double pageHeight READ pageHeight WRITE setPageHeight NOTIFY pageHeightChanged FINAL)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged FINAL)

public:
    // Half the platform's touch slop, which Linux does not report (18 px is assumed).
    static constexpr double kSlop = 18.0 / 2.0;
    static constexpr double kUpwardGiveUp = 4.0;
    static constexpr double kMaxScroll = 1.0;

    explicit CloseDragArea(QQuickItem* parent = nullptr);

    FullPlayerRoute* route() const noexcept { return route_; }
    void setRoute(FullPlayerRoute* route);
    QQuickItem* scrollView() const noexcept { return scrollView_; }
    void setScrollView(QQuickItem* view);
    QQuickItem* progressBar() const noexcept { return progressBar_; }
    void setProgressBar(QQuickItem* bar);
    double pageHeight() const noexcept { return pageHeight_; }
    void setPageHeight(double height);
    bool dragging() const noexcept { return dragging_; }

    // Whether a press at scenePos may start a close.
    Q_INVOKABLE bool canStartClose(QPointF scenePos) const;

signals:
    void routeChanged();
    void scrollViewChanged();
    void progressBarChanged();
    void pageHeightChanged();
    void draggingChanged();
    // A drag the route did not take was long or fast enough: the page should close.
    void closeRequested();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    struct Sample {
        qint64 ms;
        double y;
    };

    bool press(QPointF scenePos, qint64 ms);
    // True when the area has the gesture (the event is its own).
    bool move(QPointF scenePos, qint64 ms);
    bool release(QPointF scenePos, qint64 ms);
    void startDrag(double y, qint64 ms);
    void endDrag(double velocityY);
    double releaseVelocity() const;
    void setDragging(bool dragging);

    QPointer<FullPlayerRoute> route_;
    QPointer<QQuickItem> scrollView_;
    QPointer<QQuickItem> progressBar_;
    double pageHeight_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    QPointF down_;
    double lastY_ = 0;
    std::deque<Sample> samples_;
    PageDrag drag_;
};

}  // namespace lumora::full_player
