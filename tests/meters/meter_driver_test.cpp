// The meter driver on a manual clock: when its frames run, how long each step is, and
// where it estimates the playback position between the player's reports.
#include "manual_clock.h"
#include "meter_test_timelines.h"

#include "core/app_lifecycle.h"
#include "core/value_holder.h"
#include "features/meters/meter_driver.h"
#include "ui/context/frame_clock.h"
#include "ui/player/player_state_bridge.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace lumora::meters {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using test::FrameDb;
using test::timelineOf;

// Ten seconds of a steady loud signal.
std::shared_ptr<const audio::MeterTimeline> steadyTimeline() {
    return timelineOf(std::vector<FrameDb>(300, FrameDb{-6, -6, -12, -12, 0, {-20, -30}}));
}

class MeterDriverTest : public ::testing::Test {
protected:
    MeterDriverTest() { driver.bind(bridge, &lifecycle, frames); }

    void report(bool playing, microseconds position) {
        player::PlayerState next = holder.value();
        next.isPlaying = playing;
        next.position = position;
        holder.set(next);
    }

    // One displayed frame, step later than the one before.
    void frame(std::chrono::milliseconds step) {
        clock.advance(step);
        driver.tick();
    }

    // Frames of 16 ms until the driver stops them; how many it took, or -1.
    int framesUntilStopped(int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            frame(16ms);
            if (!driver.shouldRun())
                return i;
        }
        return -1;
    }

    ValueHolder<player::PlayerState> holder;
    ui::PlayerStateBridge bridge{holder};
    AppLifecycle lifecycle;
    player::test::ManualClock clock;
    ui::FrameClock frames{clock};
    MeterDriverModel driver;
};

TEST_F(MeterDriverTest, TheFirstFrameAfterAStartStepsByNothing) {
    report(true, 0us);
    EXPECT_FALSE(driver.shouldRun()) << "no timeline yet, and nothing to bring to rest";
    driver.setTimeline(steadyTimeline());
    ASSERT_TRUE(driver.shouldRun());

    // The first frame comes late: the levels jump to the frame read, but no time has
    // passed for the needle, which has not moved.
    frame(500ms);
    EXPECT_EQ(driver.meters().peakDb(0), -6);
    EXPECT_EQ(driver.meters().vuDeflection(0), 0.0);
    frame(16ms);
    EXPECT_GT(driver.meters().vuDeflection(0), 0.0);

    // Stopped and started again: the next first frame steps by nothing too.
    for (int i = 0; i < 30; ++i)
        frame(16ms);
    lifecycle.set(AppLifecycleState::Hidden);
    ASSERT_FALSE(driver.shouldRun());
    clock.advance(1s);
    lifecycle.set(AppLifecycleState::Resumed);
    ASSERT_TRUE(driver.shouldRun());
    const double needle = driver.meters().vuDeflection(0);
    const double velocity = driver.meters().vuVelocity(0);
    frame(100ms);
    EXPECT_EQ(driver.meters().vuDeflection(0), needle);
    EXPECT_EQ(driver.meters().vuVelocity(0), velocity);
}

TEST_F(MeterDriverTest, PausedItRunsUntilTheMetersRestAndPlayStartsItAgain) {
    report(true, 0us);
    driver.setTimeline(steadyTimeline());
    for (int i = 0; i < 60; ++i)
        frame(16ms);
    ASSERT_GT(driver.meters().peakDb(0), -90);

    report(false, 1s);
    EXPECT_TRUE(driver.shouldRun()) << "the meters still fall";
    const int fallFrames = framesUntilStopped();
    // The hold marker waits 2 s and falls 84 dB at 20 dB/s: about 6.2 s of frames.
    EXPECT_GT(fallFrames, 300);
    EXPECT_TRUE(driver.meters().settled());
    EXPECT_EQ(driver.meters().peakDb(0), -90);
    EXPECT_EQ(driver.meters().vuDeflection(0), 0.0);

    QSignalSpy changed(driver.animator(), &MeterAnimator::changed);
    frame(16ms);
    EXPECT_EQ(changed.count(), 0) << "a frame after the stop moves nothing";

    report(true, 1s);
    EXPECT_TRUE(driver.shouldRun());
    frame(16ms);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(driver.meters().peakDb(0), -6);
}

TEST_F(MeterDriverTest, UnseenOrNotResumedItStopsWhilePlaying) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"ticker disabled", [this] { driver.setTickerEnabled(false); },
         [this] { driver.setTickerEnabled(true); }},
        {"hidden", [this] { lifecycle.set(AppLifecycleState::Hidden); },
         [this] { lifecycle.set(AppLifecycleState::Resumed); }},
        {"paused", [this] { lifecycle.set(AppLifecycleState::Paused); },
         [this] { lifecycle.set(AppLifecycleState::Inactive); }},
    };
    report(true, 0us);
    driver.setTimeline(steadyTimeline());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(16ms);
        ASSERT_TRUE(driver.shouldRun());
        c.hide();
        EXPECT_FALSE(driver.shouldRun());
        QSignalSpy changed(driver.animator(), &MeterAnimator::changed);
        frame(16ms);
        EXPECT_EQ(changed.count(), 0);
        c.show();
        EXPECT_TRUE(driver.shouldRun()) << "shown and resumed (or only unfocused) again";
    }
}

TEST_F(MeterDriverTest, APositionIsTheLastReportPlusTheTimeSinceIt) {
    const auto timeline = steadyTimeline();
    report(true, 1s);
    driver.setTimeline(timeline);
    clock.advance(2s);
    EXPECT_EQ(driver.position(), 3s);

    // A report restarts the stopwatch; paused, the position stands.
    report(true, 2500ms);
    EXPECT_EQ(driver.position(), 2500ms);
    clock.advance(100ms);
    EXPECT_EQ(driver.position(), 2600ms);
    report(false, 2600ms);
    clock.advance(1s);
    EXPECT_EQ(driver.position(), 2600ms);
    report(true, 2600ms);
    clock.advance(400ms);
    EXPECT_EQ(driver.position(), 3s);
}

TEST_F(MeterDriverTest, ANewTimelineRestartsTheClockFromThePlayersPosition) {
    const auto first = steadyTimeline();
    report(true, 1s);
    driver.setTimeline(first);
    clock.advance(2s);
    ASSERT_EQ(driver.position(), 3s);

    driver.setTimeline(first);
    EXPECT_EQ(driver.position(), 3s) << "the same timeline changes nothing";

    // Equal frames, but another timeline: the clock restarts where the player stands.
    const auto second = steadyTimeline();
    ASSERT_EQ(*second, *first);
    driver.setTimeline(second);
    EXPECT_EQ(driver.position(), 1s);
    clock.advance(250ms);
    EXPECT_EQ(driver.position(), 1250ms);

    // None while the next one loads: the meters fall to rest, then the frames end
    // although the player plays on.
    for (int i = 0; i < 10; ++i)
        frame(16ms);
    driver.setTimeline(nullptr);
    EXPECT_TRUE(driver.shouldRun());
    const double peak = driver.meters().peakDb(0);
    frame(100ms);
    EXPECT_LT(driver.meters().peakDb(0), peak);
    EXPECT_GT(framesUntilStopped(), 0);
    EXPECT_TRUE(bridge.isPlaying());
}

}  // namespace
}  // namespace lumora::meters
