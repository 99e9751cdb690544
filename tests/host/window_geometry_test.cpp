/*
 * Checks the rules that decide where the main window opens and what is remembered when it closes,
 * using plain rectangles and state flags and no real window. Most tests are tables whose rows pair
 * an input with the exact result, so a changed rule shows up as a named case. The rules follow one
 * another in use: a saved placement is read, checked against the screens or replaced by the
 * default, and on closing turned back into a placement to write. Only the read-back test touches
 * files, in a temporary folder.
 */
#include "window_geometry.h"

#include "print_placement.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora::host {

namespace {

// The name becomes the end of the test's name, so it must be unique in its table and use only
// letters, digits and underscores. The same holds for the other case tables.
struct GeometryCase {
    const char* name;
    QRect available;
    QRect expected;
};

class DefaultWindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

// On 1920 x 1040, 90 % is 1728 x 936, capped to 1280 x 800, which leaves margins of 320 and 120.
// Fractions are cut off: 1024 gives 921.6, so 921, and half of the remaining 103 gives 51.
TEST_P(DefaultWindowGeometry, IsNinetyPercentCappedAndCentred) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(defaultWindowGeometry(c.available), c.expected);
}

// The margin is worked out first and then added to the area's origin, which matters for screens
// left of the main one: 137 spare pixels give 68, and -1366 + 68 is -1298. An empty area gives an
// empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    WorkAreas, DefaultWindowGeometry,
    ::testing::Values(GeometryCase{"full_hd", {0, 0, 1920, 1040}, {320, 120, 1280, 800}},
                      GeometryCase{"small_laptop", {0, 0, 1366, 728}, {68, 36, 1229, 655}},
                      // 2560 x 1400 physical pixels at 150 %: Qt reports the logical area.
                      GeometryCase{"scaled_150", {0, 0, 1706, 933}, {213, 66, 1280, 800}},
                      GeometryCase{"smaller_than_cap", {0, 0, 1024, 600}, {51, 30, 921, 540}},
                      GeometryCase{"offset_origin", {1920, 30, 1920, 1050}, {2240, 155, 1280, 800}},
                      GeometryCase{
                          "negative_origin", {-1366, 0, 1366, 728}, {-1298, 36, 1229, 655}},
                      GeometryCase{"empty", {0, 0, 0, 0}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// An expected nullopt means the whole file is refused; no field is filled in with a default.
struct ParseCase {
    const char* name;
    QByteArray json;
    std::optional<WindowPlacement> expected;
};

class PlacementFile : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlacementFile, IsReadOnlyWhenWholeAndWellTyped) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(parsePlacement(c.json), c.expected);
}

