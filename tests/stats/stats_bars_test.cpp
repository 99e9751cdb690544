/*
 * Tests the statistics bar chart at two levels. The geometry tests call the layout functions
 * directly and compare rectangles, tones, gaps and tip positions with worked numbers. The item
 * test paints a StatsBars into an image, reads single pixels back at places derived from the same
 * geometry, then taps bars to follow the selection through changes of the values.
 */
#include "features/stats/stats_bars.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora::stats {
namespace {

TEST(StatsBarsGeometry, HeightsTonesAndGaps) {
    struct Case {
        const char* name;
        QList<double> values;
        int highlighted;
        bool compact;
        QList<double> heights;  // empty: not checked
        QList<BarTone> tones;   // empty: not checked
        // Six for up to twelve bars in the full chart and two from thirteen on; the compact cases
        // expect two even for a pair of bars.
        double gap;
    };
    const QList<double> twelve(12, 5.0);
    const QList<double> thirteen(13, 5.0);
    const QList<double> month(31, 5.0);
    const QList<double> hours(24, 5.0);
    // The largest value fills the bar area, 120 high or 56 when compact, and the others scale to
    // it: 10 of 20 gives 28. Nothing is lower than 2, so 1 of 100, which would be 1.2, is raised
    // to 2 and keeps its listened tone. Zero and negative values get the same stub in the divider
    // tone, even when highlighted, as in the first case.
    const Case cases[] = {
        {"all zero", {0, 0, 0}, 1, false, {2, 2, 2},
         {BarTone::divider, BarTone::divider, BarTone::divider}, 6},
        {"one listened", {0, 30, 0}, -1, false, {2, 120, 2},
         {BarTone::divider, BarTone::faded, BarTone::divider}, 6},
        {"one percent", {100, 1, -4}, 0, false, {120, 2, 2},
         {BarTone::highlighted, BarTone::faded, BarTone::divider}, 6},
        {"compact", {10, 20}, 1, true, {28, 56}, {BarTone::faded, BarTone::highlighted}, 2},
        {"a year by month", twelve, -1, false, {}, {}, 6},
        {"13 years", thirteen, -1, false, {}, {}, 2},
        {"a month by day", month, -1, false, {}, {}, 2},
        {"hours", hours, -1, true, {}, {}, 2},
    };
    for (const Case& c : cases) {
        const double width = 620;
        const QList<StatsBar> bars = layoutStatsBars(c.values, c.highlighted, width, c.compact);
        ASSERT_EQ(bars.size(), c.values.size()) << c.name;
        const StatsBarsMetrics m = statsBarsMetrics(c.compact);
        // Each value owns an equal column and its bar is that column less the gap: 31 days over
        // 620 give columns of 20 and bars of 18.
        const double slot = width / static_cast<double>(c.values.size());
        EXPECT_EQ(statsBarGap(c.values.size(), c.compact), c.gap) << c.name;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            EXPECT_DOUBLE_EQ(bars[i].rect.width(), slot - c.gap) << c.name << " " << i;
            // Bars of every height stand on one line, below the room kept for the tip.
            EXPECT_DOUBLE_EQ(bars[i].rect.bottom(), m.tipRoom + m.barAreaHeight) << c.name;
            EXPECT_DOUBLE_EQ(bars[i].column.left(), slot * static_cast<double>(i)) << c.name;
            if (!c.heights.isEmpty()) {
                EXPECT_DOUBLE_EQ(bars[i].rect.height(), c.heights[i]) << c.name << " " << i;
            }
            if (!c.tones.isEmpty()) {
                EXPECT_EQ(bars[i].tone, c.tones[i]) << c.name << " " << i;
            }
        }
    }
}

TEST(StatsBarsGeometry, TipsStayInsideTheChart) {
    const double width = 300;
    const double tip = 90;
    // One bar has its centre at 150, where a centred tip fits. With 31 bars the first centre is
    // near 4.8, so a centred tip would start near -40 and has to be pushed inside.
    for (const qsizetype n : {qsizetype(1), qsizetype(7), qsizetype(31)}) {
        for (int i = 0; i < n; ++i) {
            const double left = statsTipLeft(i, n, width, tip);
            EXPECT_GE(left, 0) << n << " " << i;
            // The small allowance absorbs floating-point rounding when the tip touches the right
            // edge.
            EXPECT_LE(left + tip, width + 1e-9) << n << " " << i;
            // Over its bar: the bar's centre lies inside the tip.
            const double centre = (i + 0.5) * width / static_cast<double>(n);
            EXPECT_LE(left, centre);
            EXPECT_GE(left + tip, centre);
        }
    }
}

TEST(StatsBarsItem, PaintsTheThreeColoursAndForgetsTheSelectionOnANewCount) {
    StatsBars chart;
    const QColor primary(30, 120, 220);
    const QColor divider(90, 90, 90);
    chart.setPrimaryColor(primary);
    chart.setDividerColor(divider);
    chart.setValues({10, 5, 0});
    chart.setHighlighted(0);
    // Three values over 300 pixels make columns of 100, so x = 50, 150 and 250 below are the
    // middles of the bars.
    chart.setSize(QSizeF(300, chart.chartHeight()));

    QImage image(300, static_cast<int>(chart.chartHeight()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        chart.paint(&painter);
    }
    const int base = 24 + 120;  // tip room and bar area
    // The value 10 is a full bar of 120 and 5 is half of it, 60, so both samples lie halfway up
    // their bars.
    EXPECT_EQ(image.pixelColor(50, base - 60), primary);
    const QColor faded = image.pixelColor(150, base - 30);
    // Storing premultiplied colour at partial alpha rounds the channels, hence the tolerance of 2.
    EXPECT_NEAR(faded.red(), primary.red(), 2);
    EXPECT_NEAR(faded.blue(), primary.blue(), 2);
    EXPECT_NEAR(faded.alphaF(), 0.45, 0.01);
    // The zero value leaves a 2 pixel stub: one pixel above the base is painted, ten above is
    // still transparent.
    EXPECT_EQ(image.pixelColor(250, base - 1), divider);
    EXPECT_EQ(image.pixelColor(250, base - 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(10, base), divider);  // the base line

    // A second tap on the selected bar clears it. Three new values keep the selection, while going
    // from three to seven drops it, since the index would then point at a different column.
    chart.tapBar(2);
    EXPECT_EQ(chart.selected(), 2);
    chart.tapBar(2);
    EXPECT_EQ(chart.selected(), -1);
    chart.tapBar(1);
    chart.setValues({1, 2, 3});
    EXPECT_EQ(chart.selected(), 1);
    chart.setValues({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(chart.selected(), -1);
}

}  // namespace
}  // namespace lumora::stats
