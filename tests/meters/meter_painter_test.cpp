// The meter painters: their geometry as tables of pure functions, the text cache's
// keys, and a few pixels of each painter drawn into an image.
#include "features/meters/meter_animator.h"
#include "features/meters/meter_geometry.h"
#include "features/meters/meter_text_cache.h"
#include "features/meters/peak_meter_painter.h"
#include "features/meters/spectrum_painter.h"
#include "features/meters/spectrum_raster.h"
#include "features/meters/vu_meter_painter.h"
#include "meter_test_timelines.h"
#include "test_strings.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora::meters {
namespace {

using lumora::test::qs;
using test::atFrame;
using test::FrameDb;
using test::kSilence;
using test::seconds;
using test::timelineOf;

// -- Peak geometry ------------------------------------------------------------------

struct ZoneCase {
    // Becomes the suffix of the generated test's name, so each table's names have to be unique and
    // made of letters, digits and underscores.
    const char* name;
    double peakDb;
    std::vector<PeakZone> zones;  // on a 100 px bar
};

// Holds no state of its own: each case gets a fresh fixture and reads its row through GetParam().
class PeakZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// A level's place on the bar is (dB + 60) / 60 of its width, held to 0..1: −30 dB on 100 px ends
// at 50, −3 dB at 95. Each zone starts where the one before ends, and only the last is cut at the
// level.
TEST_P(PeakZoneTest, FillsPrimaryThenAmberThenError) {
    const ZoneCase& c = GetParam();
    const std::vector<PeakZone> zones = peakZones(c.peakDb, 100);
    // Has to stop the test on a mismatch, since the loop below indexes the expected zones by the
    // count of the returned ones.
    ASSERT_EQ(zones.size(), c.zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_NEAR(zones[i].start, c.zones[i].start, 1e-9) << i;
        EXPECT_NEAR(zones[i].end, c.zones[i].end, 1e-9) << i;
        EXPECT_EQ(zones[i].colour, c.zones[i].colour) << i;
    }
}

constexpr auto kPrimary = PeakZoneColour::primary;
constexpr auto kAmber = PeakZoneColour::amber;
constexpr auto kError = PeakZoneColour::error;

// The boundaries sit at 90 and 98.3 px. −1 dB falls at 98.33 px, just past the second one, so its
// error zone is a sliver 0.03 px wide. At −6 dB the level lies exactly on the first boundary and
// no empty amber zone may follow. Above full scale the fill stays at 100.
INSTANTIATE_TEST_SUITE_P(
    Table, PeakZoneTest,
    ::testing::Values(
        ZoneCase{"floor", -90, {}}, ZoneCase{"at_minus_60", -60, {}},
        ZoneCase{"half", -30, {{0, 50, kPrimary}}}, ZoneCase{"at_minus_6", -6, {{0, 90, kPrimary}}},
        ZoneCase{"minus_3", -3, {{0, 90, kPrimary}, {90, 95, kAmber}}},
        ZoneCase{"minus_1",
                 -1,
                 {{0, 90, kPrimary}, {90, 98.3, kAmber}, {98.3, 100 * 59.0 / 60, kError}}},
        ZoneCase{"full_scale", 0, {{0, 90, kPrimary}, {90, 98.3, kAmber}, {98.3, 100, kError}}},
        ZoneCase{
            "above_full_scale", 6, {{0, 90, kPrimary}, {90, 98.3, kAmber}, {98.3, 100, kError}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PeakHeightCase {
    const char* name;
    double textScale;
    double rowHeight;
    double height;
};

class PeakHeightTest : public ::testing::TestWithParam<PeakHeightCase> {};

// The sizes are compared exactly because they come out as whole pixels at each scale. At scale 1
// the rows span 0 to 15 and 24 to 39, and the whole meter is 87 high.
TEST_P(PeakHeightTest, RowsAndHeightGrowWithTheTextScale) {
    const PeakHeightCase& c = GetParam();
    EXPECT_EQ(peakRowHeight(c.textScale), c.rowHeight);
    EXPECT_EQ(PeakMeterPainter::heightFor(c.textScale), c.height);
    // Rows at 0 and at rowHeight + 9, the scale under them, the caption line below.
    EXPECT_EQ(peakRowCentre(1, c.textScale) - peakRowCentre(0, c.textScale), c.rowHeight + 9);
    // Order only: the scale's centre lies above the caption's, and the caption's inside the item.
    // The exact positions at scale 1 are in the next test.
    EXPECT_LT(peakScaleCentreY(c.textScale), peakCaptionCentreY(c.textScale));
    EXPECT_LT(peakCaptionCentreY(c.textScale), c.height);
}

INSTANTIATE_TEST_SUITE_P(Table, PeakHeightTest,
                         ::testing::Values(PeakHeightCase{"small", 0.7, 12, 73},
                                           PeakHeightCase{"normal", 1.0, 15, 87},
                                           PeakHeightCase{"large", 1.3, 20, 105}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixed numbers at text scale 1. The bar starts at x 22 and gives up 74 px of the item's width in
// all, so 300 leaves 226 and 74 leaves nothing. It is 12 px high and centred in its 15 px row,
// hence the 1.5 px offset.
TEST(PeakGeometryTest, BarMarkerLampAndScale) {
    EXPECT_EQ(meterLineHeight(1.0, 10), 13);
    EXPECT_EQ(meterLineHeight(1.0, 11.5), 15);
    EXPECT_EQ(peakBarWidth(300), 226);
    EXPECT_EQ(peakBarWidth(74), 0);  // nothing painted
    EXPECT_EQ(peakBarRect(0, 300, 1.0), QRectF(22, 1.5, 226, 12));
    EXPECT_EQ(peakBarRect(1, 300, 1.0), QRectF(22, 25.5, 226, 12));

    const QRectF bar(22, 0, 100, 12);
    // The floor and below mean no peak is held, so there is no marker. Just above the floor one
    // appears, pinned to the bar's left end because −89 dB is still under the scale's −60.
    EXPECT_FALSE(peakHoldMarker(-90, bar).has_value());
    EXPECT_FALSE(peakHoldMarker(-120, bar).has_value());
    // The marker is 3 px wide and starts 1 px left of the level: 22 + 50 − 1 = 71.
    EXPECT_EQ(peakHoldMarker(-30, bar), QRectF(71, 0, 3, 12));
    EXPECT_EQ(peakHoldMarker(-89, bar), QRectF(21, 0, 3, 12));

    EXPECT_EQ(peakScaleCentreY(1.0), 54.5);
    EXPECT_EQ(peakCaptionCentreY(1.0), 79.5);
    // The lamp shares the caption's centre line, 79.5.
    EXPECT_EQ(peakLampCentre(300, 30, 1.0), QPointF(259, 79.5));
    EXPECT_EQ(kPeakScaleLabels[0].text, std::string("\u221260"));
    // On a scale from −60 to 0 dB, 5/6 of the way is −10 dB.
    EXPECT_EQ(kPeakScaleLabels[3].fraction, 5.0 / 6);
}

struct ReadoutCase {
    const char* name;
    double holdDb;
    // A locale name for QLocale; it decides the decimal separator, a point in "en" and a comma in
    // "vi".
    const char* language;
    const char* text;
};

class PeakReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

// The expected texts use U+2212 for minus, not the ASCII hyphen, and an infinity sign at or below
// the floor.
TEST_P(PeakReadoutTest, OneDecimalInTheLanguageWithTheMinusSign) {
    const ReadoutCase& c = GetParam();
    const QLocale locale(qs(c.language));
    EXPECT_EQ(peakReadoutText(c.holdDb, locale), qs(c.text));
}

// The rounding rows fix three rules: a half goes away from zero (3.25 gives 3.3, not 3.2), a value
// that rounds to zero loses its sign (−0.04 gives 0.0), and the sign is the same character in both
// languages.
INSTANTIATE_TEST_SUITE_P(
    Table, PeakReadoutTest,
    ::testing::Values(ReadoutCase{"floor", -90, "en", "\u2212\u221e"},
                      ReadoutCase{"below_floor", -100, "en", "\u2212\u221e"},
                      ReadoutCase{"negative", -12.34, "en", "\u221212.3"},
                      ReadoutCase{"half_away_from_zero", -0.05, "en", "\u22120.1"},
                      ReadoutCase{"rounds_to_zero", -0.04, "en", "0.0"},
                      ReadoutCase{"positive", 3.25, "en", "3.3"},
                      ReadoutCase{"vietnamese_comma", -12.34, "vi", "\u221212,3"},
                      ReadoutCase{"vietnamese_no_grouping", -89.5, "vi", "\u221289,5"}),
    [](const auto& info) { return std::string(info.param.name); });

// -- VU geometry --------------------------------------------------------------------

struct AngleCase {
    const char* name;
    double vu;
    double degrees;
};

class VuAngleTest : public ::testing::TestWithParam<AngleCase> {};

// The deflection is 10^((vu − 3) / 20), so +3 VU is 1, and the angle is −48 + 96 × deflection. For
// 0 VU: 0.7079 × 96 − 48 = 19.96 degrees. The dial's marks and the needle must both keep to this
// law, or the needle would miss the mark it should point at.
TEST_P(VuAngleTest, FollowsTheDialLaw) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(VuMeterPainter::angleOfVu(c.vu), c.degrees, 0.005);
    // The needle for the matching deflection points at the same angle.
    EXPECT_NEAR(vuNeedleAngle(std::pow(10.0, (c.vu - 3) / 20)), c.degrees, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Table, VuAngleTest,
                         ::testing::Values(AngleCase{"minus_20", -20, -41.2037},
                                           AngleCase{"zero", 0, 19.9628},
                                           AngleCase{"plus_3", 3, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

// The needle has stops at both ends. A deflection of 1.2 is held to 1.02, and −48 + 96 × 1.02 =
// 49.92 degrees; anything below 0 rests at −48.
TEST(VuGeometryTest, NeedleStopsPivotAndPlacement) {
    EXPECT_DOUBLE_EQ(vuNeedleAngle(1.2), 49.92);
    EXPECT_DOUBLE_EQ(vuNeedleAngle(0), -48);
    EXPECT_DOUBLE_EQ(vuNeedleAngle(-0.3), -48);
    EXPECT_LT(vuNeedleAngle(0), VuMeterPainter::angleOfVu(-20));  // left of the −20 mark

    // Angles run clockwise from straight up around a pivot at (150, 182) in dial coordinates, with
    // y growing downwards. A radius of 100 at angle 0 is therefore y 82, and at 90 degrees x 250.
    const QPointF up = vuAt(100, 0);
    EXPECT_DOUBLE_EQ(up.x(), 150);
    EXPECT_DOUBLE_EQ(up.y(), 82);
    const QPointF right = vuAt(100, 90);
    EXPECT_DOUBLE_EQ(right.x(), 250);
    EXPECT_NEAR(right.y(), 182, 1e-9);

    struct PlacementRow {
        double w, h, scale, x, y;
    };
    // The dial is 300 × 140 in its own units, scaled by the smaller of w / 300 and h / 140 and
    // centred in the rest. 150 × 140 gives scale 0.5, a dial 70 high, and so (140 − 70) / 2 = 35
    // above it.
    for (const PlacementRow& row :
         {PlacementRow{600, 140, 1, 150, 0}, PlacementRow{300, 140, 1, 0, 0},
          PlacementRow{150, 140, 0.5, 0, 35}, PlacementRow{600, 560, 2, 0, 140}}) {
        SCOPED_TRACE(testing::Message() << row.w << " x " << row.h);
        const auto placement = vuDialPlacement(row.w, row.h);
        // Stops the test before the optional is dereferenced.
        ASSERT_TRUE(placement.has_value());
        EXPECT_DOUBLE_EQ(placement->scale, row.scale);
        EXPECT_DOUBLE_EQ(placement->origin.x(), row.x);
        EXPECT_DOUBLE_EQ(placement->origin.y(), row.y);
    }
    // A width of zero or a negative height leaves no room for a dial, so callers have to handle
    // the empty result.
    EXPECT_FALSE(vuDialPlacement(0, 140).has_value());
    EXPECT_FALSE(vuDialPlacement(300, -1).has_value());
}

TEST(VuGeometryTest, TicksAndTexts) {
    // The order is primary, error, textPrimary, textSecondary: marks above 0 VU take the error
    // colour, and 0 itself still takes the text colour.
    const MeterColors colors{Qt::blue, Qt::red, Qt::green, Qt::gray};
    int majors = 0;
    for (const VuTick& tick : kVuTicks) {
        EXPECT_EQ(vuTickColour(tick.value, colors),
                  tick.value > 0 ? QColor(Qt::red) : QColor(Qt::green))
            << tick.label;
        EXPECT_EQ(vuTickWidth(tick.major), tick.major ? 2 : 1.4);
        majors += tick.major ? 1 : 0;
    }
    // Also catches an empty tick table, which would pass the loop above without one check.
    EXPECT_EQ(majors, 4);

    struct TextRow {
        double reference;
        const char* text;
    };
    // The text shows the RMS reference plus 3, rounded to a whole number with halves away from
    // zero: −20.5 gives −17.5 and so −18. −3.4 gives −0.4, which must read 0 without a minus sign.
    for (const TextRow& row :
         {TextRow{-21, "0 VU = \u221218 dBFS"}, TextRow{-20.5, "0 VU = \u221218 dBFS"},
          TextRow{-3.4, "0 VU = 0 dBFS"}, TextRow{-2.6, "0 VU = 0 dBFS"},
          TextRow{2.5, "0 VU = 6 dBFS"}})
        EXPECT_EQ(vuCalibrationText(row.reference), qs(row.text)) << row.reference;
}

// -- Spectrum geometry --------------------------------------------------------------

TEST(SpectrumGeometryTest, BarsCapsAndAxis) {
    // Bars are separated by 2 px, so 48 bands need 47 × 2 = 94 px for the gaps alone: (286 − 94) /
    // 48 = 4. The last bar starts at 282 and ends exactly at 286.
    EXPECT_EQ(spectrumBarWidth(286, 48), 4);
    EXPECT_EQ(spectrumBarX(1, 4), 6);
    EXPECT_EQ(spectrumBarX(47, 4), 282);
    EXPECT_EQ(spectrumBarWidth(94, 48), 0);
    // Below 94 px the width goes negative instead of stopping at 0, so code that draws bars has to
    // test for a width above zero. No bands at all gives 0, with no division by the count.
    EXPECT_LT(spectrumBarWidth(80, 48), 0);
    EXPECT_EQ(spectrumBarWidth(80, 0), 0);
    EXPECT_EQ(SpectrumPainter::axisHeight(1.0), 13);
    EXPECT_EQ(SpectrumPainter::axisHeight(1.3), 17);
    // 100 less the 13 px axis less a 4 px gap. The axis centre follows from it: 83 + 4 + 6.5 =
    // 93.5.
    EXPECT_EQ(spectrumBarArea(100, 1.0), 83);
    EXPECT_EQ(spectrumAxisCentreY(83, 1.0), 93.5);

    // A bar's height is (dB + 60) / 60 of the area. The 0.4 px bar below is dropped rather than
    // drawn as a faint smear, and +3 dB is held to the full 80 px.
    EXPECT_FALSE(spectrumBarRect(0, 4, 80, -60).has_value());
    EXPECT_FALSE(spectrumBarRect(0, 4, 80, -59.7).has_value());  // 0.4 px
    EXPECT_EQ(spectrumBarRect(2, 4, 80, -30), QRectF(12, 40, 4, 40));
    EXPECT_EQ(spectrumBarRect(0, 4, 80, 3), QRectF(0, 0, 4, 80));
    EXPECT_FALSE(spectrumCapRect(0, 4, 80, -60).has_value());
    // The cap is 2 px high and its top stands 3 px above the bar's: 40 − 3 = 37, leaving a 1 px
    // gap between the two.
    EXPECT_EQ(spectrumCapRect(1, 4, 80, -30), QRectF(6, 37, 4, 2));
}

// -- Bar raster ---------------------------------------------------------------------

struct RasterProbe {
    int x;
    int y;
    double alpha;  // of the pixel, 0..1
};

TEST(BarRasterTest, EdgesCornersAndFadeAreCovered) {
    // A bar 4 px wide from x 1.5 and y 2 to 12, on whole rows, its top corners rounded by
    // 2: 45 % blue at its foot to blue at its top.
    QImage image(8, 14, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the probes outside the bar would read
    // leftovers.
    image.fill(Qt::transparent);
    // The style's values are the top radius, the bottom radius, the opacity at the foot and the
    // colour.
    rasterizeBars(image, {QRectF(1.5, 2, 4, 10)}, {2, 0, 0.45, QColor(0, 0, 255)});
    const double fadeAt11 = 0.45 + 0.55 * 0.5 / 10;  // row 11's centre, 0.5 above the foot
    // Expected alpha is horizontal coverage times the fade at the row's centre. The bar spans x
    // 1.5 to 5.5, so columns 1 and 5 are half covered; row 8 has its centre at 8.5, which is 3.5
    // above the foot at 12.
    const std::vector<RasterProbe> probes = {
        {0, 8, 0},                               // left of the bar
        {1, 8, 0.5 * (0.45 + 0.55 * 3.5 / 10)},  // half the left edge pixel
        {3, 11, fadeAt11},                       // inside, at the foot
        {5, 11, 0.5 * fadeAt11},                 // half the right edge pixel
        {6, 11, 0},                              // right of the bar
        {3, 12, 0},                              // below the foot
        {3, 1, 0},                               // above the top
    };
    for (const RasterProbe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        EXPECT_NEAR(qAlpha(image.pixel(probe.x, probe.y)) / 255.0, probe.alpha, 0.01);
    }
    // The rounded corner leaves the top row's edge pixels fainter than the row below.
    EXPECT_LT(qAlpha(image.pixel(1, 2)), qAlpha(image.pixel(1, 4)));
    // The fade runs upwards: the top row is more opaque than the foot.
    EXPECT_GT(qAlpha(image.pixel(3, 2)), qAlpha(image.pixel(3, 11)));
    // Premultiplied blue throughout.
    EXPECT_EQ(qBlue(image.pixel(3, 11)), qAlpha(image.pixel(3, 11)));
    EXPECT_EQ(qRed(image.pixel(3, 11)), 0);
}

// A shape like a spectrum cap, 2 px high with radius 1 at both ends. A foot opacity of 1 turns the
// fade off, so the alpha inside is the colour's own, 191 / 255 = 0.75.
TEST(BarRasterTest, BothEndsRoundedStayWithinTheBar) {
    QImage image(8, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rasterizeBars(image, {QRectF(1, 2, 6, 2)}, {1, 1, 1, QColor(0, 255, 0, 191)});
    // Uniform 75 % green inside; the corners cut into the end pixels.
    EXPECT_NEAR(qAlpha(image.pixel(3, 2)) / 255.0, 0.75, 0.01);
    EXPECT_NEAR(qAlpha(image.pixel(3, 3)) / 255.0, 0.75, 0.01);
    EXPECT_LT(qAlpha(image.pixel(1, 2)), qAlpha(image.pixel(3, 2)));
    // Rows 1 and 4 touch the bar's edges at y 2 and y 4, so any spill past the bar would show
    // here.
    EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 4)), 0);
}

// -- Text cache ---------------------------------------------------------------------

TEST(MeterTextCacheTest, EveryPartOfTheStyleIsPartOfTheKey) {
    // size() counts the entries held and layouts() the texts laid out. A repeated request has to
    // leave both at 1.
    MeterTextCache cache;
    MeterTextStyle base;
    base.size = 12;
    base.colour = Qt::white;
    cache.get(qs("12"), base, 1.0);
    cache.get(qs("12"), base, 1.0);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.layouts(), 1);

    // Each variant differs from the base in one field. A field left out of the key would hand back
    // the base's layout, in the wrong style, and the counts below would fall short.
    std::vector<MeterTextStyle> variants(6, base);
    variants[0].size = 13;
    variants[1].weight = 700;
    variants[2].colour = Qt::red;
    variants[3].letterSpacing = 0.66;
    variants[4].family = qs("serif");
    variants[5].tabular = true;
    for (const MeterTextStyle& style : variants)
        cache.get(qs("12"), style, 1.0);
    cache.get(qs("12"), base, 1.3);  // the scale
    cache.get(qs("13"), base, 1.0);  // the text
    // One base, six variants, one other scale and one other text.
    EXPECT_EQ(cache.size(), 9);
    EXPECT_EQ(cache.layouts(), 9);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}

// With tabular digits a changing readout keeps its width, so the text around it does not shift.
// The pieces are one for each character: the minus sign, three digits and the point.
TEST(MeterTextCacheTest, TabularDigitsKeepTheWidth) {
    MeterTextStyle style;
    style.size = 12;
    style.tabular = true;
    const MeterText ones = MeterTextCache::layout(qs("\u221211.1"), style, 1.0);
    const MeterText eights = MeterTextCache::layout(qs("\u221288.8"), style, 1.0);
    EXPECT_DOUBLE_EQ(ones.width, eights.width);
    EXPECT_EQ(ones.pieces.size(), 5u);
    // At twice the scale the text is laid out twice as large.
    const MeterText large = MeterTextCache::layout(qs("\u221288.8"), style, 2.0);
    EXPECT_NEAR(large.width, 2 * eights.width, 0.1 * eights.width);
}

// -- Pixels -------------------------------------------------------------------------

const QColor kProbePrimary(0, 0, 255);
const QColor kProbeError(255, 0, 0);
const QColor kProbeTextPrimary(0, 255, 0);
const QColor kProbeTextSecondary(128, 128, 128);

// A translucent pixel of colour: its channels within rounding of the unpremultiplied
// value, its opacity within 1 %.
void expectTranslucent(const QColor& pixel, const QColor& colour, double opacity) {
    // A stored premultiplied channel is coarse at low opacity. At 0.22 the alpha is 56, so one
    // stored step is 255 / 56 = 4.6 levels once divided out, and half a step of rounding is 2.3.
    // Hence the tolerance of 3.
    EXPECT_NEAR(pixel.red(), colour.red(), 3);
    EXPECT_NEAR(pixel.green(), colour.green(), 3);
    EXPECT_NEAR(pixel.blue(), colour.blue(), 3);
    EXPECT_NEAR(pixel.alphaF(), opacity, 0.01);
}

// Each role differs in its channels, so a pixel tells which role painted it: blue is primary, red
// error, green textPrimary and grey textSecondary.
void setProbeColors(MeterPainter& painter) {
    painter.setColors({kProbePrimary, kProbeError, kProbeTextPrimary, kProbeTextSecondary});
}

// Calls paint() directly, with no window or scene graph. Sizes are in logical pixels, while the
// image is size × ratio device pixels, so callers scale their probe coordinates by the ratio.
QImage render(QQuickPaintedItem& item, QSizeF size, double ratio = 1) {
    item.setSize(size);
    QImage image(static_cast<int>(size.width() * ratio), static_cast<int>(size.height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // Has to come before the painter opens: the ratio is what lets the item draw in logical
    // coordinates on the larger image.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    // Closes the painter first, so the image is not handed out with a painter still active on it.
    painter.end();
    return image;
}

// Looks at the rows from fromY up to but not including toY, in device pixels; a negative toY means
// down to the bottom. Only alpha counts.
bool blank(const QImage& image, int fromY = 0, int toY = -1) {
    const int end = toY < 0 ? image.height() : toY;
    for (int y = fromY; y < end; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// An animator whose values equal one frame of input.
void showFrame(MeterAnimator& animator, const FrameDb& frame, int bands = 4) {
    // Reduced motion lets the values take on the frame at once, so an elapsed time of 0 is enough.
    // The setting stays on in the animator afterwards.
    animator.setReducedMotion(true);
    animator.advance(timelineOf({frame}, bands), atFrame(0), seconds(0), true);
}

TEST(MeterPixelsTest, PeakBarsShowTheirZoneColours) {
    MeterAnimator animator;
    showFrame(animator, FrameDb{-3, 0, -20, -20, 0, {}});
    PeakMeterPainter painter;
    // The painter is given only the animator's address. The animator is declared first and so is
    // destroyed last.
    painter.setAnimator(&animator);
    setProbeColors(painter);
    const QImage image = render(painter, QSizeF(300, 87));
    // Left at −3 dBFS on a 226 px bar from x 22: primary to 203.4, amber to 214.7.
    EXPECT_EQ(image.pixelColor(22 + 100, 7), kProbePrimary);
    // 22 + 208 lies between 203.4, which is 0.9 × 226, and the level at 214.7, which is 0.95 ×
    // 226. Row 7 is the middle of the upper bar, and row 31 the middle of the lower one, 24 px
    // further down.
    EXPECT_EQ(image.pixelColor(22 + 208, 7), kMeterAmber);
    // Past the level only the track shows, textSecondary at 22 %.
    expectTranslucent(image.pixelColor(22 + 221, 7), kProbeTextSecondary, 0.22);
    // Right at 0 dBFS: all three zones, error from 222.2.
    EXPECT_EQ(image.pixelColor(22 + 150, 31), kProbePrimary);
    EXPECT_EQ(image.pixelColor(22 + 210, 31), kMeterAmber);
    EXPECT_EQ(image.pixelColor(22 + 223, 31), kProbeError);
}

struct LampProbeCase {
    const char* name;
    int overBits;
    bool lit;
};

class PeakLampPixelTest : public ::testing::TestWithParam<LampProbeCase> {};

// Both peaks stay at −3 dBFS, so the over bits alone decide the lamp.
TEST_P(PeakLampPixelTest, TheClipLampLightsOnAnOverBit) {
    const LampProbeCase& c = GetParam();
    MeterAnimator animator;
    showFrame(animator, FrameDb{-3, -3, -20, -20, c.overBits, {}});
    PeakMeterPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const QImage image = render(painter, QSizeF(300, 87), ratio);
        // The lamp's centre is in logical pixels and the image is indexed in device pixels.
        const QPointF centre = painter.clipLampCentre() * ratio;
        const QColor pixel =
            image.pixelColor(static_cast<int>(centre.x()), static_cast<int>(centre.y()));
        if (c.lit) {
            EXPECT_EQ(pixel, kProbeError);
            // The halo reaches past the lamp's edge.
            const QColor halo = image.pixelColor(static_cast<int>(centre.x() + 7 * ratio),
                                                 static_cast<int>(centre.y()));
            EXPECT_GT(halo.alpha(), 0);
            // The glow has to be in the error colour; a grey edge would have equal red and green.
            EXPECT_GT(halo.red(), halo.green());
        } else {
            // Unlit, the lamp is textSecondary at 40 % and has no halo: the same pixel 7 px to the
            // right stays clear.
            expectTranslucent(pixel, kProbeTextSecondary, 0.4);
            EXPECT_EQ(qAlpha(image.pixel(static_cast<int>(centre.x() + 7 * ratio),
                                         static_cast<int>(centre.y()))),
                      0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PeakLampPixelTest,
                         ::testing::Values(LampProbeCase{"unlit", 0, false},
                                           LampProbeCase{"lit", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar's width is the item's less 74, so 74 leaves 0 and 75 leaves one pixel. The input is at
// full scale with over bits set, so that the blank images cannot come from a quiet signal.
TEST(MeterPixelsTest, APeakMeterTooNarrowForItsBarIsBlank) {
    MeterAnimator animator;
    showFrame(animator, FrameDb{0, 0, -20, -20, 3, {}});
    PeakMeterPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    EXPECT_TRUE(blank(render(painter, QSizeF(73, 87))));
    EXPECT_TRUE(blank(render(painter, QSizeF(74, 87))));
    EXPECT_FALSE(blank(render(painter, QSizeF(75, 87))));
}

// The dial keeps its 300 × 140 shape, so in a 600 px item it starts at x 150, which is added to
// each dial coordinate below.
TEST(MeterPixelsTest, TheVuDialIsCentredWithItsLampAndNeedle) {
    MeterAnimator animator;
    VuMeterPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    const QImage resting = render(painter, QSizeF(600, 140));
    // 150 px free on each side.
    EXPECT_TRUE(blank(resting.copy(0, 0, 150, 140)));
    EXPECT_TRUE(blank(resting.copy(451, 0, 149, 140)));
    EXPECT_GT(resting.pixelColor(150, 70).alpha(), 0);  // the border
    // The lamp at (284, 16) of the dial, unlit: 35 % of textSecondary.
    expectTranslucent(resting.pixelColor(150 + 284, 16), kProbeTextSecondary, 0.35);

    // A 0 dBFS peak lights the right lamp and moves that needle.
    showFrame(animator, FrameDb{-20, 0, -21, -21, 0, {}});
    // Channel 1 has the 0 dBFS peak while channel 0 stays at −20. The over bits are 0, so the peak
    // alone lights this lamp.
    painter.setChannel(1);
    const QImage lit = render(painter, QSizeF(600, 140));
    EXPECT_EQ(lit.pixelColor(150 + 284, 16), kProbeError);
    // At 0 VU the needle points at 19.96 degrees.
    const QPointF onNeedle = vuAt(100, vuNeedleAngle(animator.vuDeflection(1)));
    // The input's RMS equals its own reference of −21, which is 0 VU.
    EXPECT_NEAR(vuNeedleAngle(animator.vuDeflection(1)), 19.96, 0.01);
    const QColor needle =
        lit.pixelColor(static_cast<int>(150 + onNeedle.x()), static_cast<int>(onNeedle.y()));
    EXPECT_EQ(needle.blue(), 255);
    EXPECT_EQ(needle.red(), 0);
    EXPECT_GT(needle.alpha(), 200);
}

// The face is kept as an image between paints, and faceRenders() counts how often it is drawn. A
// change that fails to raise the count would leave a stale face on screen; one that raises it
// needlessly costs a redraw.
TEST(MeterPixelsTest, TheVuFaceIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    MeterAnimator animator;
    VuMeterPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    render(painter, QSizeF(300, 140));
    render(painter, QSizeF(300, 140));
    EXPECT_EQ(painter.faceRenders(), 1);
    // An animator without input already stands at this reference, so the calibration text and the
    // face stay as they are.
    showFrame(animator, FrameDb{-20, -20, -21, -21, 0, {}});  // the same reference
    render(painter, QSizeF(300, 140));
    EXPECT_EQ(painter.faceRenders(), 1);
    showFrame(animator, FrameDb{-20, -20, -30, -30, 0, {}});  // 0 VU = −27 dBFS
    render(painter, QSizeF(300, 140));
    EXPECT_EQ(painter.faceRenders(), 2);
    // From here each step changes one thing and must add one: the pixel ratio, the width, the
    // channel, then the error colour. Going from 300 to 320 px keeps the dial's scale at 1, as the
    // height limits it, and still redraws.
    render(painter, QSizeF(300, 140), 2);
    EXPECT_EQ(painter.faceRenders(), 3);
    render(painter, QSizeF(320, 140), 2);
    EXPECT_EQ(painter.faceRenders(), 4);
    painter.setChannel(1);
    render(painter, QSizeF(320, 140), 2);
    EXPECT_EQ(painter.faceRenders(), 5);
    painter.setError(Qt::magenta);
    render(painter, QSizeF(320, 140), 2);
    EXPECT_EQ(painter.faceRenders(), 6);
}

// repaintAfterStep() has three answers: nullopt when nothing changed, an empty QRect for the whole
// item, or the rectangle that changed. It compares against the last paint, so the order of
// advance, query and render matters.
TEST(MeterPixelsTest, AVuStepRepaintsOnlyWhatMoved) {
    MeterAnimator animator;
    VuMeterPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    painter.setSize(QSizeF(600, 140));
    EXPECT_EQ(painter.repaintAfterStep(), QRect());  // never painted: all of it
    render(painter, QSizeF(600, 140));
    EXPECT_EQ(painter.repaintAfterStep(), std::nullopt);

    // A steady input at the reference: the needle moves from its stop.
    const auto steady = timelineOf({FrameDb{-20, -20, -21, -21, 0, {}}, FrameDb{}});
    animator.advance(steady, atFrame(0), seconds(0.05), true);
    // The needle's old place has to be repainted as well as its new one, or the old needle would
    // remain on screen.
    const QRectF moved =
        vuNeedleBounds(600, 140, 0) | vuNeedleBounds(600, 140, animator.vuDeflection(0));
    EXPECT_EQ(painter.repaintAfterStep(), moved.toAlignedRect());
    EXPECT_FALSE(moved.intersects(vuLampBounds(600, 140)));
    render(painter, QSizeF(600, 140));
    EXPECT_EQ(painter.repaintAfterStep(), std::nullopt);

    // The other channel's lamp lights: nothing here; this one's: the lamp.
    MeterAnimator still;
    VuMeterPainter lamp;
    lamp.setAnimator(&still);
    // The painter's channel is set before its first paint, so the step below is the only change.
    lamp.setChannel(1);
    render(lamp, QSizeF(600, 140));
    // Silent RMS keeps the needle at its stop, so the lamp is all that changes.
    showFrame(still, FrameDb{-20, 0, kSilence, kSilence, 0, {}});
    EXPECT_EQ(lamp.repaintAfterStep(), vuLampBounds(600, 140).toAlignedRect());
    EXPECT_TRUE(vuLampBounds(600, 140).contains(QPointF(150 + 284, 16)));

    // Painting only a part, as the scene graph does after such a step, draws the needle
    // there and leaves the rest (the lamp) as it was.
    animator.advance(steady, atFrame(0), seconds(0.05), true);
    // The needle is still moving after this second 0.05 s, so the optional holds a rectangle.
    const QRect part = *painter.repaintAfterStep();
    QImage sliver(600, 140, QImage::Format_ARGB32_Premultiplied);
    sliver.fill(Qt::transparent);
    {
        // The inner scope closes this painter before the pixels are read.
        QPainter clipped(&sliver);
        clipped.setClipRect(part);
        painter.paint(&clipped);
    }
    const QPointF onNeedle = vuAt(100, vuNeedleAngle(animator.vuDeflection(0)));
    EXPECT_GT(sliver.pixelColor((QPointF(150, 0) + onNeedle).toPoint()).alpha(), 200);
    EXPECT_EQ(sliver.pixelColor(150 + 284, 16).alpha(), 0);
    // Clear because it lies outside the clip.
    EXPECT_EQ(sliver.pixelColor(150 + 150, 2).alpha(), 0);  // the top of the border

    // A new reference changes the calibration text: all of it.
    animator.advance(timelineOf({FrameDb{-20, -20, -30, -30, 0, {}}}), atFrame(0), seconds(0),
                     true);
    EXPECT_EQ(painter.repaintAfterStep(), QRect());
}

// Near its stops the needle would start below the face: at −48 degrees radius 58 is at y 182 − 58
// × cos 48° = 143.2. The inner end is cut back so that neither end passes y 138, while the tip
// stays at radius 134.
TEST(VuGeometryTest, TheNeedleStaysOnTheFace) {
    for (const double deflection : {0.0, 0.3, 0.7, 1.0, 1.02}) {
        SCOPED_TRACE(deflection);
        const QLineF needle = vuNeedleSegment(deflection);
        EXPECT_LE(std::max(needle.p1().y(), needle.p2().y()), 138.0 + 1e-9);
        // QLineF measures counterclockwise from the right and the needle clockwise from straight
        // up, hence 90 minus the angle. It also shows that the cut keeps the line's direction.
        EXPECT_NEAR(needle.angle(), 90 - vuNeedleAngle(deflection), 1e-9);
        EXPECT_EQ(needle.p2(), vuAt(134, vuNeedleAngle(deflection)));
    }
    // Upright enough, the inner end stays at radius 58.
    EXPECT_EQ(vuNeedleSegment(0.5).p1(), vuAt(58, vuNeedleAngle(0.5)));
    // Uncut, the needle is 134 − 58 = 76 long.
    EXPECT_LT(vuNeedleSegment(0).length(), 76);
}

TEST(MeterPixelsTest, SpectrumBarsFromTheirBands) {
    MeterAnimator animator;
    // The number of values has to match the band count passed to the timeline.
    showFrame(animator, FrameDb{-20, -20, -20, -20, 0, std::vector<double>(48, -30)}, 48);
    SpectrumPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    // 286 × 100 under 3 px of headroom: bars 4 px wide, bar area 83 px from y 3, a band at
    // −30 dB is 41.5 px high.
    const double top = SpectrumPainter::capHeadroom;
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const QImage image = render(painter, QSizeF(286, 100 + top), ratio);
        // Takes coordinates in the bar area: adds the headroom, then scales to device pixels.
        const auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(x * ratio),
                                    static_cast<int>((y + top) * ratio));
        };
        // x 7 lies inside bar 1, which spans 6 to 10. The bar's top is at 83 − 41.5 = 41.5, so row
        // 43 is clear of the partly covered top row.
        const QColor barTop = at(7, 43);
        EXPECT_GE(barTop.blue(), 253);
        EXPECT_EQ(barTop.red(), 0);
        EXPECT_GT(barTop.alpha(), 240);
        expectTranslucent(at(7, 82.5), kProbePrimary, 0.45 + 0.55 * 0.5 / 41.5);
        EXPECT_EQ(at(10.5, 60).alpha(), 0);  // the gap between bars 1 and 2
        // The cap, 3 px above the bar: 75 % of textPrimary.
        expectTranslucent(at(7, 39.5), kProbeTextPrimary, 0.75);
        // The gap runs from 40.5 to 41.5. At ratio 1 it fills no whole pixel row, so only ratio 2
        // has one that must be empty.
        if (ratio == 2) {
            EXPECT_EQ(at(7, 41).alpha(), 0);  // the pixel row between the cap and the bar
        }
        EXPECT_FALSE(blank(image, (84 + 3) * ratio, (100 + 3) * ratio));  // the axis
    }
}

// At 0 dB the cap's top is 3 px above the bar area. Without the headroom it would fall outside the
// item and be cut off.
TEST(MeterPixelsTest, ACapAtFullScaleShowsAboveTheBars) {
    MeterAnimator animator;
    showFrame(animator, FrameDb{-20, -20, -20, -20, 0, std::vector<double>(48, 0)}, 48);
    SpectrumPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    // The cap's top stands 3 px above the bar area, at the item's top.
    const QImage image = render(painter, QSizeF(286, 103));
    expectTranslucent(image.pixelColor(7, 1), kProbeTextPrimary, 0.75);
    EXPECT_GE(image.pixelColor(7, 4).blue(), 253) << "the bar's top";
}

// 80 px is less than the 94 px the gaps need, so the bar width is negative and neither bars nor
// caps may appear, even with loud bands.
TEST(MeterPixelsTest, ASpectrumTooNarrowForItsBandsDrawsOnlyTheAxis) {
    MeterAnimator animator;
    showFrame(animator, FrameDb{-20, -20, -20, -20, 0, std::vector<double>(48, -3)}, 48);
    SpectrumPainter painter;
    painter.setAnimator(&animator);
    setProbeColors(painter);
    const QImage image = render(painter, QSizeF(80, 103));
    EXPECT_TRUE(blank(image, 0, 86));
    EXPECT_FALSE(blank(image, 87, 103));
}

// Texts are laid out even without a timeline, so one paint fills the cache. A second paint must
// add nothing, or the cache would grow with each frame.
TEST(MeterPixelsTest, ANewInputClearsTheLaidOutTexts) {
    MeterAnimator animator;
    PeakMeterPainter painter;
    painter.setAnimator(&animator);
    render(painter, QSizeF(300, 87));
    const qsizetype texts = painter.textCache().size();
    EXPECT_GT(texts, 0);
    render(painter, QSizeF(300, 87));
    EXPECT_EQ(painter.textCache().size(), texts);
    painter.setLanguage(qs("vi"));
    // The cache is emptied by the setter itself, before any paint, so no text in the old language
    // can be reused.
    EXPECT_EQ(painter.textCache().size(), 0);
    painter.setLanguage(qs("vi"));
    render(painter, QSizeF(300, 87));
    painter.setLanguage(qs("vi"));  // the same: kept
    // Setting the language it already has must not throw the texts away.
    EXPECT_EQ(painter.textCache().size(), texts);
}

}  // namespace
}  // namespace lumora::meters
