/*
 * Drives a frame clock from a hand-moved clock, so that each frame falls at a known time and no
 * test waits. Subscribing starts the frames and dropping the last subscription stops them;
 * callbacks record what they were given or that they ran. The cases go from plain ticking, through
 * subscriptions changed in the middle of a frame, to a subscription that outlives its clock.
 */
#include "ui/context/frame_clock.h"

#include "manual_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

TEST(FrameClock, TicksOnlyWhileSomethingListens) {
    player::test::ManualClock clock;
    FrameClock frames(clock);
    EXPECT_FALSE(frames.running());

    std::vector<microseconds> seen;
    auto subscription = frames.subscribe([&](microseconds now) { seen.push_back(now); });
    EXPECT_TRUE(frames.running());
    EXPECT_EQ(frames.subscriberCount(), 1);
    clock.advance(50ms);
    // Frames come 16 ms apart, so 50 ms holds three; the fourth would be due at 64 ms.
    EXPECT_EQ(seen, (std::vector<microseconds>{16ms, 32ms, 48ms}));

    subscription.reset();
    EXPECT_FALSE(frames.running());
    clock.advance(100ms);
    EXPECT_EQ(seen.size(), 3u);

    // A frame on demand carries the clock's time.
    auto again = frames.subscribe([&](microseconds now) { seen.push_back(now); });
    // A time off the 16 ms grid shows that the frame reads the clock and doesn't count periods.
    clock.set(1234us);
    frames.tick();
    EXPECT_EQ(seen.back(), 1234us);
}

TEST(FrameClock, CallbacksMayEndAndStartSubscriptions) {
    player::test::ManualClock clock;
    FrameClock frames(clock);
    std::vector<std::string> calls;
    std::optional<FrameClock::Subscription> first, second, third;

    first = frames.subscribe([&](microseconds) {
        calls.push_back("first");
        // The lines after this still use the lambda's captures, so the callable must stay alive
        // until it returns, even with its subscription ended.
        first->reset();  // its own
        second.reset();  // one not yet called this frame
        third = frames.subscribe([&](microseconds) { calls.push_back("third"); });
    });
    second = frames.subscribe([&](microseconds) { calls.push_back("second"); });

    frames.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // the new one waits a frame
    frames.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(frames.subscriberCount(), 1);
    third.reset();
    EXPECT_FALSE(frames.running());
}

TEST(FrameClock, SubscriptionsMoveAndMayOutliveTheClock) {
    player::test::ManualClock clock;
    int calls = 0;
    FrameClock::Subscription kept;
    {
        FrameClock frames(clock);
        FrameClock::Subscription moved = frames.subscribe([&](microseconds) { ++calls; });
        kept = std::move(moved);
        EXPECT_FALSE(moved.active());
        EXPECT_TRUE(kept.active());
        frames.tick();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(kept.active());
    kept.reset();  // harmless after the clock went
    // The manual clock is still alive here, so a frame left scheduled on it would show up as a
    // second call.
    clock.advance(100ms);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lumora::ui
