// The meter animator on hand-made timelines: step time, ballistics while paused, which
// frames a step reads, the lamps, the VU reference, band reallocation and reduced motion.
#include "features/meters/meter_animator.h"
#include "meter_test_timelines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lumora::meters {
namespace {

using audio::MeterTimeline;
using test::atFrame;
using test::FrameDb;
using test::kSilence;
using test::seconds;
using test::timelineOf;

// Steps of 0.1 s add up rounding error, since 0.1 has no exact binary form, so sums over many
// steps are compared within this margin rather than for equality.
constexpr double kTolerance = 1e-9;

// Every value of an animator, for comparing two of them exactly.
struct AnimatorValues {
    // Three values per band come first, then six per channel, then four shared ones. An animator
    // with 4 bands gives 12 + 12 + 4 = 28 numbers, and another band count gives another length,
    // which already compares as unequal.
    std::vector<double> values;
    // The comparison has no tolerance: two animators match only if their steps did the same
    // arithmetic.
    friend bool operator==(const AnimatorValues&, const AnimatorValues&) = default;
};

// Flattens what the animator exposes into one list in a fixed order. State added to the animator
// has to be appended here too, or the exact comparisons below will pass without looking at it.
AnimatorValues valuesOf(const MeterAnimator& a) {
    AnimatorValues v;
    v.values = a.bandDb();
    v.values.insert(v.values.end(), a.capDb().begin(), a.capDb().end());
    v.values.insert(v.values.end(), a.capHold().begin(), a.capHold().end());
    for (int c = 0; c < 2; ++c) {
        for (double x : {a.vuDeflection(c), a.vuVelocity(c), a.overLamp(c), a.peakDb(c),
                         a.holdDb(c), a.holdTimer(c)})
            v.values.push_back(x);
    }
    v.values.push_back(a.clipTimer());
    v.values.push_back(a.vuRefDb());
    v.values.push_back(a.lastFrame());
    v.values.push_back(a.settled() ? 1 : 0);
    return v;
}

// Counts the animator's notifications.
class MeterAnimatorTest : public ::testing::Test {
protected:
    MeterAnimator animator;
    // GoogleTest builds a new fixture for each test, so the count starts at zero every time. Tests
    // that build their own local animator don't touch it.
    int notified = 0;

