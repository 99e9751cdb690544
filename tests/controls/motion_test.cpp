// What moves on the shared frame clock: the scrolling of over-long lines and the
// now-playing bars, stepped by a manual clock.
#include "ui/context/frame_clock.h"
#include "ui/controls/marquee_scroller.h"
#include "ui/player/now_playing_bars.h"

#include "core/app_lifecycle.h"
#include "manual_clock.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TEST(Marquee, AnOverflowScrollsPausesJumpsBackAndRepeats) {
    // 200 px at 40 px/s: 5 s of scrolling between 700 ms pauses.
    EXPECT_EQ(marqueeScrollDuration(200), 5000ms);
    // Durations are whole milliseconds: 1 px takes 1000 / 40 = 25 ms, while 0.01 px would take
    // 0.25 ms and comes out as 0.
    EXPECT_EQ(marqueeScrollDuration(1), 25ms);
    EXPECT_EQ(marqueeScrollDuration(0.01), 0ms);
    // One cycle is 700 + 5000 + 700 = 6400 ms, and the offset depends on the place within it. So
    // 14200 ms is 1400 ms into the third cycle, and its 700 ms of scrolling give 28 px. Times 1 ms
    // apart pin where a pause starts or ends.
    const struct {
        milliseconds at;
        double offset;
    } cases[] = {
        {0ms, 0},      {699ms, 0},     {700ms, 0},   {3200ms, 100}, {5699ms, 199.96},
        {5700ms, 200}, {6399ms, 200},  {6400ms, 0},  {7099ms, 0},   {7100ms, 0},
        {9600ms, 100}, {12100ms, 200}, {12800ms, 0}, {14200ms, 28},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(marqueeOffset(c.at, 200), c.offset, 1e-9) << c.at.count() << " ms";
    EXPECT_EQ(marqueeOffset(3000ms, 0), 0.0);
    EXPECT_EQ(marqueeOffset(3000ms, -10), 0.0);
}

TEST(Marquee, OnlyALineWiderThanItsPlaceByMoreThanHalfAPixelOverflows) {
    // The limit itself still fits: 100.5 in 100 stays put, 100.51 does not. An infinite place
    // holds even a 1000 px line.
    EXPECT_FALSE(marqueeOverflows(100, 100));
    EXPECT_FALSE(marqueeOverflows(100.5, 100));
    EXPECT_TRUE(marqueeOverflows(100.51, 100));
    EXPECT_FALSE(marqueeOverflows(1000, INFINITY));
}

class Frames : public ::testing::Test {
protected:
    player::test::ManualClock clock;
    FrameClock frames{clock};
};

// Hovering, an overflow and allowed motion must all hold at once. The subscriber count is checked
// too, since a scroller left subscribed would go on taking frames.
TEST_F(Frames, ScrollerRunsOnlyWhileHoveredOverAnOverflowWithMotionAllowed) {
    MarqueeScroller scroller;
    scroller.bind(frames);
    scroller.setTextWidth(300);
    scroller.setAvailableWidth(100);
    EXPECT_FALSE(scroller.scrolling());
    EXPECT_EQ(frames.subscriberCount(), 0);

    scroller.setHovered(true);
    EXPECT_TRUE(scroller.scrolling());
    // Frames come 16 ms apart, which is 0.64 px at this speed, so the 1 px tolerance covers being
    // one frame behind.
    clock.advance(700ms + 2500ms);  // 2.5 s into the scroll at 40 px/s
    EXPECT_NEAR(scroller.offset(), 100, 1.0);
    // Now 5800 ms since the hover: past the end of the scroll at 5700 and short of the jump back
    // at 6400, so the value is exact even one frame late.
    clock.advance(2500ms + 100ms);
    EXPECT_DOUBLE_EQ(scroller.offset(), 200);  // still at the end

    // Leaving stops it and puts the line back.
    scroller.setHovered(false);
    EXPECT_FALSE(scroller.scrolling());
    EXPECT_DOUBLE_EQ(scroller.offset(), 0);
    EXPECT_EQ(frames.subscriberCount(), 0);

    // Coming back starts again from the first pause.
    scroller.setHovered(true);
    clock.advance(650ms);
    EXPECT_DOUBLE_EQ(scroller.offset(), 0);

    scroller.setReducedMotion(true);
    EXPECT_FALSE(scroller.scrolling());
    scroller.setReducedMotion(false);
    scroller.setTextWidth(100.4);  // fits within half a pixel
    EXPECT_FALSE(scroller.scrolling());
    EXPECT_EQ(frames.subscriberCount(), 0);
}

