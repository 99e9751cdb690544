// The equaliser's band control, texts and drawings: where a position lands on the 0.5 dB
// grid, how gains and bands read, and a few pixels of the graph and of a band's track.
#include "test_strings.h"

#include "features/eq/eq_geometry.h"
#include "features/eq/eq_labels.h"
#include "features/eq/eq_painters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::eq {
namespace {

using test::qs;

TEST(EqBandControl, PositionsSnapToTheHalfDecibelGrid) {
    struct Case {
        double y;
        double gain;
    };
    const double quarter = 112.0 / 96.0;  // the distance of 0.25 dB on the track
    for (const Case& c : {Case{7, 12}, Case{63, 0}, Case{119, -12}, Case{-20, 12}, Case{200, -12},
                          Case{63 - quarter, 0.5}, Case{63 + quarter, -0.5},
                          Case{63 - quarter * 0.96, 0}, Case{35, 6}, Case{77, -3}}) {
        EXPECT_DOUBLE_EQ(snapGain(gainAt(c.y)), c.gain) << "y " << c.y;
    }
    struct Snap {
        double in;
        double out;
    };
    for (const Snap& s : {Snap{0.25, 0.5}, Snap{-0.25, -0.5}, Snap{0.24, 0}, Snap{-0.24, 0},
                          Snap{4.74, 4.5}, Snap{12.5, 12}, Snap{-13, -12}, Snap{NAN, 0}})
        EXPECT_DOUBLE_EQ(snapGain(s.in), s.out) << s.in;
}

TEST(EqBandControl, TextsReadAsTheBandsAndThePresetRow) {
    for (const auto& [index, text] : {std::pair{0, "31"}, std::pair{2, "125"}, std::pair{4, "500"},
                                      std::pair{5, "1k"}, std::pair{9, "16k"}})
        EXPECT_EQ(eqBandLabel(index), qs(text)) << index;
    const l10n::AppLocalizations en;
    EXPECT_EQ(eqPresetRowValue(en, qs("Rock"), true), qs("Rock · modified"));
    EXPECT_EQ(eqPresetRowValue(en, qs("Rock"), false), qs("Rock"));
}

TEST(EqGraph, GeometryPlacesFrequenciesAndClampsValues) {
    EXPECT_NEAR(graphX(31, 100), 6.3, 0.1);
    EXPECT_NEAR(graphX(16000, 100), 96.8, 0.1);
    EXPECT_DOUBLE_EQ(graphX(20, 100), 0);
    EXPECT_DOUBLE_EQ(graphX(20000, 100), 100);
    EXPECT_DOUBLE_EQ(graphY(12, 112), 6);
    EXPECT_DOUBLE_EQ(graphY(0, 112), 56);
    EXPECT_DOUBLE_EQ(graphY(-12, 112), 106);
    EXPECT_DOUBLE_EQ(graphY(30, 112), 6);
    EXPECT_DOUBLE_EQ(graphY(-30, 112), 106);
    EXPECT_DOUBLE_EQ(knobY(6), 35);
    EXPECT_DOUBLE_EQ(knobY(-3), 77);
    EXPECT_DOUBLE_EQ(knobY(0), 63);
    EXPECT_NEAR(sampleFrequency(0), 20, 1e-9);
    EXPECT_NEAR(sampleFrequency(120), 20000, 1e-6);

    const QList<double> flat = responseCurve(std::vector<double>(10, 0.0));
    ASSERT_EQ(flat.size(), kCurveSamples);
    for (double v : flat)
        EXPECT_EQ(v, 0.0);
    std::vector<double> low(10, 0.0);
    low[0] = 12;
    const QList<double> boosted = responseCurve(low);
    const auto peak = std::max_element(boosted.begin(), boosted.end()) - boosted.begin();
    EXPECT_LT(peak, 25);  // near the left edge, where 31 Hz lies
}

// A band's track on a white image: the knob and its fill from 0 dB, nothing else.
TEST(EqGraph, BandTrackFillsFromZeroToTheKnob) {
    const BandColors colors{QColor(0, 0, 0, 56), QColor(0, 0, 0, 140), QColor(Qt::red)};
    struct Case {
        double gain;
        int filledY;  // a point of the fill, or -1 for none
        int emptyY;   // a point of the track outside the fill
    };
    for (const Case& c : {Case{6, 50, 90}, Case{-3, 66, 40}, Case{0, -1, 40}}) {
        QImage image(40, 126, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintEqBand(painter, image.size(), c.gain, colors);
        painter.end();
        EXPECT_EQ(image.pixelColor(20, static_cast<int>(knobY(c.gain))), QColor(Qt::red)) << c.gain;
        if (c.filledY >= 0) {
            EXPECT_EQ(image.pixelColor(20, c.filledY), QColor(Qt::red)) << c.gain;
        }
        EXPECT_NE(image.pixelColor(20, c.emptyY), QColor(Qt::red)) << c.gain;
        EXPECT_NE(image.pixelColor(20, c.emptyY), QColor(Qt::white)) << c.gain;
        EXPECT_EQ(image.pixelColor(3, c.emptyY), QColor(Qt::white)) << c.gain;
    }
}

// The graph: the curve on the 0 dB line when flat; a boosted curve clamped at the top.
TEST(EqGraph, CurveStaysInsideThePlot) {
    const GraphColors colors{QColor(Qt::blue), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)};
    auto draw = [&](const QList<double>& curve) {
        QImage image(241, 112, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintEqGraph(painter, image.size(), curve, colors);
        return image;
    };
    const QImage flat = draw(QList<double>(kCurveSamples, 0.0));
    EXPECT_EQ(flat.pixelColor(120, 56).blue(), 255);
    EXPECT_EQ(flat.pixelColor(120, 40), QColor(Qt::white));
    const QImage high = draw(QList<double>(kCurveSamples, 20.0));
    EXPECT_EQ(high.pixelColor(120, 6).blue(), 255);
    EXPECT_EQ(high.pixelColor(120, 2), QColor(Qt::white));
    // The fill between the curve and 0 dB is the curve colour, faint.
    const QColor shade = high.pixelColor(120, 30);
    EXPECT_LT(shade.red(), 255);
    EXPECT_GT(shade.red(), 180);
    EXPECT_EQ(draw({}).pixelColor(120, 30), QColor(Qt::white));
}

}  // namespace
}  // namespace lumora::eq
