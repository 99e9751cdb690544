// The spectrogram's colours, axes, time labels and read-out, and the average spectrum's
// shapes, as tables.
#include "features/quality/ltas_geometry.h"
#include "features/quality/spectrum_geometry.h"
#include "features/quality/spectrum_palette.h"

#include "test_strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora::quality {
namespace {

using test::qs;

// Packs the table's levels into one byte array and converts them in a single call, then walks the
// result four bytes at a time. The table holds both ends of the ramp, where a wrong clamp or step
// shows first.
TEST(SpectrumPalette, TellingTableEntriesAndRampEnds) {
    const struct {
        int level;
        QRgb rgb;
    } cases[] = {
        {0, 0x000000},   {43, 0x120047},  {84, 0x640094},  {128, 0xD6094D},
        {171, 0xFF4000}, {212, 0xFFC41A}, {255, 0xFFFFEC},
    };
    QByteArray levels;
    for (const auto& c : cases)
        levels.append(static_cast<char>(c.level));
    const QByteArray rgba = spectrogramToRgba(levels);
    ASSERT_EQ(rgba.size(), levels.size() * 4);
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // Read as unsigned bytes, because a plain char may be signed and 255 would then come out
        // as -1.
        const auto* p = reinterpret_cast<const uchar*>(rgba.constData()) + i * 4;
        SCOPED_TRACE(cases[i].level);
        // The table's literals carry no alpha (0x120047), while qRgb sets it to 255. Rebuilding
        // the expected colour through qRgb makes both sides opaque, and the alpha byte gets its
        // own check below.
        EXPECT_EQ(qRgb(p[0], p[1], p[2]), qRgb(qRed(cases[i].rgb), qGreen(cases[i].rgb),
                                                 qBlue(cases[i].rgb)));
        EXPECT_EQ(p[3], 255);
    }
    // Fractions outside 0 to 1 land on the nearest end of the ramp, and NaN counts as 0 rather
    // than reaching an index or a cast.
    EXPECT_EQ(spectrogramColor(-1).rgb(), qRgb(0, 0, 0));
    EXPECT_EQ(spectrogramColor(2).rgb(), qRgb(0xFF, 0xFF, 0xEC));
    // Slightly different from level 128 in the table, since 128 / 255 is about 0.502 and so lies
    // just past the middle.
    EXPECT_EQ(spectrogramColor(0.5).rgb(), qRgb(0xD6, 0x08, 0x4E));
    EXPECT_EQ(spectrogramColor(std::nan("")).rgb(), qRgb(0, 0, 0));

    const QGradientStops stops = spectrogramLegendGradient();
    // Asserted first, because first() and last() must not be called on an empty list.
    ASSERT_EQ(stops.size(), 7);
    EXPECT_EQ(stops.first(), QGradientStop(0.0, QColor(0, 0, 0)));
    EXPECT_EQ(stops.last(), QGradientStop(1.0, QColor(0xFF, 0xFF, 0xEC)));
}

// A picture needs width x height bytes: 4 x 2 takes 8, a ninth is tolerated and a seventh is too
// few. A zero or negative side gives a null image even when the buffer holds enough bytes.
TEST(SpectrumPalette, PictureNeedsEveryByteOfItsSize) {
    const struct {
        int width;
        int height;
        int bytes;
        bool picture;
    } cases[] = {{4, 2, 8, true}, {4, 2, 9, true}, {4, 2, 7, false},
                 {0, 2, 8, false}, {4, -1, 8, false}};
    for (const auto& c : cases) {
        LosslessSpectrogram s{QByteArray(c.bytes, '\0'), c.width, c.height};
        const QImage image = spectrogramImage(s);
        EXPECT_EQ(!image.isNull(), c.picture) << c.width << "x" << c.height << " " << c.bytes;
        if (c.picture) {
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
            EXPECT_EQ(image.format(), QImage::Format_RGBA8888);
        }
    }
    // Row 0 at the top, in column order.
    LosslessSpectrogram s{QByteArray("\x00\xff\x80\x00", 4), 2, 2};
    // The picture comes back through a future, and result() waits for it. The input is passed as a
    // shared pointer to const, so the work can hold on to it.
    const QImage image = buildSpectrogramImage(
                             std::make_shared<const LosslessSpectrogram>(s))
                             .result();
    // Byte 1 of the 2 x 2 buffer is 0xff and lands at column 1 of row 0; byte 2 is 0x80 and lands
    // at column 0 of row 1. A swapped or flipped index would fail one of the two.
    EXPECT_EQ(image.pixel(1, 0), qRgb(0xFF, 0xFF, 0xEC));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0xD6, 0x09, 0x4D));
    // A null spectrogram still yields a finished future, holding a null image.
    EXPECT_TRUE(buildSpectrogramImage(nullptr).result().isNull());
}

