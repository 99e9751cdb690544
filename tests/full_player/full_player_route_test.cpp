// The full player's route and its drag protocol on a stepped frame clock: where a
// release closes or springs back, how long the slide out after a drag takes, the clamps,
// and when the backdrop and the standing state show.
#include "manual_clock.h"

#include "features/full_player/full_player_route.h"
#include "ui/context/frame_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace lumora::full_player {
namespace {

using namespace std::chrono_literals;
using Mode = FullPlayerRoute::Mode;
using Status = FullPlayerRoute::Status;

// Shares one route on a stepped clock. The members depend on each other in order: the frame clock
// refers to the manual clock, and the route is bound to the frame clock.
class RouteDrag : public ::testing::Test {
protected:
    RouteDrag() { route.bind(frames); }

    // Opens the route and lets the way in finish.
    void openFully() {
        route.open();
        // Two 16 ms steps beyond the duration make sure that the last frame falls after the end. A
        // failed ASSERT below leaves only this helper, not the calling test.
        clock.advance(FullPlayerRoute::kOpenDuration + 32ms);
        ASSERT_EQ(route.status(), Status::Completed);
        ASSERT_TRUE(route.standing());
    }

    player::test::ManualClock clock;
    ui::FrameClock frames{clock};
    FullPlayerRoute route;
};

TEST_F(RouteDrag, ReleasesCloseOrSpringBackAsThePullAndFlingSay) {
    struct Case {
        const char* name;
        double dragFraction;  // how far down the page was dragged
        double velocity;      // px/s, positive down
        bool covered;
        std::optional<std::chrono::milliseconds> closesIn;  // none: springs back
    };
    // The limits are strict: a quarter or 700 px/s springs back, anything more closes. An upward
    // fling of 800 overrides a long pull, one of 500 does not. The closing time is twice the
    // remaining way over the speed: from 0.9 of 800 px, 1440 / 6400 gives 225 ms. 8000 px/s would
    // give 180 ms, raised to 200, and 4000 px/s 360 ms, cut to 250.
    const Case cases[] = {
        {"a quarter, no fling", 0.25, 0, false, std::nullopt},
        {"26 %, slow upward fling", 0.26, -500, false, 250ms},
        {"80 %, upward fling of 800", 0.80, -800, false, std::nullopt},
        {"a little, 700 px/s down", 0.01, 700, false, std::nullopt},
        {"a little, 701 px/s down", 0.01, 701, false, 250ms},
        {"0.9, 8000 px/s: floor", 0.10, 8000, false, 200ms},
        {"0.9, 6400 px/s", 0.10, 6400, false, 225ms},
        {"0.9, 4000 px/s: cap", 0.10, 4000, false, 250ms},
        {"past half, slow", 0.55, 0, false, 250ms},
        {"covered meanwhile", 0.55, 0, true, std::nullopt},
        {"covered, flung", 0.10, 4000, true, std::nullopt},
    };
    constexpr double kHeight = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and route, so no mode, value or signal count carries over.
        player::test::ManualClock caseClock;
        ui::FrameClock caseFrames{caseClock};
        FullPlayerRoute r;
        r.bind(caseFrames);
        QSignalSpy pops(&r, &FullPlayerRoute::popRequested);
        QSignalSpy gone(&r, &FullPlayerRoute::dismissed);
        r.open();
        caseClock.advance(FullPlayerRoute::kOpenDuration + 32ms);
        ASSERT_TRUE(r.beginDrag());
        EXPECT_EQ(r.mode(), Mode::Dragging);
        EXPECT_FALSE(r.standing()) << "the shell shows through while dragged";
        r.dragBy(c.dragFraction);
        const double released = r.value();
        EXPECT_NEAR(released, 1.0 - c.dragFraction, 1e-9);
        EXPECT_GT(r.backdrop(), 0.0);
        // Covering happens between the drag and its release, so the drag itself was accepted; the
        // release must then spring back however far or fast it was.
        r.setCurrent(!c.covered);
        r.endDrag(c.velocity, kHeight);

        if (!c.closesIn) {
            EXPECT_EQ(r.mode(), Mode::SpringBack);
            EXPECT_EQ(pops.count(), 0);
            // One frame short of the end, then one past it, which pins the spring's duration to
            // within a frame.
            caseClock.advance(FullPlayerRoute::kSpringDuration - 16ms);
            EXPECT_LT(r.value(), 1.0);
            caseClock.advance(32ms);
            EXPECT_EQ(r.value(), 1.0);
            EXPECT_EQ(r.mode(), Mode::Normal);
            EXPECT_EQ(r.standing(), true);
            EXPECT_EQ(gone.count(), 0);
            continue;
        }
        EXPECT_EQ(r.mode(), Mode::Closing);
        // The pop is requested at the release, while dismissed waits for the end of the slide. Its
        // count is still 0 one frame before that.
        EXPECT_EQ(pops.count(), 1);
        EXPECT_EQ(r.closeFrom(), released);
        // It goes on from where it was let go, the rest of the way in exactly t.
        EXPECT_NEAR(r.position(), released, 1e-9);
        const auto t = std::chrono::duration_cast<std::chrono::microseconds>(*c.closesIn);
        // The reverse duration is for the whole way from 1 to 0, so it is stretched by the
        // released value: 225 ms from 0.9 means 250 ms in full. The tolerance is one microsecond
        // of rounding.
        EXPECT_NEAR(double(r.reverseDuration().count()) * released, double(t.count()), 1.0);
        EXPECT_NEAR(double(r.remaining().count()), double(t.count()), 1.0);
        caseClock.advance(*c.closesIn - 16ms);
        EXPECT_GT(r.value(), 0.0);
        EXPECT_EQ(gone.count(), 0);
        // Accelerating downward: x² / closeFrom lies under x.
        EXPECT_LT(r.position(), r.value());
        caseClock.advance(32ms);
        EXPECT_EQ(r.value(), 0.0);
        EXPECT_EQ(gone.count(), 1);
    }
}

