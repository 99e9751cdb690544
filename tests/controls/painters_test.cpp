// The brand marks and the fixed-width digits, painted into images.
#include "ui/brand/brand_marks.h"
#include "ui/controls/tabular_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

// A new QImage holds undefined pixels, so it is cleared first: the tests read alpha 0 as a place
// where nothing was painted.
QImage canvas(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(AppLogo, ColoursFollowTheTheme) {
    const QColor primary(40, 180, 160);
    const QColor background(250, 248, 244);
    const AppLogoColors dark = appLogoColors(true, primary, background);
    EXPECT_EQ(dark.disc, QColor(6, 6, 6));
    EXPECT_EQ(dark.label, primary);
    EXPECT_EQ(dark.inner, background);
    // rgb() leaves the alpha out, so the outline is the primary colour at 0.6 alpha. The light
    // theme gives an invalid colour instead, which means no ring.
    EXPECT_EQ(dark.outline.rgb(), primary.rgb());
    EXPECT_NEAR(dark.outline.alphaF(), 0.6, 0.005);
    const AppLogoColors light = appLogoColors(false, primary, background);
    EXPECT_EQ(light.disc, QColor(18, 17, 16));
    EXPECT_FALSE(light.outline.isValid());
}

TEST(AppLogo, PaintsDiscLabelCrescentAndSpindle) {
    // The empty last field is an invalid colour, so no outline is painted near the rim.
    const AppLogoColors colors{QColor(6, 6, 6), QColor(220, 40, 40), QColor(20, 200, 20), {}};
    QImage image = canvas(200);
    QPainter painter(&image);
    paintAppLogo(painter, QRectF(0, 0, 200, 200), colors);
    painter.end();
    // In 100-unit coordinates, scaled by 2.
    EXPECT_EQ(image.pixelColor(100, 100), colors.disc);         // spindle
    EXPECT_EQ(image.pixelColor(2 * 50, 2 * 66), colors.label);  // lower label
    EXPECT_EQ(image.pixelColor(2 * 39, 2 * 56), colors.inner);  // crescent, lower left
    EXPECT_EQ(image.pixelColor(2 * 53, 2 * 46), colors.label);  // covered by the second circle
    // These points go by their distance from the centre (50, 50): (50, 92) is 42 units away and on
    // the disc, (50, 97) is 47 away and outside it.
    EXPECT_EQ(image.pixelColor(2 * 50, 2 * 92), colors.disc);   // between grooves near the rim
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);               // outside the disc
    EXPECT_EQ(image.pixelColor(2 * 50, 2 * 97).alpha(), 0);     // past radius 46
}

TEST(AppLogo, TheOutlineRingShowsOnlyWhenGiven) {
    const QColor outline(255, 0, 0);
    for (bool withOutline : {false, true}) {
        AppLogoColors colors{QColor(6, 6, 6), QColor(220, 40, 40), QColor(20, 200, 20), {}};
        if (withOutline)
            colors.outline = outline;
        QImage image = canvas(400);
        QPainter painter(&image);
        paintAppLogo(painter, QRectF(0, 0, 400, 400), colors);
        painter.end();
        // 45.2 units above the centre is y = 19.2, cut to pixel 19, which spans radii 45 to 45.25,
        // still inside the disc's 46. The exact match needs a pixel the ring covers fully, as a
        // blended edge would differ.
        const QColor ring = image.pixelColor(200, 4 * (50 - 45.2));
        EXPECT_EQ(ring == outline, withOutline) << ring.name().toStdString();
    }
}

