// The turning disc on a stepped frame clock, and the faces its painters draw.
#include "ui/artwork/disc_painters.h"
#include "ui/artwork/spinning_disc.h"
#include "ui/context/frame_clock.h"

#include "manual_clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;

// A disc fed by the frame clock while it ticks, as the stage's frame animation does.
class SteppedDisc : public ::testing::Test {
protected:
    void set(bool spinning, bool reducedMotion = false, bool visible = true) {
        disc.setInputs({spinning, reducedMotion, visible});
        follow();
    }

    // Frames follow the disc's wish, like the animation's `running` binding.
    void follow() {
        if (disc.ticking() && !frame_)
            frame_ = frames.subscribe([this](std::chrono::microseconds now) {
                disc.frame(now);
                if (!disc.ticking())
                    frame_.reset();  // ends its own subscription after this frame
            });
        if (!disc.ticking() && frame_)
            frame_.reset();
    }

    // Runs the clock until the disc stops or limit passes; the time it took.
    std::optional<std::chrono::microseconds> runUntilStopped(std::chrono::microseconds limit) {
        const auto start = clock.elapsed();
        while (clock.elapsed() - start < limit) {
            clock.advance(FrameClock::kFrameInterval);
            if (!disc.ticking())
                return clock.elapsed() - start;
        }
        return std::nullopt;
    }

    player::test::ManualClock clock;
    FrameClock frames{clock};
    SpinningDisc disc;
    std::optional<FrameClock::Subscription> frame_;
};

TEST_F(SteppedDisc, SpinsUpToOneTurnEvery14Seconds) {
    set(true);
    EXPECT_TRUE(disc.ticking());
    clock.advance(16ms);
    EXPECT_EQ(disc.turn(), 0.0) << "the first frame only sets the clock";
    clock.advance(450ms);
    // One time constant: about 63 % of the way.
    EXPECT_NEAR(disc.speed() / SpinningDisc::kTurnsPerSecond, 0.63, 0.03);
    clock.advance(10s);
    EXPECT_NEAR(disc.speed(), SpinningDisc::kTurnsPerSecond, 1e-4);
    EXPECT_GT(disc.turn(), 0.0);
    EXPECT_LT(disc.turn(), 1.0);
}

TEST_F(SteppedDisc, PausedItCoastsToRestInAboutOnePointSixSeconds) {
    set(true);
    clock.advance(20s);
    set(false);
    EXPECT_TRUE(disc.ticking()) << "it slows down first";
    const auto stopped = runUntilStopped(5s);
    ASSERT_TRUE(stopped);
    EXPECT_NEAR(std::chrono::duration<double>(*stopped).count(), 1.6, 0.1);
    EXPECT_EQ(disc.speed(), 0.0);
    EXPECT_FALSE(frame_.has_value()) << "no frames at rest";
    const double at = disc.turn();
    clock.advance(2s);
    EXPECT_EQ(disc.turn(), at);

    // Playing again speeds it up from where it stands.
    set(true);
    clock.advance(16ms);
    clock.advance(100ms);
    EXPECT_GT(disc.speed(), 0.0);
    EXPECT_LT(disc.speed(), 0.3 * SpinningDisc::kTurnsPerSecond);
    EXPECT_GE(disc.turn(), at);
}

TEST_F(SteppedDisc, HiddenItStopsAtOnceAndKeepsItsAngle) {
    set(true);
    clock.advance(5s);
    const double at = disc.turn();
    ASSERT_GT(at, 0.0);
    set(true, false, false);
    EXPECT_EQ(disc.speed(), 0.0);
    EXPECT_FALSE(disc.ticking());
    EXPECT_FALSE(frame_.has_value());
    clock.advance(3s);
    EXPECT_EQ(disc.turn(), at);

    // Shown again while playing: from rest, at the same angle.
    set(true, false, true);
    EXPECT_TRUE(disc.ticking());
    clock.advance(16ms);
    EXPECT_EQ(disc.turn(), at);
    EXPECT_EQ(disc.speed(), 0.0);
    clock.advance(500ms);
    EXPECT_GT(disc.turn(), at);
}

TEST_F(SteppedDisc, ReducedMotionKeepsItStill) {
    set(true, true);
    EXPECT_FALSE(disc.ticking());
    clock.advance(5s);
    EXPECT_EQ(disc.turn(), 0.0);
    // Switched on while turning: it stands where it is.
    set(true, false);
    clock.advance(3s);
    const double at = disc.turn();
    set(true, true);
    EXPECT_EQ(disc.speed(), 0.0);
    clock.advance(3s);
    EXPECT_EQ(disc.turn(), at);
}

TEST_F(SteppedDisc, AStalledFrameMovesAtMostFiftyMilliseconds) {
    set(true);
    clock.advance(20s);
    const double before = disc.turn();
    clock.set(clock.elapsed() + 2s);  // no frames for two seconds
    frames.tick();
    const double moved = std::fmod(disc.turn() - before + 1.0, 1.0);
    EXPECT_NEAR(moved, SpinningDisc::kTurnsPerSecond * 0.05, 1e-4);
}

// The face of a disc over a red cover, painted into a picture of side 400.
QImage face(bool cd) {
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(qRgb(220, 0, 0));
    QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    disc::paintDiscFace(painter, QRectF(0, 0, 400, 400), {cover, {}, {}}, cd);
    return picture;
}

// The pixel at a share of the radius, straight right of the centre and straight up.
QList<QRgb> at(const QImage& image, double share) {
    const double r = 200 * share;
    return {image.pixel(int(200 + r), 200), image.pixel(200, int(200 - r)),
            image.pixel(int(200 - r), 200)};
}

bool coverRed(QRgb p) {
    return qAlpha(p) == 255 && qRed(p) > 150 && qRed(p) > qGreen(p) + 80 && qRed(p) > qBlue(p) + 60;
}

TEST(DiscFaces, ACdShowsItsCoverOnlyOnTheRingFrom038ToTheRim) {
    const QImage cd = face(true);
    for (double share : {0.42, 0.6, 0.8, 0.95})
        for (QRgb p : at(cd, share))
            EXPECT_TRUE(coverRed(p)) << share << " " << std::hex << p;
    for (double share : {0.0, 0.1, 0.2, 0.3, 0.35})
        for (QRgb p : at(cd, share))
            EXPECT_FALSE(coverRed(p)) << share << " " << std::hex << p;
    for (QRgb p : at(cd, 1.02))
        EXPECT_EQ(qAlpha(p), 0) << "nothing beyond the rim";
    EXPECT_EQ(qAlpha(cd.pixel(200, 200)), 0) << "the centre hole is clear";
}

TEST(DiscFaces, ARecordShowsItsCoverOnTheLabel) {
    const QImage vinyl = face(false);
    // The label: a circle of 0.33 of the side (0.33 of the radius... of the diameter).
    for (double share : {0.1, 0.2, 0.3})
        for (QRgb p : at(vinyl, share))
            EXPECT_TRUE(coverRed(p)) << share;
    for (double share : {0.4, 0.7, 0.9}) {
        for (QRgb p : at(vinyl, share)) {
            EXPECT_EQ(qAlpha(p), 255);
            EXPECT_LT(qRed(p), 60) << "the black record at " << share;
        }
    }
    // The spindle hole is near black.
    EXPECT_LT(qRed(vinyl.pixel(200, 200)), 40);
}

}  // namespace
}  // namespace lumora::ui