TEST_F(RouteDrag, DraggingIsClampedSoADragAloneNeverRemovesThePage) {
    openFully();
    ASSERT_TRUE(route.beginDrag());
    route.dragBy(-0.3);
    EXPECT_EQ(route.value(), 1.0) << "dragging up stops at the open position";
    route.dragBy(5.0);
    // Even a pull of five page heights stops at the lowest drag value; the page leaves only
    // through the release.
    EXPECT_EQ(route.value(), FullPlayerRoute::kLowestDragValue);
    QSignalSpy gone(&route, &FullPlayerRoute::dismissed);
    route.endDrag(0, 800);
    EXPECT_EQ(route.mode(), Mode::Closing);
    // Without a fling the slide takes its longest time, so that limit plus one frame is enough.
    clock.advance(FullPlayerRoute::kSlowestDragClose + 16ms);
    EXPECT_EQ(gone.count(), 1);
}

TEST_F(RouteDrag, TheNormalSlidesNeverDimAndTheShellHidesOnlyWhileOpen) {
    QSignalSpy shown(&route, &FullPlayerRoute::shown);
    EXPECT_FALSE(route.beginDrag()) << "not opened yet";
    route.open();
    EXPECT_EQ(route.status(), Status::Forward);
    // 18 frames make 288 ms. The check inside allows for the opening to complete during the loop,
    // since a finished route does stand and can be dragged.
    for (int frame = 0; frame < 18; ++frame) {
        clock.advance(16ms);
        EXPECT_EQ(route.backdrop(), 0.0) << frame;
        const double x = route.value();
        // Ease-out-cubic on the way in: a value of 0.5 already places the page at 0.875.
        EXPECT_NEAR(route.position(), 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x), 1e-9);
        if (route.status() != Status::Completed) {
            EXPECT_FALSE(route.standing());
            EXPECT_FALSE(route.beginDrag()) << "a drag while it opens is the page's alone";
        }
    }
    clock.advance(32ms);
    EXPECT_TRUE(route.standing());
    EXPECT_EQ(shown.count(), 1);

    QSignalSpy gone(&route, &FullPlayerRoute::dismissed);
    route.close();
    // The shell must show from the moment of closing, before the first frame moves the page.
    EXPECT_FALSE(route.standing());
    EXPECT_EQ(route.status(), Status::Reverse);
    clock.advance(FullPlayerRoute::kCloseDuration - 16ms);
    EXPECT_GT(route.value(), 0.0);
    EXPECT_EQ(route.backdrop(), 0.0);
    const double x = route.value();
    EXPECT_NEAR(route.position(), x * x * x, 1e-9) << "ease-in-cubic on the way out";
    clock.advance(32ms);
    EXPECT_EQ(gone.count(), 1);
    // Closing a route that is already gone must not announce its end again.
    route.close();
    EXPECT_EQ(gone.count(), 1) << "closed once";
}

TEST_F(RouteDrag, TheBackdropFollowsThePageOnlyWhileDraggedOrAfterADrag) {
    openFully();
    ASSERT_TRUE(route.beginDrag());
    route.dragBy(0.4);
    EXPECT_NEAR(route.backdrop(), 0.6, 1e-9);
    route.endDrag(0, 800);
    EXPECT_EQ(route.mode(), Mode::Closing);
    // At the release the curve gives 0.6² / 0.6 = 0.6, so the backdrop does not jump when the drag
    // turns into a slide.
    EXPECT_NEAR(route.backdrop(), 0.6, 1e-9);
    clock.advance(100ms);
    // From here it follows the eased position, not the linear value: 100 of 250 ms bring the value
    // to about 0.36 and the position to about 0.22.
    EXPECT_NEAR(route.backdrop(), route.position(), 1e-9);
    EXPECT_LT(route.backdrop(), 0.6);
}