// The order of keys does not matter, unknown keys are ignored and coordinates may be negative. All
// five known keys must be there with the right type: whole numbers within int, so 100.5 and 1e12
// fail, sizes above zero, and a real boolean, so 1 fails.
INSTANTIATE_TEST_SUITE_P(
    Files, PlacementFile,
    ::testing::Values(
        ParseCase{"normal", R"({"x":100,"y":50,"width":1000,"height":700,"maximized":false})",
                  WindowPlacement{{100, 50, 1000, 700}, false}},
        ParseCase{"maximized", R"({"maximized":true,"height":700,"width":1000,"y":-20,"x":-1800})",
                  WindowPlacement{{-1800, -20, 1000, 700}, true}},
        ParseCase{"extra_keys_ignored",
                  R"({"x":0,"y":0,"width":800,"height":600,"maximized":false,"screen":"HDMI-1"})",
                  WindowPlacement{{0, 0, 800, 600}, false}},
        ParseCase{"empty", "", std::nullopt},
        ParseCase{"truncated", R"({"x":100,"y":50,"width":1000,"hei)", std::nullopt},
        ParseCase{"not_json", "garbage {", std::nullopt},
        ParseCase{"array", R"([100,50,1000,700,false])", std::nullopt},
        ParseCase{"missing_maximized", R"({"x":100,"y":50,"width":1000,"height":700})",
                  std::nullopt},
        ParseCase{"missing_height", R"({"x":100,"y":50,"width":1000,"maximized":false})",
                  std::nullopt},
        ParseCase{"text_coordinate",
                  R"({"x":"100","y":50,"width":1000,"height":700,"maximized":false})",
                  std::nullopt},
        ParseCase{"fraction", R"({"x":100.5,"y":50,"width":1000,"height":700,"maximized":false})",
                  std::nullopt},
        ParseCase{"number_as_flag", R"({"x":100,"y":50,"width":1000,"height":700,"maximized":1})",
                  std::nullopt},
        ParseCase{"null_width", R"({"x":100,"y":50,"width":null,"height":700,"maximized":false})",
                  std::nullopt},
        ParseCase{"zero_width", R"({"x":100,"y":50,"width":0,"height":700,"maximized":false})",
                  std::nullopt},
        ParseCase{"negative_height",
                  R"({"x":100,"y":50,"width":900,"height":-700,"maximized":false})", std::nullopt},
        ParseCase{"beyond_int", R"({"x":1e12,"y":50,"width":900,"height":700,"maximized":false})",
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs apart from the table above, whose tests carry the prefix Files/.
TEST(PlacementFile, WrittenPlacementsReadBack) {
    test::TempDir dir;
    // The folder is made on first use.
    const QString path = dir.filePath(QStringLiteral("support/Lumora/window_placement.json"));
    // A file that does not exist reads as no placement, just like a damaged one.
    EXPECT_EQ(readPlacementFile(path), std::nullopt);
    const WindowPlacement placement{{-1900, 40, 1024, 768}, true};
    ASSERT_TRUE(writePlacementFile(path, placement));
    EXPECT_EQ(readPlacementFile(path), placement);
    EXPECT_EQ(parsePlacement(serializePlacement(placement)), placement);

    // A folder in the file's way: the write fails and nothing else changes.
    dir.mkdir(QStringLiteral("blocked/window_placement.json"));
    EXPECT_FALSE(writePlacementFile(dir.filePath(QStringLiteral("blocked/window_placement.json")),
                                    placement));
    // An oversized file is not read.
    dir.write(QStringLiteral("big.json"), serializePlacement(placement) + QByteArray(8192, ' '));
    EXPECT_EQ(readPlacementFile(dir.filePath(QStringLiteral("big.json"))), std::nullopt);
}

// The placement from before full screen is given only in the full-screen cases, as the effects
// channel keeps one only then.
struct CloseCase {
    const char* name;
    Qt::WindowStates states;
    std::optional<WindowPlacement> beforeFullScreen;
    WindowPlacement expected;
};

class PlacementOnClose : public ::testing::TestWithParam<CloseCase> {};

// The tracked geometry here differs from the 300, 200, 900 x 650 in the full-screen cases, so each
// result shows which of the two was used.
TEST_P(PlacementOnClose, RemembersTheWindowedState) {
    const CloseCase& c = GetParam();
    EXPECT_EQ(placementOnClose(c.states, {100, 80, 1000, 700}, c.beforeFullScreen), c.expected);
}

// Only the maximised state by itself is remembered as maximised; together with minimised it is
// saved as a normal window. In full screen both geometry and flag come from the earlier placement.
INSTANTIATE_TEST_SUITE_P(
    States, PlacementOnClose,
    ::testing::Values(
        CloseCase{"normal", Qt::WindowNoState, std::nullopt, {{100, 80, 1000, 700}, false}},
        CloseCase{"maximized", Qt::WindowMaximized, std::nullopt, {{100, 80, 1000, 700}, true}},
        CloseCase{"minimized", Qt::WindowMinimized, std::nullopt, {{100, 80, 1000, 700}, false}},
        CloseCase{"minimized_from_maximized",
                  Qt::WindowMinimized | Qt::WindowMaximized,
                  std::nullopt,
                  {{100, 80, 1000, 700}, false}},
        CloseCase{"full_screen_from_maximized",
                  Qt::WindowFullScreen,
                  WindowPlacement{{300, 200, 900, 650}, true},
                  {{300, 200, 900, 650}, true}},
        CloseCase{"full_screen_from_normal",
                  Qt::WindowFullScreen,
                  WindowPlacement{{300, 200, 900, 650}, false},
                  {{300, 200, 900, 650}, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the frame, 1918 + 1 + 1 is 1920 and 1012 + 24 + 4 is 1040, an exact fit. Without it the
// same window is 28 pixels short in height and must still count, as must a full-screen height 40
// over. The default size with its frame is 190 short in width and must not count.
TEST(FillsArea, TheMaximisedOrFullScreenSizeWithinAFewPixels) {
    const QRect available{0, 0, 1920, 1040};
    const QMargins frame{1, 24, 1, 4};
    const struct {
        QRect geometry;
        QMargins frame;
        bool fills;
    } cases[] = {
        {{1, 24, 1918, 1012}, frame, true},            // maximised, frame known
        {{0, 0, 1918, 1012}, QMargins(), true},        // frame not known yet
        {{0, 0, 1920, 1080}, QMargins(), true},        // full screen
        {{100, 80, 1000, 700}, frame, false},          // a normal window
        {{0, 0, 1920, 700}, frame, false},             // as wide, not as high
        {{0, 0, 1728, 936}, frame, false},             // the default 90 %
        {{0, 0, 0, 0}, frame, false},
    };
    // The cases have no names, so a failure prints the size to tell which one it was.
    for (const auto& c : cases)
        EXPECT_EQ(fillsArea(c.geometry, c.frame, available), c.fills)
            << c.geometry.width() << " x " << c.geometry.height();
}

// canPlace is false where the program cannot choose a window's position, as in the wayland cases.
struct OpenCase {
    const char* name;
    std::optional<WindowPlacement> saved;
    bool canPlace;
    WindowPlacement expected;
};

class PlacementOnOpen : public ::testing::TestWithParam<OpenCase> {};

// The fallback is neither maximised nor equal to any saved rectangle, so a result shows plainly
// where it came from.
TEST_P(PlacementOnOpen, UsesTheSavedPlacementOnlyOnAScreen) {
    const OpenCase& c = GetParam();
    // A laptop screen and a second screen to its left.
    const QList<QRect> screens{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
    const QRect fallback{320, 140, 1280, 800};
    EXPECT_EQ(placementOnOpen(c.saved, screens, fallback, c.canPlace), c.expected);
}

// Touching a screen is enough: at 1800, 1000 only 120 x 80 pixels show, and the placement is kept
// unmoved. At x 2000, or at y 1100 below both screens, the fallback replaces it and the maximised
// flag is lost too. Without placing, no screen is checked: 5000, 5000 is accepted, but only the
// size and the flag are used, at the fallback's position.
INSTANTIATE_TEST_SUITE_P(
    Saved, PlacementOnOpen,
    ::testing::Values(
        OpenCase{"nothing_saved", std::nullopt, true, {{320, 140, 1280, 800}, false}},
        OpenCase{"on_screen",
                 WindowPlacement{{100, 80, 1000, 700}, false},
                 true,
                 {{100, 80, 1000, 700}, false}},
        OpenCase{"maximized",
                 WindowPlacement{{100, 80, 1000, 700}, true},
                 true,
                 {{100, 80, 1000, 700}, true}},
        OpenCase{"second_screen",
                 WindowPlacement{{-1200, 100, 1000, 700}, true},
                 true,
                 {{-1200, 100, 1000, 700}, true}},
        OpenCase{"partly_on_screen",
                 WindowPlacement{{1800, 1000, 1000, 700}, false},
                 true,
                 {{1800, 1000, 1000, 700}, false}},
        OpenCase{"screen_gone",
                 WindowPlacement{{2000, 100, 1000, 700}, true},
                 true,
                 {{320, 140, 1280, 800}, false}},
        OpenCase{"below_every_screen",
                 WindowPlacement{{-600, 1100, 1000, 700}, false},
                 true,
                 {{320, 140, 1280, 800}, false}},
        OpenCase{"wayland_size_and_maximized",
                 WindowPlacement{{0, 0, 1000, 700}, true},
                 false,
                 {{320, 140, 1000, 700}, true}},
        OpenCase{"wayland_ignores_position",
                 WindowPlacement{{5000, 5000, 900, 650}, false},
                 false,
                 {{320, 140, 900, 650}, false}},
        OpenCase{"wayland_nothing_saved", std::nullopt, false, {{320, 140, 1280, 800}, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::host