TEST(LumIcon, StrokesThickenWhenSelected) {
    LumIcon icon;
    EXPECT_EQ(icon.color(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(icon.strokeWidth(), 2.0);
    icon.setSelected(true);
    EXPECT_DOUBLE_EQ(icon.strokeWidth(), 2.6);

    // Counts the pixels more than about half opaque, so faint stroke edges are left out, and hands
    // back the image for the samples below.
    auto inked = [](double stroke) {
        QImage image = canvas(240);
        QPainter painter(&image);
        paintLumIcon(painter, QRectF(0, 0, 240, 240), Qt::black, stroke);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        return std::make_pair(count, image);
    };
    const auto [thin, image] = inked(2.0);
    const auto [thick, unused] = inked(2.6);
    EXPECT_GT(thick, thin);
    // Scaled by 10: the outer circle passes (120, 30), the inner one (120, 86), the
    // centre and the space between stay empty, and the glint lies in the upper left.
    EXPECT_GT(image.pixelColor(120, 30).alpha(), 200);
    EXPECT_GT(image.pixelColor(120, 86).alpha(), 200);
    EXPECT_EQ(image.pixelColor(120, 120).alpha(), 0);
    EXPECT_EQ(image.pixelColor(120, 60).alpha(), 0);
    EXPECT_GT(image.pixelColor(70, 70).alpha(), 200);  // on the glint's arc
    // (170, 170) mirrors (70, 70) through the centre, so an empty pixel here shows that the glint
    // is an arc and not a full circle.
    EXPECT_EQ(image.pixelColor(170, 170).alpha(), 0);  // no glint lower right
}

TEST(TabularDigits, NumbersKeepTheirWidthWhileTheyChange) {
    QFont font(QGuiApplication::font());
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const double cell = tabularDigitWidth(metrics);
    EXPECT_GT(cell, 0);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        EXPECT_LE(metrics.horizontalAdvance(QChar(d)), cell);

    // Each time has three digits and a colon, so the widths agree even in a font with a narrow 1.
    // Expected values come from the same metrics and hold for whichever font is in use.
    const double width = layoutTabular(QStringLiteral("0:00"), metrics).width;
    for (const char* text : {"1:11", "8:48", "4:07", "9:59"})
        EXPECT_DOUBLE_EQ(layoutTabular(QString::fromLatin1(text), metrics).width, width) << text;
    EXPECT_DOUBLE_EQ(width, 3 * cell + metrics.horizontalAdvance(QLatin1Char(':')));

    // Runs between digits keep their own shape and advance; each digit sits centred.
    const TabularLayout layout = layoutTabular(QStringLiteral("−12 dB"), metrics);
    // The minus, the 1, the 2 and then " dB": each digit is a piece of its own, while neighbouring
    // other characters stay together in one run.
    ASSERT_EQ(layout.pieces.size(), 4u);
    EXPECT_EQ(layout.pieces[0], (TabularPiece{QStringLiteral("−"), 0}));
    const double minus = metrics.horizontalAdvance(QStringLiteral("−"));
    // Half the cell's spare width goes before the digit: in a cell of 8 px, a 1 of 6 px would move
    // right by 1 px. The run after the digits starts where the last cell ends.
    EXPECT_DOUBLE_EQ(layout.pieces[1].x,
                     minus + (cell - metrics.horizontalAdvance(QLatin1Char('1'))) / 2);
    EXPECT_EQ(layout.pieces[3].text, QStringLiteral(" dB"));
    EXPECT_DOUBLE_EQ(layout.pieces[3].x, minus + 2 * cell);
    EXPECT_TRUE(layoutTabular(QString(), metrics).pieces.empty());
}

TEST(TabularDigits, TheItemSizesToItsLineAndAlignsInItsBox) {
    TabularText text;
    QFont font(QGuiApplication::font());
    font.setPixelSize(20);
    text.setFont(font);
    text.setText(QStringLiteral("1:11"));
    const double narrow = text.implicitWidth();
    text.setText(QStringLiteral("0:00"));
    EXPECT_DOUBLE_EQ(text.implicitWidth(), narrow);
    EXPECT_DOUBLE_EQ(text.contentWidth(), narrow);
    EXPECT_GT(text.implicitHeight(), 0);

    text.setSize({100, 30});
    text.setColor(Qt::black);
    for (Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        text.setHorizontalAlignment(alignment);
        QImage image(100, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        text.paint(&painter);
        painter.end();
        // Both start beyond the opposite edge, so the first inked pixel sets them and later ones
        // widen the range.
        int left = 100, right = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x)
                if (image.pixelColor(x, y).alpha() > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Ink must stay within the line's width from the side it is aligned to, with 2 px allowed
        // for glyph edges.
        if (alignment == Qt::AlignLeft)
            EXPECT_LT(right, narrow + 2);
        else
            EXPECT_GT(left, 100 - narrow - 2);
    }
}

}  // namespace
}  // namespace lumora::ui