TEST_F(RouteDrag, ClosingDuringASpringEndsTheSpringAndSlidesOutNormally) {
    openFully();
    ASSERT_TRUE(route.beginDrag());
    route.dragBy(0.1);
    route.endDrag(0, 800);
    ASSERT_EQ(route.mode(), Mode::SpringBack);
    EXPECT_FALSE(route.beginDrag()) << "not at rest";
    clock.advance(32ms);
    route.close();
    // The mode goes back to Normal, not to Closing, so the slide out is the ordinary one and the
    // backdrop drops to 0 at once.
    EXPECT_EQ(route.mode(), Mode::Normal);
    EXPECT_EQ(route.status(), Status::Reverse);
    EXPECT_EQ(route.backdrop(), 0.0);
}

TEST_F(RouteDrag, ClosedWhileDraggedItLeavesFromWhereItIsAndIgnoresTheRestOfTheDrag) {
    openFully();
    ASSERT_TRUE(route.beginDrag());
    route.dragBy(0.2);
    QSignalSpy gone(&route, &FullPlayerRoute::dismissed);
    route.close();
    EXPECT_EQ(route.mode(), Mode::Closing);
    EXPECT_NEAR(route.position(), 0.8, 1e-9);
    // The finger may still be down when something else closes the page, so late drag calls must
    // neither move it nor turn it round, even with a strong upward fling.
    route.dragBy(-0.5);
    route.endDrag(-2000, 800);
    EXPECT_NEAR(route.value(), 0.8, 1e-9) << "not moved, not sprung back";
    EXPECT_EQ(route.status(), Status::Reverse);
    clock.advance(FullPlayerRoute::kCloseDuration + 16ms);
    EXPECT_EQ(gone.count(), 1);
}

TEST_F(RouteDrag, APageDragTheRouteDidNotTakeClosesAfterALongOrFastPull) {
    struct Case {
        const char* name;
        double distance;
        double back;  // moved up again afterwards
        double velocity;
        bool closes;
    };
    const Case cases[] = {
        {"120 px, slow", 120, 0, 0, false},
        {"121 px, slow", 121, 0, 0, true},
        {"short, 700 px/s", 30, 0, 700, false},
        {"short, 701 px/s", 30, 0, 701, true},
        {"long but back up", 200, 150, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player::test::ManualClock caseClock;
        ui::FrameClock caseFrames{caseClock};
        FullPlayerRoute r;
        r.bind(caseFrames);
        r.open();
        // The route refuses a drag while it opens, so the page drag keeps its own measure and
        // leaves the route's value alone.
        caseClock.advance(100ms);  // still opening
        PageDrag drag;
        drag.start(r);
        EXPECT_FALSE(drag.routeDrag);
        const double before = r.value();
        drag.update(r, c.distance, 800);
        // Moves add up with their sign: 200 down and 150 up leave 50 px, too short to close. The
        // limits are strict, so 120 px stay and 121 px close.
        drag.update(r, -c.back, 800);
        EXPECT_EQ(r.value(), before) << "the page does not move";
        EXPECT_EQ(drag.end(r, c.velocity, 800), c.closes);
    }
}

TEST_F(RouteDrag, APageDragOnAnOpenRouteMovesItByTheHeightsFraction) {
    openFully();
    PageDrag drag;
    drag.start(route);
    ASSERT_TRUE(drag.routeDrag);
    drag.update(route, 200, 800);
    EXPECT_NEAR(route.value(), 0.75, 1e-9);
    // False here only means that the page need not ask for a close: when the route took the drag,
    // the route decides by itself.
    EXPECT_FALSE(drag.end(route, 0, 800));
    EXPECT_FALSE(drag.routeDrag);
    EXPECT_EQ(route.mode(), Mode::SpringBack) << "exactly a quarter";
}

TEST_F(RouteDrag, ReducedMotionJumps) {
    route.setReducedMotion(true);
    QSignalSpy gone(&route, &FullPlayerRoute::dismissed);
    route.open();
    // No clock is advanced in this test, so both opening and closing have to finish within the
    // call.
    EXPECT_TRUE(route.standing());
    route.close();
    EXPECT_EQ(gone.count(), 1);
}

}  // namespace
}  // namespace lumora::full_player
