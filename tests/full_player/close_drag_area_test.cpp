// The close-drag area over real pointer events in a window: which presses may pull the
// full player down, that controls keep their taps, and when the gesture is handed over.
#include "manual_clock.h"

#include "features/full_player/close_drag_area.h"
#include "features/full_player/full_player_route.h"
#include "ui/context/frame_clock.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace lumora::full_player {
namespace {

using namespace std::chrono_literals;

// A control that takes presses and counts its taps.
class TapTarget : public QQuickItem {
public:
    // A plain QQuickItem accepts no mouse buttons, so without this call a press would never be
    // delivered here and no tap could be counted.
    explicit TapTarget(QQuickItem* parent) : QQuickItem(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    int taps = 0;

protected:
    // Accepting the press makes this item the mouse grabber, so the release comes here too unless
    // another item takes the grab in between. That is how a pull costs the control its tap.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (contains(mapFromScene(event->scenePosition())))
            ++taps;
    }
};

// A page: header control at 100..200, progress bar at 500..540, a control below it; the
// stand-in scroll view carries the Flickable's contentY and originY.
struct Page {
    // The route is opened and its slide run out before the area gets it, so each page starts at
    // rest with value 1. The extra 32 ms are two 16 ms steps past the nominal end.
    Page() {
        route.bind(frames);
        route.open();
        clock.advance(FullPlayerRoute::kOpenDuration + 32ms);
        window.resize(400, 800);
        area = new CloseDragArea(window.contentItem());
        area->setSize(QSizeF(400, 800));
        area->setRoute(&route);
        area->setPageHeight(800);
        scroll = new QQuickItem(area);
        scroll->setSize(QSizeF(400, 800));
        // A plain item has no such properties; setProperty adds them dynamically, so tests can set
        // a scroll offset without a real Flickable.
        scroll->setProperty("contentY", 0.0);
        scroll->setProperty("originY", 0.0);
        header = new TapTarget(scroll);
        header->setPosition(QPointF(0, 100));
        header->setSize(QSizeF(400, 100));
        progress = new QQuickItem(scroll);
        progress->setPosition(QPointF(0, 500));
        progress->setSize(QSizeF(400, 40));
        below = new TapTarget(scroll);
        below->setPosition(QPointF(0, 600));
        below->setSize(QSizeF(400, 100));
        area->setScrollView(scroll);
        area->setProgressBar(progress);
        window.show();
    }