QList<double> ticks(std::initializer_list<double> values) {
    return QList<double>(values);
}

// The axis list runs from the top down and starts at the Nyquist frequency rounded to whole kHz
// (22.05 gives 22), while the rail list runs upwards. The rail ends with 24 or 48 but stops at 90
// for 96 and at 20 for 22.05. At 11.025 the axis steps by 2 and the rail by 5.
TEST(SpectrumAxes, TickRulesForCommonRatesAndNone) {
    const struct {
        double nyquist;
        QList<double> axis;
        QList<double> rail;
    } cases[] = {
        {22.05, ticks({22, 20, 15, 10, 5, 0}), ticks({0, 5, 10, 15, 20})},
        {24, ticks({24, 20, 15, 10, 5, 0}), ticks({0, 5, 10, 15, 20, 24})},
        {48, ticks({48, 40, 30, 20, 10, 0}), ticks({0, 10, 20, 30, 40, 48})},
        {96, ticks({96, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}),
         ticks({0, 10, 20, 30, 40, 50, 60, 70, 80, 90})},
        {16, ticks({16, 15, 10, 5, 0}), ticks({0, 5, 10, 15})},
        {11.025, ticks({11, 10, 8, 6, 4, 2, 0}), ticks({0, 5, 10})},
        // Without a rate there is nothing to mark.
        {0, {}, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spectrumAxisTicks(c.nyquist), c.axis) << c.nyquist;
        EXPECT_EQ(spectrumRailTicks(c.nyquist), c.rail) << c.nyquist;
    }
}

// Seconds are cut, not rounded (59.99 stays 0:59), and minutes run on past the hour, so 3725 s
// reads 62:05. NaN and negative times read 0:00.
TEST(SpectrumAxes, TimesAndPositions) {
    const struct {
        double seconds;
        const char* text;
    } times[] = {{0, "0:00"},     {209.7, "3:29"}, {3725, "62:05"},
                 {std::nan(""), "0:00"}, {-3, "0:00"}, {59.99, "0:59"}};
    for (const auto& c : times)
        EXPECT_EQ(formatSpectrumTime(c.seconds), qs(c.text)) << c.seconds;

    // A label's top is its frequency's height minus 7 px: 12 of 24 kHz on 300 px gives 150 - 7 =
    // 143. The topmost label therefore begins above the picture, at -7.
    EXPECT_DOUBLE_EQ(spectrumAxisLabelTop(22, 22, 300), -7);
    EXPECT_DOUBLE_EQ(spectrumAxisLabelTop(0, 24, 300), 293);
    EXPECT_DOUBLE_EQ(spectrumAxisLabelTop(12, 24, 300), 143);
    // Level labels are placed by index, with 0 at the top and 6 at the bottom of the same 300 px.
    EXPECT_DOUBLE_EQ(spectrumLevelLabelTop(0, 300), -7);
    EXPECT_DOUBLE_EQ(spectrumLevelLabelTop(6, 300), 293);
    EXPECT_DOUBLE_EQ(spectrumCutoffY(0.75, 300), 75);
    // The label normally starts 17 px above its line, so 75 gives 58. For a line at 10 that would
    // be -7, hence 10 + 3 = 13 instead.
    EXPECT_DOUBLE_EQ(spectrumCutoffLabelTop(75), 58);
    // Too close to the top: below the line.
    EXPECT_DOUBLE_EQ(spectrumCutoffLabelTop(10), 13);
    // Up to 600 of 1000 px the read-out starts at the pointer. One pixel further it flips to the
    // left and ends there: 601 - 120 = 481.
    EXPECT_DOUBLE_EQ(spectrumReadoutLeft(600, 1000, 120), 600);
    EXPECT_DOUBLE_EQ(spectrumReadoutLeft(601, 1000, 120), 481);
    // The 30 px label keeps inside the 500 px strip: flush left at 0, centred halfway (250 - 15 =
    // 235) and flush right at 500 - 30 = 470.
    EXPECT_DOUBLE_EQ(spectrumRailLabelLeft(0, 500, 30), 0);
    EXPECT_DOUBLE_EQ(spectrumRailLabelLeft(0.5, 500, 30), 235);
    EXPECT_DOUBLE_EQ(spectrumRailLabelLeft(1, 500, 30), 470);
}