    void SetUp() override {
        QObject::connect(&animator, &MeterAnimator::changed, [this] { ++notified; });
    }
};

// A loud frame with a band at −10 dB, its peaks at −10 dB and its RMS at −21 dB.
FrameDb loudFrame() {
    // The values are left peak, right peak, left RMS, right RMS, over bits, then bands. As the
    // loudest material of its timeline, an RMS of −21 dB becomes the reference, so this frame
    // reads 0 VU.
    return FrameDb{-10, -10, -21, -21, 0, {-10, -10, -10, -10}};
}

// -- Step time ----------------------------------------------------------------------

struct StepTimeCase {
    const char* name;
    double elapsed;     // seconds given
    double equivalent;  // seconds it must behave as
};

class StepTimeTest : public ::testing::TestWithParam<StepTimeCase> {};

// Runs two animators through the same steps, one with the given time and one with the time it
// should be cut to, and compares their whole state at the end. A step of 0.3 s must leave exactly
// what a step of 0.25 s leaves.
TEST_P(StepTimeTest, BehavesExactlyLikeItsClampedTime) {
    const StepTimeCase& c = GetParam();
    // Two loud frames and six silent ones, so the run has levels to raise first and then levels to
    // let fall.
    const auto timeline = timelineOf({loudFrame(), loudFrame(), {}, {}, {}, {}, {}, {}});
    MeterAnimator given;
    MeterAnimator clamped;
    const auto run = [&](MeterAnimator& a, double elapsed) {
        a.advance(timeline, atFrame(0), seconds(0), true);
        a.advance(timeline, atFrame(1), seconds(elapsed), true);
        // The jump from frame 1 to frame 7 reads silent frames while still playing. The two paused
        // steps after it cover the other way levels come down, so a wrong step time would show in
        // either.
        a.advance(timeline, atFrame(7), seconds(elapsed), true);
        a.advance(timeline, atFrame(7), seconds(elapsed), false);
        a.advance(timeline, atFrame(7), seconds(elapsed), false);
    };
    run(given, c.elapsed);
    run(clamped, c.equivalent);
    EXPECT_EQ(valuesOf(given), valuesOf(clamped));
}

// The rows sit outside both ends of the accepted range: longer steps count as 0.25 s, and a
// negative one as no time at all, so levels never run backwards.
INSTANTIATE_TEST_SUITE_P(Table, StepTimeTest,
                         ::testing::Values(StepTimeCase{"above_quarter", 0.3, 0.25},
                                           StepTimeCase{"far_above", 5.0, 0.25},
                                           StepTimeCase{"negative", -0.1, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Paused ballistics --------------------------------------------------------------

struct PausedRow {
    double t;  // seconds after the pause
    double peak;
    double hold;
    double band;
    double cap;
};

// At 2.5 s, for example, the hold marker has waited 2 s and fallen for 0.5 s, giving −10 − 10 =
// −20. The cap has fallen for 2 s, giving −10 − 24 = −34, and the band would be at −100 but stops
// at the floor of −90.
TEST_F(MeterAnimatorTest, PausedLevelsFallAtTheirRatesAfterTheirHolds) {
    const auto timeline = timelineOf({loudFrame()});
    // A playing step of zero length takes over the frame's levels and starts the holds without
    // using any of their time, so the rows can count from exactly 2 s and 0.5 s.
    animator.advance(timeline, atFrame(0), seconds(0), true);
    ASSERT_DOUBLE_EQ(animator.peakDb(0), -10);
    ASSERT_DOUBLE_EQ(animator.holdTimer(0), 2);
    ASSERT_DOUBLE_EQ(animator.capHold()[0], 0.5);

    // Peaks fall 20 dB/s, holds wait 2 s then fall 20 dB/s, bands fall 36 dB/s, caps
    // wait 0.5 s then fall 12 dB/s, each no lower than what is under it.
    const std::vector<PausedRow> rows = {
        {0.1, -12, -10, -13.6, -10}, {0.5, -20, -10, -28, -10}, {1.0, -30, -10, -46, -16},
        {2.0, -50, -10, -82, -28},   {2.5, -60, -20, -90, -34}, {4.0, -90, -50, -90, -52},
        {6.0, -90, -90, -90, -76},   {7.5, -90, -90, -90, -90},
    };
    // Time runs on from row to row, so the rows must be in ascending order.
    double t = 0;
    for (const PausedRow& row : rows) {
        // Ten additions of 0.1 give slightly less than 1.0. Without the margin the loop would take
        // an eleventh step there, and the levels would be 0.1 s too low.
        while (t < row.t - 1e-6) {
            animator.advance(timeline, atFrame(0), seconds(0.1), false);
            t += 0.1;
        }
        SCOPED_TRACE(testing::Message() << "t = " << row.t);
        for (int c = 0; c < 2; ++c) {
            EXPECT_NEAR(animator.peakDb(c), row.peak, kTolerance);
            EXPECT_NEAR(animator.holdDb(c), row.hold, kTolerance);
        }
        for (int k = 0; k < animator.bandCount(); ++k) {
            EXPECT_NEAR(animator.bandDb()[static_cast<std::size_t>(k)], row.band, kTolerance);
            EXPECT_NEAR(animator.capDb()[static_cast<std::size_t>(k)], row.cap, kTolerance);
        }
    }
}

TEST_F(MeterAnimatorTest, TheNeedleSnapsToItsStopAndThenStepsAreSkipped) {
    const auto timeline = timelineOf({loudFrame()});
    // Two seconds on the same frame give the needle time to swing up and come to rest at the
    // reading.
    for (int i = 0; i < 20; ++i)
        animator.advance(timeline, atFrame(0), seconds(0.1), true);
    // A steady input at the reference reads 0 VU.
    EXPECT_NEAR(animator.vuDb(0), 0, 0.01);
    // The meters don't count as settled while playing, even when the input is steady.
    EXPECT_FALSE(animator.settled());

    int steps = 0;
    // The caps alone need 0.5 s of hold and 80 dB at 12 dB/s, about 7.2 s or 72 steps. The limit
    // of 200 keeps a needle that never comes to rest from hanging the test; the assertion after
    // the loop reports it.
    while (!animator.settled() && steps < 200) {
        animator.advance(timeline, atFrame(0), seconds(0.1), false);
        ++steps;
    }
    ASSERT_TRUE(animator.settled());
    // Exact zeros are expected, not small values: a needle that merely decays towards its stop
    // would keep the animator from settling. Zero deflection reads as silence in dB.
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(animator.vuDeflection(c), 0.0);
        EXPECT_EQ(animator.vuVelocity(c), 0.0);
        EXPECT_EQ(animator.vuDb(c), kSilence);
    }

    const int before = notified;
    // The snapshot includes the VU reference. It can stay equal when the timeline is taken away
    // below because this timeline's reference, −21 dB, is also the default.
    const AnimatorValues rest = valuesOf(animator);
    for (int i = 0; i < 5; ++i)
        animator.advance(timeline, atFrame(0), seconds(0.1), false);
    animator.advance(nullptr, atFrame(0), seconds(0.1), true);  // no timeline: not playing
    EXPECT_EQ(notified, before);
    EXPECT_EQ(valuesOf(animator), rest);

    // One playing step wakes the settled animator again and notifies once.
    animator.advance(timeline, atFrame(0), seconds(0.1), true);
    EXPECT_EQ(notified, before + 1);
    EXPECT_FALSE(animator.settled());
}

TEST_F(MeterAnimatorTest, AFreshAnimatorWithoutATimelineStaysQuiet) {
    animator.advance(nullptr, seconds(1), seconds(0.1), true);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(animator.settled());
    EXPECT_EQ(animator.vuRefDb(), -21);
}

// Unlike a null timeline, one without frames still counts as playing: levels fall to the floor,
// but steps are not skipped.
TEST_F(MeterAnimatorTest, AnEmptyTimelineLetsEverythingFallWhilePlaying) {
    animator.advance(timelineOf({loudFrame()}), atFrame(0), seconds(0), true);
    const auto empty = timelineOf({});
    // Forty steps of 0.25 s, the longest step accepted, make 10 s, enough for the slowest marker,
    // the cap, which needs about 7.2 s.
    for (int i = 0; i < 40; ++i)
        animator.advance(empty, seconds(1), seconds(0.25), true);
    EXPECT_EQ(animator.vuDeflection(0), 0.0);
    EXPECT_EQ(animator.peakDb(0), -90);
    EXPECT_EQ(animator.holdDb(1), -90);
    EXPECT_EQ(animator.bandDb()[0], -90);
    EXPECT_EQ(animator.capDb()[3], -90);
    EXPECT_FALSE(animator.settled());  // still playing
    // The first step and the forty after it each notify, including those after the values have
    // reached the floor.
    EXPECT_EQ(notified, 41);
}

// -- Which frames a step reads --------------------------------------------------------

// Forty frames at −40 dB; frame 5 peaks at −3 dB on the left, louder RMS, an over bit.
std::shared_ptr<const MeterTimeline> spikeTimeline() {
    // One loud frame in forty lies above the upper quartile, so the timeline's reference stays at
    // −40 dB.
    std::vector<FrameDb> frames(40, FrameDb{-40, -40, -40, -40, 0, {-40, -40, -40, -40}});
    frames[5] = FrameDb{-3, -40, -10, -40, 1, {-6, -40, -40, -40}};
    return timelineOf(frames);
}

struct JumpCase {
    const char* name;
    int from;
    int to;
    double peakLeft;   // the highest gathered peak
    double band0;      // the highest gathered level of band 0
    double rmsLeftDb;  // the mean power of the gathered RMS levels
    bool lampsLit;     // frame 5's over bit was read
};

class FrameJumpTest : public ::testing::TestWithParam<JumpCase> {};

// The first step places the animator on one frame and the second moves it. A forward move of up to
// 30 frames gathers those after the old frame up to the new one; a longer or backward move reads
// the new frame alone.
TEST_P(FrameJumpTest, ReadsTheFramesPassedUpToASecond) {
    const JumpCase& c = GetParam();
    const auto timeline = spikeTimeline();
    MeterAnimator animator;
    animator.setReducedMotion(true);  // values equal the step's input
    animator.advance(timeline, atFrame(c.from), seconds(0), true);
    // With no time elapsed the lamp timers have not started to run down, so they can be compared
    // with their full 2 s and 0.5 s.
    animator.advance(timeline, atFrame(c.to), seconds(0), true);
    EXPECT_EQ(animator.lastFrame(), c.to);
    EXPECT_DOUBLE_EQ(animator.peakDb(0), c.peakLeft);
    EXPECT_DOUBLE_EQ(animator.bandDb()[0], c.band0);
    // The reference of the timeline is −40 dB, so the needle reads RMS + 40.
    EXPECT_DOUBLE_EQ(animator.vuRefDb(), -40);
    // Peaks and bands take the highest value gathered, but RMS is averaged as power. Ten frames
    // with the spike give about −19.96 dB, where averaging the decibels would give −37.
    EXPECT_NEAR(animator.vuDb(0), c.rmsLeftDb + 40, 1e-9);
    EXPECT_EQ(animator.clipTimer(), c.lampsLit ? 2.0 : 0.0);
    EXPECT_EQ(animator.overLamp(0), c.lampsLit ? 0.5 : 0.0);
    EXPECT_EQ(animator.overLamp(1), 0.0);
}

// 10·log10 of the mean power of nine frames at −40 dB and one at −10 dB.
const double kTenWithSpike = 10 * std::log10((9 * 1e-4 + 1e-1) / 10);
const double kThirtyWithSpike = 10 * std::log10((29 * 1e-4 + 1e-1) / 30);

// From 0 to 30 gathers frames 1 to 30 and meets the spike at 5, while 0 to 31 is one frame too far
// and reads frame 31 alone. Going back from 35 to 4 must not pick up the spike it passes.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameJumpTest,
    ::testing::Values(JumpCase{"ten_forward_reads_all", 0, 10, -3, -6, kTenWithSpike, true},
                      JumpCase{"two_forward", 4, 6, -3, -6, 10 * std::log10((1e-1 + 1e-4) / 2),
                               true},
                      JumpCase{"thirty_forward_reads_all", 0, 30, -3, -6, kThirtyWithSpike, true},
                      JumpCase{"thirty_one_forward_reads_new", 0, 31, -40, -40, -40, false},
                      JumpCase{"backward_reads_new", 35, 4, -40, -40, -40, false},
                      JumpCase{"backward_onto_spike", 35, 5, -3, -6, -10, true},
                      JumpCase{"same_frame", 4, 4, -40, -40, -40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterAnimatorTest, TheSameFrameTwiceKeepsLevelsButLightsNoLamp) {
    const auto timeline = spikeTimeline();
    animator.advance(timeline, atFrame(5), seconds(0.1), true);
    EXPECT_DOUBLE_EQ(animator.clipTimer(), 1.9);
    EXPECT_DOUBLE_EQ(animator.overLamp(0), 0.4);
    animator.advance(timeline, atFrame(5), seconds(0.1), true);
    // Lit again it would read 1.9 and 0.4 once more.
    EXPECT_DOUBLE_EQ(animator.clipTimer(), 1.8);
    EXPECT_NEAR(animator.overLamp(0), 0.3, kTolerance);
    EXPECT_DOUBLE_EQ(animator.peakDb(0), -3);
    EXPECT_DOUBLE_EQ(animator.bandDb()[0], -6);
}

// -- Lamps --------------------------------------------------------------------------

struct LampCase {
    const char* name;
    FrameDb frame;
    double overLeft;
    double overRight;
    double clip;
};

class LampTest : public ::testing::TestWithParam<LampCase> {};

// A peak at or above 0 dB lights the over lamp of its channel for 0.5 s. An over bit does so
// whatever the peak, and also starts the 2 s clip timer, which both channels share.
TEST_P(LampTest, OnlyAnOverBitLightsTheClipLamp) {
    const LampCase& c = GetParam();
    MeterAnimator animator;
    animator.advance(timelineOf({c.frame}), atFrame(0), seconds(0), true);
    EXPECT_EQ(animator.overLamp(0), c.overLeft);
    EXPECT_EQ(animator.overLamp(1), c.overRight);
    EXPECT_EQ(animator.clipTimer(), c.clip);
}

// Over bit 1 is the left channel, 2 the right, and 3 both. In the over_bit_right row the peak is
// at −1 dB, so the bit alone must light the lamp.
INSTANTIATE_TEST_SUITE_P(
    Table, LampTest,
    ::testing::Values(LampCase{"quiet", {-20, -20, -30, -30, 0, {}}, 0, 0, 0},
                      LampCase{"full_scale_right", {-20, 0, -30, -30, 0, {}}, 0, 0.5, 0},
                      LampCase{"above_full_scale_left", {2, -20, -30, -30, 0, {}}, 0.5, 0, 0},
                      LampCase{"over_bit_right", {-20, -1, -30, -30, 2, {}}, 0, 0.5, 2},
                      LampCase{"over_bits_both", {-20, -1, -30, -30, 3, {}}, 0.5, 0.5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// -- VU reference -------------------------------------------------------------------

struct ReferenceCase {
    const char* name;
    std::vector<FrameDb> frames;
    double reference;
};

class VuReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

// The peaks stay fixed, so differences between the expected references come from the RMS levels.
FrameDb rmsFrame(double left, double right) {
    return FrameDb{-10, -10, left, right, 0, {}};
}

// The reference is checked both from the static function and from an animator's first step on the
// timeline, which must agree.
TEST_P(VuReferenceTest, TakesTheUpperQuartileOfTheLouderChannel) {
    const ReferenceCase& c = GetParam();
    const auto timeline = timelineOf(c.frames);
    EXPECT_DOUBLE_EQ(MeterAnimator::vuReferenceRmsDb(*timeline), c.reference);
    MeterAnimator animator;
    animator.advance(timeline, atFrame(0), seconds(0), true);
    EXPECT_DOUBLE_EQ(animator.vuRefDb(), c.reference);
}

// Each frame counts with its louder channel, and levels of −60 dB or less are dropped. With four
// levels, −10 is the lowest that has three quarters of them at or below it. With three, the middle
// one covers just two thirds, so the highest is taken.
INSTANTIATE_TEST_SUITE_P(
    Table, VuReferenceTest,
    ::testing::Values(ReferenceCase{"no_frames", {}, -21},
                      ReferenceCase{"nothing_above_minus_60",
                                    {rmsFrame(-60, -60), rmsFrame(-75, kSilence),
                                     rmsFrame(kSilence, kSilence)},
                                    -21},
                      ReferenceCase{"four_levels",
                                    {rmsFrame(-30, -30), rmsFrame(-5, -5), rmsFrame(-20, -20),
                                     rmsFrame(-10, -10)},
                                    -10},
                      ReferenceCase{"three_levels_take_the_last",
                                    {rmsFrame(-30, -50), rmsFrame(-40, -40), rmsFrame(-50, -45)},
                                    -30},
                      ReferenceCase{"louder_channel",
                                    {rmsFrame(-80, -30), rmsFrame(-20, -70),
                                     rmsFrame(-10, kSilence), rmsFrame(kSilence, -5)},
                                    -10},
                      ReferenceCase{"gate_drops_quiet_frames",
                                    {rmsFrame(-70, -70), rmsFrame(-70, -70), rmsFrame(-12, -12),
                                     rmsFrame(-59.5, -59.5)},
                                    -12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeterAnimatorTest, ANewTimelineSetsItsReferenceAndNoneTheDefault) {
    const auto timeline =
        timelineOf({rmsFrame(-30, -30), rmsFrame(-5, -5), rmsFrame(-20, -20), rmsFrame(-10, -10)});
    animator.advance(timeline, atFrame(3), seconds(0), true);
    EXPECT_EQ(animator.vuRefDb(), -10);
    EXPECT_EQ(animator.lastFrame(), 3);
    // Losing the timeline also forgets the position: a last frame of −1 means none has been read.
    animator.advance(nullptr, atFrame(3), seconds(0.1), true);
    EXPECT_EQ(animator.vuRefDb(), -21);
    EXPECT_EQ(animator.lastFrame(), -1);
}

// -- Bands --------------------------------------------------------------------------

struct BandSwitchCase {
    const char* name;
    int newBandCount;
    double level;  // of every band after one step on the silent new timeline
};

class BandSwitchTest : public ::testing::TestWithParam<BandSwitchCase> {};

// Both steps take no time, so nothing can fall between them. Bands still at −10 dB were kept, and
// bands at −90 dB were reset to the floor.
TEST_P(BandSwitchTest, AnotherBandCountResetsTheBands) {
    const BandSwitchCase& c = GetParam();
    MeterAnimator animator;
    animator.advance(timelineOf({loudFrame()}), atFrame(0), seconds(0), true);
    ASSERT_EQ(animator.bandCount(), 4);
    const auto silent = timelineOf({FrameDb{}, FrameDb{}}, c.newBandCount);
    animator.advance(silent, atFrame(0), seconds(0), true);
    EXPECT_EQ(animator.bandCount(), c.newBandCount);
    // Comparing whole vectors checks their length as well as their levels.
    EXPECT_EQ(animator.bandDb(),
              std::vector<double>(static_cast<std::size_t>(c.newBandCount), c.level));
    EXPECT_EQ(animator.capDb(),
              std::vector<double>(static_cast<std::size_t>(c.newBandCount), c.level));
}

INSTANTIATE_TEST_SUITE_P(Table, BandSwitchTest,
                         ::testing::Values(BandSwitchCase{"same_count_keeps", 4, -10},
                                           BandSwitchCase{"more_bands_reset", 6, -90},
                                           BandSwitchCase{"fewer_bands_reset", 2, -90}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Reduced motion -------------------------------------------------------------------

TEST_F(MeterAnimatorTest, UnderReducedMotionEveryValueIsItsInput) {
    // Frames that rise and fall by steps, with an over bit on the left in frame 0.
    std::vector<FrameDb> frames;
    // The levels swing widely: −12, −47, −14, −45 and so on. With normal motion a peak could fall
    // just 2 dB in a 0.1 s step, so a value that was still being smoothed would miss its input by
    // far.
    for (int j = 0; j < 25; ++j) {
        const double level = (j % 2 == 0) ? -12.0 - j : -48.0 + j;
        // Each field has its own offset from the level, so swapped channels or a peak taken for an
        // RMS would show.
        frames.push_back(
            FrameDb{level, level - 6, level - 3, level - 9, j == 0 ? 1 : 0, {level, level - 20}});
    }
    const auto timeline = timelineOf(frames, 2);
    const double reference = MeterAnimator::vuReferenceRmsDb(*timeline);
    animator.setReducedMotion(true);
    for (int j = 0; j < 25; ++j) {
        SCOPED_TRACE(testing::Message() << "frame " << j);
        animator.advance(timeline, atFrame(j), seconds(0.1), true);
        const FrameDb& f = frames[static_cast<std::size_t>(j)];
        EXPECT_DOUBLE_EQ(animator.bandDb()[0], f.bands[0]);
        EXPECT_DOUBLE_EQ(animator.capDb()[0], f.bands[0]);
        EXPECT_DOUBLE_EQ(animator.bandDb()[1], f.bands[1]);
        EXPECT_DOUBLE_EQ(animator.capDb()[1], f.bands[1]);
        EXPECT_DOUBLE_EQ(animator.peakDb(0), f.peakLeft);
        EXPECT_DOUBLE_EQ(animator.holdDb(0), f.peakLeft);
        EXPECT_DOUBLE_EQ(animator.peakDb(1), f.peakRight);
        EXPECT_DOUBLE_EQ(animator.holdDb(1), f.peakRight);
        EXPECT_NEAR(animator.vuDb(0), f.rmsLeft - reference, 1e-9);
        EXPECT_NEAR(animator.vuDb(1), f.rmsRight - reference, 1e-9);
        EXPECT_EQ(animator.vuVelocity(0), 0.0);
        EXPECT_EQ(animator.vuVelocity(1), 0.0);
        // Lamps still time out: 0.5 s and 2 s from frame 0.
        EXPECT_NEAR(animator.overLamp(0), std::max(0.5 - 0.1 * (j + 1), 0.0), kTolerance);
        // The over lamp reaches zero at frame 4 and the clip timer at frame 19, so 25 frames see
        // both run out and stay at zero.
        EXPECT_NEAR(animator.clipTimer(), std::max(2.0 - 0.1 * (j + 1), 0.0), kTolerance);
    }
    EXPECT_EQ(animator.overLamp(0), 0.0);
    EXPECT_EQ(animator.clipTimer(), 0.0);

    // Paused, everything drops to the floor at once.
    animator.advance(timeline, atFrame(24), seconds(0.1), false);
    EXPECT_EQ(animator.peakDb(0), -90);
    EXPECT_EQ(animator.holdDb(1), -90);
    EXPECT_EQ(animator.bandDb()[1], -90);
    EXPECT_EQ(animator.vuDeflection(0), 0.0);
    // One paused step is enough to settle here, where normal motion takes seconds of falling.
    EXPECT_TRUE(animator.settled());
}

}  // namespace
}  // namespace lumora::meters
