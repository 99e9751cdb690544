// The thin slider's geometry and gestures, and the seek bar over it.
#include "ui/controls/seek_bar_model.h"
#include "ui/controls/thin_slider_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

TEST(ThinSlider, FractionUnderThePointer) {
    const struct {
        double x, width;
        bool rtl;
        double fraction;
    } cases[] = {
        {50, 200, false, 0.25}, {-30, 200, false, 0.0}, {260, 200, false, 1.0},
        {50, 200, true, 0.75},  {200, 200, true, 0.0},  {-5, 200, true, 1.0},
        {10, 0, false, 0.0},    {10, -4, false, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(sliderFractionAt(c.x, c.width, c.rtl), c.fraction)
            << c.x << " of " << c.width << (c.rtl ? " rtl" : "");
}

TEST(ThinSlider, PreviewBubbleStaysOverTheSlider) {
    const struct {
        double fraction, width;
        bool rtl;
        double x;
    } cases[] = {
        {0.0, 200, false, 0},    // starts at the start edge
        {1.0, 200, false, 144},  // ends at the end edge
        {0.5, 200, false, 72},  {0.1, 200, false, 0}, {0.0, 200, true, 144},
        {0.25, 200, true, 122}, {0.5, 40, false, 0},  {1.0, 40, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(previewBubbleX(c.fraction, c.width, c.rtl), c.x)
            << c.fraction << " of " << c.width << (c.rtl ? " rtl" : "");
}

TEST(ThinSlider, ActivePartGrowsFromTheStartSide) {
    EXPECT_EQ(sliderSpan(0.25, 200, false), (SliderSpan{0, 50, 50}));
    EXPECT_EQ(sliderSpan(0.25, 200, true), (SliderSpan{150, 200, 150}));
    EXPECT_EQ(sliderSpan(1.7, 200, false), (SliderSpan{0, 200, 200}));
    EXPECT_EQ(sliderSpan(-1, 200, false), (SliderSpan{0, 0, 0}));
}

TEST(ThinSlider, DragReportsEachFractionAndTheLastOneAtTheEnd) {
    ThinSliderModel slider;
    slider.setWidth(200);
    slider.setValue(0.4);
    slider.setInteractive(true);
    QSignalSpy moved(&slider, &ThinSliderModel::moved);
    QSignalSpy released(&slider, &ThinSliderModel::released);

    EXPECT_FALSE(slider.thumbShown());
    slider.setHovered(true);
    EXPECT_TRUE(slider.thumbShown());
    slider.setHovered(false);

    slider.update(20);
    EXPECT_TRUE(slider.dragging());
    EXPECT_TRUE(slider.thumbShown());
    EXPECT_DOUBLE_EQ(slider.shownFraction(), 0.1);
    slider.update(500);  // past the end
    EXPECT_DOUBLE_EQ(slider.shownFraction(), 1.0);
    EXPECT_DOUBLE_EQ(slider.bubbleX(), 144);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_DOUBLE_EQ(moved.at(1).at(0).toDouble(), 1.0);

    slider.end();
    ASSERT_EQ(released.count(), 1);
    EXPECT_DOUBLE_EQ(released.at(0).at(0).toDouble(), 1.0);
    EXPECT_FALSE(slider.dragging());
    EXPECT_DOUBLE_EQ(slider.shownFraction(), 0.4);  // the value again, until the owner moves it

    slider.end();  // nothing to end
    EXPECT_EQ(released.count(), 1);
}

TEST(ThinSlider, WithoutInteractionNothingMovesAndNoThumbShows) {
    ThinSliderModel slider;
    slider.setWidth(200);
    slider.setValue(1.5);
    slider.setHovered(true);
    QSignalSpy moved(&slider, &ThinSliderModel::moved);
    slider.update(100);
    slider.end();
    EXPECT_EQ(moved.count(), 0);
    EXPECT_FALSE(slider.thumbShown());
    EXPECT_FALSE(slider.dragging());
    EXPECT_DOUBLE_EQ(slider.shownFraction(), 1.0);
}

class SeekBar : public ::testing::Test {
protected:
    SeekBar() {
        bar.setDuration(240'000);
        bar.setPosition(60'000);
        bar.setSeekable(true);
    }

    qint64 lastSeek() const { return seeks.isEmpty() ? -1 : seeks.last().at(0).toLongLong(); }

    SeekBarModel bar;
    QSignalSpy seeks{&bar, &SeekBarModel::seekRequested};
};

TEST_F(SeekBar, ShowsThePositionAndTheDuration) {
    EXPECT_TRUE(bar.enabled());
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.25);
    EXPECT_EQ(bar.positionText(), QStringLiteral("1:00"));
    EXPECT_EQ(bar.durationText(), QStringLiteral("4:00"));
    EXPECT_EQ(bar.semanticValue(), QStringLiteral("1:00 / 4:00"));
    EXPECT_TRUE(bar.previewText().isEmpty());
    bar.setPosition(300'000);
    EXPECT_DOUBLE_EQ(bar.fraction(), 1.0);
}

TEST_F(SeekBar, ADragPreviewsAndTheReleaseSeeks) {
    bar.drag(0.5);
    EXPECT_TRUE(bar.dragging());
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.5);
    EXPECT_EQ(bar.positionText(), QStringLiteral("2:00"));  // the time on the left follows
    EXPECT_EQ(bar.previewText(), QStringLiteral("2:00"));
    // The player keeps reporting the old place while the drag runs.
    bar.setPosition(60'250);
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.5);

    bar.release(0.75);
    EXPECT_EQ(lastSeek(), 180'000);
    EXPECT_FALSE(bar.dragging());
    // Until the player reports a new position, the thumb stays where it was let go.
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.5);
    bar.setPosition(60'250);  // the same report again changes nothing
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.5);
    bar.setPosition(180'000);
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.75);
    EXPECT_TRUE(bar.previewText().isEmpty());
}

TEST_F(SeekBar, PositionsAtAFractionRoundToWholeMilliseconds) {
    bar.setDuration(1001);
    EXPECT_EQ(bar.positionAt(0.5), 501);  // 500.5 rounds away from zero
    EXPECT_EQ(bar.positionAt(0.0), 0);
    EXPECT_EQ(bar.positionAt(1.0), 1001);
}

TEST_F(SeekBar, AssistiveStepsStayWithinTheTrack) {
    bar.setPosition(238'000);  // 3:58 of 4:00
    bar.increase();
    EXPECT_EQ(lastSeek(), 240'000);
    bar.setPosition(3'000);
    bar.decrease();
    EXPECT_EQ(lastSeek(), 0);
    bar.setPosition(100'000);
    bar.increase();
    EXPECT_EQ(lastSeek(), 105'000);
    bar.decrease();
    EXPECT_EQ(lastSeek(), 95'000);
}

// One step is five seconds of the track, at most the whole of it: also without a track,
// so that the step is never 0.
TEST_F(SeekBar, AStepIsFiveSecondsOfTheTrackAtMostTheWhole) {
    const struct {
        qint64 durationMs;
        double step;
    } cases[] = {
        {240'000, 5.0 / 240}, {10'000, 0.5}, {5'000, 1.0}, {2'500, 1.0}, {0, 1.0},
    };
    for (const auto& c : cases) {
        bar.setDuration(c.durationMs);
        EXPECT_DOUBLE_EQ(bar.stepFraction(), c.step) << c.durationMs;
    }
}

TEST_F(SeekBar, WithoutSeeksOrADurationItOnlyShowsTheTimes) {
    for (bool seekable : {false, true}) {
        SeekBarModel still;
        QSignalSpy stillSeeks(&still, &SeekBarModel::seekRequested);
        still.setSeekable(seekable);
        still.setDuration(seekable ? 0 : 240'000);
        still.setPosition(61'000);
        EXPECT_FALSE(still.enabled());
        still.drag(0.5);
        still.release(0.5);
        still.increase();
        still.decrease();
        EXPECT_EQ(stillSeeks.count(), 0);
        EXPECT_FALSE(still.dragging());
        EXPECT_EQ(still.positionText(), QStringLiteral("1:01"));
        EXPECT_EQ(still.durationText(), seekable ? QStringLiteral("0:00") : QStringLiteral("4:00"));
    }
}

}  // namespace
}  // namespace lumora::ui