// A byte b reads as b / 255 x 120 - 120 dB: 255 is 0 dB, 128 is about -60 and 0x28 (40) about
// -101. The outside point is clamped to the bottom left corner, which is byte 4 and so -101 dB. In
// the short buffer the bottom right corner would be byte 7 of 5, so the level is dropped while
// time and frequency stay.
TEST(SpectrumReadout, CornersLevelsAndShortBuffers) {
    // Row 0 (just below the Nyquist frequency) first; the last byte is 128.
    const LosslessSpectrogram full{QByteArray("\xff\x0a\x14\x1e\x28\x32\x3c\x80", 8), 4, 2};
    const LosslessSpectrogram shortOne{QByteArray("\xff\x0a\x14\x1e\x28", 5), 4, 2};
    const QSizeF area(400, 200);
    const struct {
        const char* name;
        SpectrumReadoutSource source;
        QPointF point;
        const char* en;
        const char* vi;
    } cases[] = {
        {"top left", {209.7, 44100, &full}, {0, 0}, "0:00 · 22.1 kHz · 0 dB",
         "0:00 · 22,1 kHz · 0 dB"},
        {"bottom right", {209.7, 44100, &full}, {400, 200}, "3:29 · 0 kHz · −60 dB",
         "3:29 · 0 kHz · −60 dB"},
        {"outside, clamped", {209.7, 44100, &full}, {-50, 900}, "0:00 · 0 kHz · −101 dB",
         "0:00 · 0 kHz · −101 dB"},
        {"short buffer", {209.7, 44100, &shortOne}, {400, 200}, "3:29 · 0 kHz",
         "3:29 · 0 kHz"},
        {"no spectrogram", {60, 96000, nullptr}, {200, 100}, "0:30 · 24 kHz", "0:30 · 24 kHz"},
        {"rate 0", {0, 0, nullptr}, {100, 0}, "0:00 · 0 kHz", "0:00 · 0 kHz"},
    };
    const l10n::AppLocalizations en(l10n::Language::english);
    const l10n::AppLocalizations vi(l10n::Language::vietnamese);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spectrumReadoutText(en, c.source, c.point, area), qs(c.en));
        EXPECT_EQ(spectrumReadoutText(vi, c.source, c.point, area), qs(c.vi));
    }
}

