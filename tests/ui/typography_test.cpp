/*
 * Checks the path from a colour palette to the fonts that views use. Colours and an optional
 * family become a theme of named styles, which TextStyles::update combines with a scale and a base
 * font to give whole-pixel fonts, line heights and colours. The theme is compared with a fixed
 * table, then rounding, the fallback to the base font's family and the change signal are checked.
 * TextStyles must be updated before a style is read from it, and repeating an identical update
 * stays silent.
 */
#include "ui/theme/app_colors.h"
#include "ui/theme/app_typography.h"
#include "ui/theme/brand_palette.h"
#include "ui/theme/text_styles.h"

#include "color_compare.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

struct Row {
    TextStyleId id;
    const char* name;
    // Unscaled and possibly fractional; rounding happens only when a font is made for a view.
    double size;
    int weight;
    // Selects the expected colour: textSecondary when true, textPrimary otherwise.
    bool secondary;
};

// The expected scale, written out by hand so that a change to the theme has to be repeated here on
// purpose.
const Row kScale[] = {
    {TextStyleId::displayLarge, "displayLarge", 32, 800, false},
    {TextStyleId::displayMedium, "displayMedium", 32, 800, false},
    {TextStyleId::displaySmall, "displaySmall", 28, 800, false},
    {TextStyleId::headlineLarge, "headlineLarge", 26, 800, false},
    {TextStyleId::headlineMedium, "headlineMedium", 22, 800, false},
    {TextStyleId::headlineSmall, "headlineSmall", 20, 700, false},
    {TextStyleId::titleLarge, "titleLarge", 18, 800, false},
    {TextStyleId::titleMedium, "titleMedium", 14.5, 600, false},
    {TextStyleId::titleSmall, "titleSmall", 14, 700, false},
    {TextStyleId::bodyLarge, "bodyLarge", 16, 400, false},
    {TextStyleId::bodyMedium, "bodyMedium", 14.5, 400, false},
    {TextStyleId::bodySmall, "bodySmall", 12.5, 400, true},
    {TextStyleId::labelLarge, "labelLarge", 14, 700, false},
    {TextStyleId::labelMedium, "labelMedium", 12, 500, true},
    {TextStyleId::labelSmall, "labelSmall", 11.5, 500, true},
};

// front() needs at least one palette set. The change test takes the light half of this same set,
// so the two differ only by brightness.
AppColors seaColors() {
    return AppColors::fromPalette(brandPaletteSets().front().dark, Brightness::dark, 0.0);
}

TEST(Typography, FifteenStylesWithTheirSizeWeightColourAndFamily) {
    const AppColors colors = seaColors();
    const AppTextTheme brand = AppTypography::textTheme(colors, QStringLiteral("Be Vietnam Pro"));
    const AppTextTheme system = AppTypography::textTheme(colors, std::nullopt);
    // Adding a style without a row stops the build. Only the number of rows is compared, so a
    // repeated id would still pass.
    static_assert(std::size(kScale) == kTextStyleCount);
    for (const Row& row : kScale) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(textStyleName(row.id), row.name);
        const AppTextStyle& s = brand[row.id];
        // Exact comparison works because every size in the table is a multiple of one half, which
        // a double holds exactly.
        EXPECT_EQ(s.size, row.size);
        EXPECT_EQ(s.weight, row.weight);
        EXPECT_EQ(s.color, row.secondary ? colors.textSecondary : colors.textPrimary);
        EXPECT_EQ(s.height, 1.3);
        EXPECT_EQ(s.family, QStringLiteral("Be Vietnam Pro"));
        // Without a family the theme leaves it unset, and TextStyles later takes it from the base
        // font; the sizes are the same either way.
        EXPECT_EQ(system[row.id].family, std::nullopt);
        EXPECT_EQ(system[row.id].size, row.size);
    }
}

TEST(Typography, ViewStylesRoundToWholePixelsAfterScaling) {
    const AppColors colors = seaColors();
    const AppTextTheme theme = AppTypography::textTheme(colors, QStringLiteral("Be Vietnam Pro"));
    struct Case {
        TextStyleId id;
        double scale;
        int pixels;
        double size;
    };
    // Scaling comes first, then rounding with halves going up. At 2.0, 14.5 becomes 29; rounding
    // first would give 15 and then 30. The 12.5 row expects 13, which rounding halves to even
    // would miss.
    const Case cases[] = {
        {TextStyleId::bodyMedium, 1.0, 15, 14.5}, {TextStyleId::bodySmall, 1.0, 13, 12.5},
        {TextStyleId::labelSmall, 1.0, 12, 11.5}, {TextStyleId::titleSmall, 1.0, 14, 14.0},
        {TextStyleId::bodyMedium, 2.0, 29, 29.0}, {TextStyleId::bodyMedium, 1.3, 19, 18.85},
        {TextStyleId::bodyMedium, 0.8, 12, 11.6}, {TextStyleId::displayLarge, 1.25, 40, 40.0},
    };
    QObject owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << textStyleName(c.id) << " at " << c.scale);
        TextStyles styles(&owner);
        styles.update(theme, c.scale, QGuiApplication::font());
        const TextStyle& s = styles.style(c.id);
        EXPECT_EQ(s.font.pixelSize(), c.pixels);
        // The unrounded size is kept beside the pixel font, and the line height follows from it:
        // 14.5 at 1.3 gives a 19 pixel font, but a size of 18.85 and a line height of 24.505.
        EXPECT_NEAR(s.size, c.size, 1e-9);
        EXPECT_NEAR(s.lineHeight, c.size * 1.3, 1e-9);
        EXPECT_EQ(s.font.family(), QStringLiteral("Be Vietnam Pro"));
        EXPECT_EQ(s.font.weight(), theme[c.id].weight);
        EXPECT_EQ(s.color, theme[c.id].color);
    }
}

TEST(Typography, SystemStylesKeepTheSystemFamily) {
    // The font need not be installed: QFont::family() returns the requested name, whatever font is
    // really used to draw.
    QFont system(QStringLiteral("DejaVu Serif"));
    QObject owner;
    TextStyles styles(&owner);
    styles.update(AppTypography::textTheme(seaColors(), std::nullopt), 1.0, system);
    EXPECT_EQ(styles.style(TextStyleId::titleLarge).font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(styles.style(TextStyleId::titleLarge).font.weight(), 800);
}

TEST(Typography, StylesSayWhenTheyChange) {
    QObject owner;
    TextStyles styles(&owner);
    int changes = 0;
    QObject::connect(&styles, &TextStyles::changed, [&] { ++changes; });
    const AppColors colors = seaColors();
    const AppTextTheme theme = AppTypography::textTheme(colors, QStringLiteral("Be Vietnam Pro"));
    styles.update(theme, 1.0, QGuiApplication::font());
    EXPECT_EQ(changes, 1);
    // An update that yields the same styles must not signal, or everything bound to them would be
    // evaluated again for nothing.
    styles.update(theme, 1.0, QGuiApplication::font());
    EXPECT_EQ(changes, 1);
    // Family, sizes and scale stay as they were, so the second signal can come only from the
    // colours.
    const AppColors light =
        AppColors::fromPalette(brandPaletteSets().front().light, Brightness::light, 0.0);
    styles.update(AppTypography::textTheme(light, QStringLiteral("Be Vietnam Pro")), 1.0,
                  QGuiApplication::font());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(styles.style(TextStyleId::bodyMedium).color, light.textPrimary);
}

}  // namespace
}  // namespace lumora::ui
