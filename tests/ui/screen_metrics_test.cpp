/*
 * Checks the width limits that pick a window class and the capped text scale that sizes list rows,
 * with infinite and NaN input among the cases.
 */
#include "ui/theme/screen_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ScreenMetrics, WindowClassesByWidth) {
    struct Case {
        double width;
        ScreenSize size;
    };
    // Each limit belongs to the larger class: 1024 is desktop and 600 is tablet. NaN fails every
    // ordered comparison and has to end up as mobile.
    const Case cases[] = {
        {1024, ScreenSize::desktop}, {1023.9, ScreenSize::tablet}, {1920, ScreenSize::desktop},
        {600, ScreenSize::tablet},   {599.99, ScreenSize::mobile}, {0, ScreenSize::mobile},
        {-50, ScreenSize::mobile},   {kNaN, ScreenSize::mobile},   {kInf, ScreenSize::desktop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(screenSizeFor(c.width), c.size) << screenSizeName(screenSizeFor(c.width));
    }
}

TEST(ScreenMetrics, ListScaleIsCappedAbove) {
    struct Case {
        double platform;
        double list;
        double row;
    };
    // The scale is capped at 1.3 but has no floor, while the row has one. A row is 62 times the
    // scale, so 1.15 gives 71.3, but 0.8 stays at 62 instead of shrinking to 49.6.
    const Case cases[] = {
        {2.0, 1.3, 80.6}, {1.3, 1.3, 80.6}, {1.15, 1.15, 71.3}, {1.0, 1.0, 62.0},
        {0.8, 0.8, 62.0}, {0.5, 0.5, 62.0}, {kInf, 1.3, 80.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_DOUBLE_EQ(listTextScaler(c.platform), c.list);
        EXPECT_NEAR(listRowExtent(listTextScaler(c.platform)), c.row, 1e-9);
    }
    // NaN passes through both functions and is not turned into the cap or the floor.
    EXPECT_TRUE(std::isnan(listTextScaler(kNaN)));
    EXPECT_TRUE(std::isnan(listRowExtent(kNaN)));
}

}  // namespace
}  // namespace lumora::ui
