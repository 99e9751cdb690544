#include "window_geometry.h"

#include <gtest/gtest.h>

namespace lumora::host {
namespace {

struct GeometryCase {
    const char* name;
    QRect available;
    QRect expected;
};

class DefaultWindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(DefaultWindowGeometry, IsNinetyPercentCappedAndCentred) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(defaultWindowGeometry(c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, DefaultWindowGeometry,
    ::testing::Values(
        GeometryCase{"full_hd", {0, 0, 1920, 1040}, {320, 120, 1280, 800}},
        GeometryCase{"small_laptop", {0, 0, 1366, 728}, {68, 36, 1229, 655}},
        // 2560 x 1400 physical pixels at 150 %: Qt reports the logical area.
        GeometryCase{"scaled_150", {0, 0, 1706, 933}, {213, 66, 1280, 800}},
        GeometryCase{"smaller_than_cap", {0, 0, 1024, 600}, {51, 30, 921, 540}},
        GeometryCase{"offset_origin", {1920, 30, 1920, 1050}, {2240, 155, 1280, 800}},
        GeometryCase{"negative_origin", {-1366, 0, 1366, 728}, {-1298, 36, 1229, 655}},
        GeometryCase{"empty", {0, 0, 0, 0}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::host