    // Buttons are those held after the event, as Qt defines it: still the left one during a move,
    // none on release. The point serves as both local and scene position because the event goes to
    // the window itself.
    void send(QEvent::Type type, double y, Qt::MouseButtons buttons) {
        const QPointF pos(200, y);
        QMouseEvent event(type, pos, pos, window.mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        // Each event is stamped 16 ms after the last, so speeds follow from the test's step sizes
        // and not from how fast the test runs.
        event.setTimestamp(ulong(ms += 16));
        QCoreApplication::sendEvent(&window, &event);
    }
    void press(double y) { send(QEvent::MouseButtonPress, y, Qt::LeftButton); }
    void moveTo(double y) { send(QEvent::MouseMove, y, Qt::LeftButton); }
    void release(double y) { send(QEvent::MouseButtonRelease, y, Qt::NoButton); }

    // Order matters: the frame clock refers to the manual clock, and the window, declared after
    // the route, is destroyed first, taking the area that points to the route with it.
    player::test::ManualClock clock;
    ui::FrameClock frames{clock};
    FullPlayerRoute route;
    QQuickWindow window;
    CloseDragArea* area = nullptr;
    QQuickItem* scroll = nullptr;
    TapTarget* header = nullptr;
    QQuickItem* progress = nullptr;
    TapTarget* below = nullptr;
    qint64 ms = 1000;
};

TEST(CloseDragArea, OnlyPressesAboveTheProgressBarOnAnUnscrolledPageMayPull) {
    struct Case {
        const char* name;
        double scrolled;
        double pressY;
        std::vector<double> path;  // offsets from the press, in order
        bool pulls;
    };
    const Case cases[] = {
        {"header, straight down", 0, 150, {3, 6, 9, 12, 20, 30}, true},
        {"scrolled 1 px", 1, 150, {3, 6, 9, 12, 20, 30}, true},
        {"scrolled 2 px", 2, 150, {3, 6, 9, 12, 20, 30}, false},
        {"just above the progress bar", 0, 499, {3, 6, 9, 12, 20, 30}, true},
        {"the progress bar's top row", 0, 500, {3, 6, 9, 12, 20, 30}, false},
        {"below the progress bar", 0, 620, {3, 6, 9, 12, 20, 30}, false},
        {"4 px up, then down", 0, 150, {-2, -4, 0, 6, 12, 30}, true},
        {"5 px up, then down", 0, 150, {-2, -5, 0, 6, 12, 30}, false},
        {"within the slop", 0, 150, {3, 6, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.scroll->setProperty("contentY", c.scrolled);
        page.press(c.pressY);
        bool moved = false;
        // The flag latches, so a page that was moved at any point of the path counts as pulled,
        // even if it came back.
        for (double offset : c.path) {
            page.moveTo(c.pressY + offset);
            moved = moved || page.route.mode() == FullPlayerRoute::Mode::Dragging;
        }
        EXPECT_EQ(moved, c.pulls);
        EXPECT_EQ(page.area->dragging(), c.pulls);
        // With a last offset of 30, the page has moved by (30 - kSlop) / 800 of its height.
        if (c.pulls) {
            // What went past the slop moved the page.
            EXPECT_NEAR(page.route.value(), 1.0 - (c.path.back() - CloseDragArea::kSlop) / 800, 1e-9);
        } else {
            EXPECT_EQ(page.route.value(), 1.0);
        }
        page.release(c.pressY + c.path.back());
        EXPECT_FALSE(page.area->dragging());
        EXPECT_NE(page.route.mode(), FullPlayerRoute::Mode::Dragging);
        // Only presses at 150 land on the header. The longest path ends at 180, still inside
        // 100..200, so an unpulled release does count as a tap.
        if (c.pressY == 150) {
            // A pulled press is taken from the control; otherwise the control taps.
            EXPECT_EQ(page.header->taps, c.pulls ? 0 : 1);
        }
    }
}

TEST(CloseDragArea, ControlsKeepTheirTaps) {
    Page page;
    page.press(150);
    page.moveTo(152);
    page.release(152);
    EXPECT_EQ(page.header->taps, 1);
    page.press(650);
    page.release(650);
    EXPECT_EQ(page.below->taps, 1);
    EXPECT_EQ(page.route.value(), 1.0);
}

TEST(CloseDragArea, AFastPullClosesThePage) {
    Page page;
    page.press(150);
    // The last move is 180 px down, at most 180 / 800 = 0.225 of the page. That is short of a
    // quarter, so speed has to close it.
    for (double y = 150; y <= 330; y += 30)
        page.moveTo(y);
    ASSERT_TRUE(page.area->dragging());
    page.release(360);
    // 30 px per 16 ms: well past 700 px/s.
    EXPECT_EQ(page.route.mode(), FullPlayerRoute::Mode::Closing);
}

TEST(CloseDragArea, APullWhileTheRouteCannotMoveClosesThroughThePage) {
    Page page;
    page.route.setCurrent(false);  // something lies over it: the page alone measures
    int closes = 0;
    QObject::connect(page.area, &CloseDragArea::closeRequested, [&] { ++closes; });
    page.press(150);
    // Steps of 10 px per 16 ms make 625 px/s, below the 700 px/s limit, so the close has to come
    // from the distance.
    for (double y = 150; y <= 300; y += 10)
        page.moveTo(y);
    EXPECT_EQ(page.route.value(), 1.0);
    page.release(300);
    EXPECT_EQ(closes, 1) << "more than 120 px down";
}

}  // namespace
}  // namespace lumora::full_player