TEST_F(Frames, ScrollerOverflowsWhetherHoveredOrNotAndRunsOnlyWhileSeen) {
    AppLifecycle lifecycle;
    MarqueeScroller scroller;
    scroller.bind(frames, &lifecycle);
    scroller.setTextWidth(300);
    scroller.setAvailableWidth(100);
    EXPECT_TRUE(scroller.overflows());
    EXPECT_FALSE(scroller.scrolling());

    scroller.setHovered(true);
    clock.advance(700ms + 1000ms);
    EXPECT_NEAR(scroller.offset(), 40, 1.0);

    // Hidden: no frames, the line back at its start; seen again, from the first pause.
    lifecycle.set(AppLifecycleState::Hidden);
    EXPECT_FALSE(scroller.scrolling());
    EXPECT_DOUBLE_EQ(scroller.offset(), 0);
    EXPECT_EQ(frames.subscriberCount(), 0);
    lifecycle.set(AppLifecycleState::Inactive);  // shown without the focus
    EXPECT_TRUE(scroller.scrolling());
    // Had the earlier time been kept, the cycle would stand at 1700 + 650 = 2350 ms, 66 px into
    // the scroll.
    clock.advance(650ms);
    EXPECT_DOUBLE_EQ(scroller.offset(), 0);

    scroller.setAvailableWidth(400);
    EXPECT_FALSE(scroller.overflows());
    EXPECT_FALSE(scroller.scrolling());
}

TEST(NowPlayingBars, HeightsMoveAsSineWavesOrStandStill) {
    // Standing bars have fixed heights of their own. Fewer bars take the first of the four, and
    // asking for 9 still gives 4.
    const auto still = nowPlayingBarHeights(0.3, 4, false);
    EXPECT_EQ(still, (std::vector<double>{0.45, 0.8, 0.6, 0.35}));
    EXPECT_EQ(nowPlayingBarHeights(0.3, 3, false), (std::vector<double>{0.45, 0.8, 0.6}));
    EXPECT_EQ(nowPlayingBarHeights(0.3, 9, false).size(), 4u);

    // At phase 0 each bar shows just its own offset in the cycle. The sine is mapped from -1..1 to
    // 0.25..1, so the first bar, at offset 0, stands at 0.25 + 0.75 × 0.5 = 0.625.
    const auto moving = nowPlayingBarHeights(0.0, 4, true);
    const double phases[] = {0.0, 0.35, 0.7, 0.15};
    for (std::size_t i = 0; i < 4; ++i) {
        const double expected = 0.25 + 0.75 * (0.5 + 0.5 * std::sin(2 * M_PI * phases[i]));
        EXPECT_NEAR(moving[i], expected, 1e-12) << i;
        EXPECT_GE(moving[i], 0.25);
        EXPECT_LE(moving[i], 1.0);
    }
    EXPECT_NEAR(nowPlayingBarHeights(0.25, 1, true)[0], 1.0, 1e-12);
    EXPECT_NEAR(nowPlayingBarHeights(0.75, 1, true)[0], 0.25, 1e-12);
}