// The scale runs from -120 dB up to the loudest level plus 6, with that top held between -60 and
// 0. For "mid" the top is -24 + 6 = -18, a range of 102 dB, so -30 sits at 90 / 102 of it. Levels
// below -120 rest on the bottom line.
TEST(LtasShapes, ScaleEdgesAndCutoffDashes) {
    const QSizeF box(100, 50);
    const double bottomY = 0.94 * 50;
    const double topY = 0.06 * 50;
    const struct {
        const char* name;
        QList<double> levels;
        double topDb;
        QList<double> ys;
    } cases[] = {
        {"all empty bands", {-200, -200, -200}, -60, {bottomY, bottomY, bottomY}},
        {"loud: top clamped to 0", {-3, -120}, 0, {((1 - 117.0 / 120) * 0.88 + 0.06) * 50, bottomY}},
        {"quiet: top clamped to -60", {-80, -90}, -60,
         {((1 - 40.0 / 60) * 0.88 + 0.06) * 50, ((1 - 30.0 / 60) * 0.88 + 0.06) * 50}},
        {"loudest at 0 dB", {0, -120}, 0, {topY, bottomY}},
        {"mid", {-30, -24, -500}, -18, {((1 - 90.0 / 102) * 0.88 + 0.06) * 50,
                                       ((1 - 96.0 / 102) * 0.88 + 0.06) * 50, bottomY}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LtasShapes shapes = ltasShapes(c.levels, std::nullopt, box);
        EXPECT_DOUBLE_EQ(shapes.topDb, c.topDb);
        ASSERT_EQ(shapes.line.elementCount(), c.levels.size());
        for (int i = 0; i < shapes.line.elementCount(); ++i) {
            const QPainterPath::Element e = shapes.line.elementAt(i);
            EXPECT_NEAR(e.x, i * 100.0 / (c.levels.size() - 1), 1e-9);
            EXPECT_NEAR(e.y, c.ys[i], 1e-9);
        }
        EXPECT_TRUE(shapes.cutoffDashes.isEmpty());
        // The fill closes down to the bottom corners.
        EXPECT_TRUE(shapes.fill.contains(QPointF(50, 49)));
    }
    // One level would make the spacing divide by size - 1 = 0, so fewer than two give no shapes,
    // not even the dashes of a valid cut-off.
    for (const QList<double>& tooFew : {QList<double>{}, QList<double>{-20}}) {
        const LtasShapes none = ltasShapes(tooFew, 0.5, box);
        EXPECT_TRUE(none.line.isEmpty());
        EXPECT_TRUE(none.cutoffDashes.isEmpty());
    }
    // 4 px dashes every 7 px from the top, the last one cut at the bottom.
    const LtasShapes marked = ltasShapes({-20, -30}, 0.5, QSizeF(100, 46));
    // Dashes start at 0, 7, 14 and so on up to 42, which makes seven on a height of 46.
    ASSERT_EQ(marked.cutoffDashes.size(), 7);
    EXPECT_EQ(marked.cutoffDashes.first(), QLineF(50, 0, 50, 4));
    EXPECT_EQ(marked.cutoffDashes.last(), QLineF(50, 42, 50, 46));
    // A fraction above 1 is held at the right edge.
    EXPECT_EQ(ltasShapes({-20, -30}, 1.7, box).cutoffDashes.first().x1(), 100);
}

// The look keeps the list's data pointer and size instead of its values, which makes the
// comparison cheap however long the list is. The price is that an equal list in another buffer
// counts as a change.
TEST(LtasShapes, LookComparesTheListByIdentity) {
    const QList<double> a{-20, -30};
    const QList<double> sameValues{-20, -30};
    // Takes the list by reference and reads constData(), which does not detach, so the pointer
    // stays that of the caller's buffer.
    const auto look = [](const QList<double>& levels) {
        return LtasLook{levels.constData(), levels.size(), 0.5, Qt::red, Qt::blue, 1.5};
    };
    EXPECT_EQ(look(a), look(a));
    // Copying a QList shares its buffer until one side is written to, so both have the same data
    // pointer.
    const QList<double> shared = a;
    EXPECT_EQ(look(a), look(shared));
    EXPECT_NE(look(a), look(sameValues));
    LtasLook wider = look(a);
    wider.lineWidth = 1.25;
    EXPECT_NE(look(a), wider);
}

}  // namespace
}  // namespace lumora::quality