TEST(NowPlayingBars, BarsStandOnTheBottomATenthApart) {
    // y grows downward, so a bar's top is the box height less its own: 0.25 of 20 is 5 px from y =
    // 15. Two gaps of 2 px leave 16 px for three bars.
    const auto rects = nowPlayingBarRects({20, 20}, {0.5, 1.0, 0.25});
    ASSERT_EQ(rects.size(), 3u);
    const double gap = 2;
    const double bar = (20 - 2 * gap) / 3;
    EXPECT_EQ(rects[0], QRectF(0, 10, bar, 10));
    EXPECT_EQ(rects[1], QRectF(bar + gap, 0, bar, 20));
    EXPECT_EQ(rects[2], QRectF(2 * (bar + gap), 15, bar, 5));
    EXPECT_NEAR(rects[2].right(), 20, 1e-9);
}

TEST_F(Frames, BarsTakeFramesOnlyWhileTheyMoveAndCanBeSeen) {
    AppLifecycle lifecycle;
    NowPlayingBars bars;
    bars.setBarCount(4);
    bars.bind(frames, &lifecycle);
    EXPECT_FALSE(bars.ticking());

    bars.setPlaying(true);
    EXPECT_TRUE(bars.moving());
    EXPECT_TRUE(bars.ticking());
    // A cycle lasts 900 ms. 28 frames fit in 450 ms and the first adds nothing, so the phase is 27
    // × 16 / 900 = 0.48, within the tolerance.
    clock.advance(450ms);  // half a cycle
    EXPECT_NEAR(bars.phase(), 0.5, 0.03);

    // Hidden: no frames, the phase kept.
    lifecycle.set(AppLifecycleState::Hidden);
    EXPECT_FALSE(bars.ticking());
    const double kept = bars.phase();
    clock.advance(300ms);
    EXPECT_EQ(bars.phase(), kept);
    lifecycle.set(AppLifecycleState::Resumed);
    EXPECT_TRUE(bars.ticking());
    // Frames at 16 and 32 ms fit in here, so one 16 ms step is added; the 300 ms spent hidden
    // don't enter the phase.
    clock.advance(40ms);  // the first frame after a start only notes the time
    EXPECT_NEAR(bars.phase(), kept + 16.0 / 900, 1e-9);

    bars.setVisible(false);
    EXPECT_FALSE(bars.ticking());
    bars.setVisible(true);
    EXPECT_TRUE(bars.ticking());

    // Reduced motion: the fixed heights, no frames, even while playing.
    bars.setReducedMotion(true);
    EXPECT_FALSE(bars.moving());
    EXPECT_FALSE(bars.ticking());
    EXPECT_EQ(bars.heights(), (std::vector<double>{0.45, 0.8, 0.6, 0.35}));
    bars.setReducedMotion(false);
    bars.setPlaying(false);
    EXPECT_FALSE(bars.ticking());
    EXPECT_EQ(frames.subscriberCount(), 0);
}

TEST(NowPlayingBars, PaintsRoundedBarsInItsColour) {
    NowPlayingBars bars;
    bars.setSize({40, 40});
    bars.setBarCount(3);
    bars.setColor(QColor(200, 30, 60));
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bars.paint(&painter);
    painter.end();
    // Still heights 0.45, 0.8, 0.6: the middle bar reaches higher than the first.
    const int firstBar = 5, middleBar = 20;
    // Gaps of 4 px leave bars about 10.67 px wide, so x = 5 and x = 20 lie near the middle of two
    // bars and x = 12 in the gap between them. At y = 15 the first bar, whose top is at 22, is
    // absent; the middle one starts at 8.
    EXPECT_EQ(image.pixelColor(firstBar, 35), QColor(200, 30, 60));
    EXPECT_EQ(image.pixelColor(firstBar, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(middleBar, 15), QColor(200, 30, 60));
    EXPECT_EQ(image.pixelColor(12, 35).alpha(), 0);  // the gap between bars
}

}  // namespace
}  // namespace lumora::ui
