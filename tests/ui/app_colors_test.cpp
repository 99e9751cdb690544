/*
 * Checks how a set of theme colours is built from a brand palette, a brightness and a
 * transparency, and how single colours and whole sets are blended. The tests build their sets with
 * AppColors::fromPalette from the dark and light palettes of the first brand set, then compare
 * them with values worked out by hand or by plain channel arithmetic. They share no changing
 * state, so they can run in any order.
 */
#include "ui/theme/app_colors.h"
#include "ui/theme/brand_palette.h"

#include "color_compare.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora::ui {
namespace {

using test::sameColor;

// Refers into the first set instead of copying it, so it relies on brandPaletteSets() handing out
// a container that outlives the call.
const BrandPalette& seaDark() {
    return brandPaletteSets().front().dark;
}
const BrandPalette& seaLight() {
    return brandPaletteSets().front().light;
}

TEST(AppColors, TransparencyIsClampedAndMakesTheGroundsTranslucent) {
    struct Case {
        double given;
        double t;
        double background, surface, surfaceHigh, surfaceHighest;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each ground's alpha is 1 minus a share of the clamped transparency: the whole of it for
    // background, 0.75 for surface, 0.5 for surfaceHigh and 0.4 for surfaceHighest. With 0.9
    // given, t is 0.7, so surface is 1 - 0.75 * 0.7 = 0.475. Negative values and NaN count as 0.
    const Case cases[] = {
        {0.0, 0.0, 1.0, 1.0, 1.0, 1.0},     {0.7, 0.7, 0.3, 0.475, 0.65, 0.72},
        {0.9, 0.7, 0.3, 0.475, 0.65, 0.72}, {-0.2, 0.0, 1.0, 1.0, 1.0, 1.0},
        {nan, 0.0, 1.0, 1.0, 1.0, 1.0},     {0.4, 0.4, 0.6, 0.7, 0.8, 0.84},
    };
    for (const Case& c : cases) {
        for (Brightness b : {Brightness::dark, Brightness::light}) {
            SCOPED_TRACE(testing::Message()
                         << "transparency " << c.given << " dark " << (b == Brightness::dark));
            const AppColors colors =
                AppColors::fromPalette(b == Brightness::dark ? seaDark() : seaLight(), b, c.given);
            EXPECT_DOUBLE_EQ(colors.transparency, c.t);
            // QColor keeps a channel in 16 bits, so alphas such as 0.475 come back slightly
            // rounded and are compared with a tolerance; 1 is exact.
            EXPECT_NEAR(colors.background.alphaF(), c.background, 1e-4);
            EXPECT_NEAR(colors.surface.alphaF(), c.surface, 1e-4);
            EXPECT_NEAR(colors.surfaceHigh.alphaF(), c.surfaceHigh, 1e-4);
            EXPECT_NEAR(colors.surfaceHighest.alphaF(), c.surfaceHighest, 1e-4);
            // The overlays and the opaque grounds ignore the transparency.
            EXPECT_NEAR(colors.hoverOverlay.alphaF(), 0.08, 1e-4);
            EXPECT_NEAR(colors.pressedOverlay.alphaF(), 0.14, 1e-4);
            EXPECT_EQ(colors.backgroundOpaque.alphaF(), 1.0f);
            EXPECT_EQ(colors.surfaceHighOpaque.alphaF(), 1.0f);
            for (const QColor& opaque :
                 {colors.primary, colors.onPrimary, colors.textPrimary, colors.textSecondary,
                  colors.accent, colors.divider, colors.error})
                EXPECT_EQ(opaque.alphaF(), 1.0f);
        }
    }
}

TEST(AppColors, TokensComeFromTheirPaletteRoles) {
    const BrandPalette& p = seaDark();
    const AppColors c = AppColors::fromPalette(p, Brightness::dark, 0.5);
    EXPECT_EQ(c.primary, p.primary);
    EXPECT_EQ(c.onPrimary, p.onPrimary);
    EXPECT_EQ(c.textPrimary, p.textPrimary);
    EXPECT_EQ(c.textSecondary, p.textSecondary);
    EXPECT_EQ(c.accent, p.accent);
    EXPECT_EQ(c.divider, p.divider);
    EXPECT_EQ(c.error, p.error);
    EXPECT_TRUE(sameColor(c.background, QColor::fromRgbF(p.background.redF(), p.background.greenF(),
                                                         p.background.blueF(), 0.5f)));
    EXPECT_EQ(c.backgroundOpaque, p.background);
    EXPECT_EQ(c.surfaceHighOpaque, p.surfaceHigh);
    // rgb() reports full alpha whatever the colour holds, so this compares the colour channels
    // alone.
    EXPECT_EQ(c.hoverOverlay.rgb(), p.textPrimary.rgb());
    EXPECT_EQ(c.pressedOverlay.rgb(), p.textPrimary.rgb());
}

TEST(AppColors, HighestSurfaceLeansTowardTheText) {
    // #19324A toward #E8F1F5 by 0.08 (dark); #D3DFE8 toward #0F1E29 by 0.06 (light).
    const AppColors dark = AppColors::fromPalette(seaDark(), Brightness::dark, 0.0);
    // Red goes from 25 to 25 + 207 * 0.08 = 41.56, left unrounded; transparency 0 keeps the alpha
    // at 1.
    EXPECT_TRUE(sameColor(dark.surfaceHighest,
                          QColor::fromRgbF((25 + 207 * 0.08) / 255, (50 + 191 * 0.08) / 255,
                                           (74 + 171 * 0.08) / 255, 1.0f),
                          1e-4));
    const AppColors light = AppColors::fromPalette(seaLight(), Brightness::light, 0.0);
    EXPECT_TRUE(sameColor(light.surfaceHighest,
                          QColor::fromRgbF((211 - 196 * 0.06) / 255, (223 - 193 * 0.06) / 255,
                                           (232 - 191 * 0.06) / 255, 1.0f),
                          1e-4));
}

TEST(AppColors, GivingAlphaReplacesItAndMixingIncludesIt) {
    const QColor half = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_NEAR(withAlpha(half, 0.3).alphaF(), 0.3, 1e-4);  // not 0.15
    EXPECT_NEAR(withAlpha(half, 0.3).redF(), 0.2, 1e-4);
    const QColor clear = QColor::fromRgbF(0, 0, 0, 0);
    const QColor white = QColor::fromRgbF(1, 1, 1, 1);
    // Channels are mixed as they stand, not weighted by alpha: a quarter of the way from clear
    // black to white is a dark grey at alpha 0.25, where premultiplied mixing would give white at
    // 0.25.
    EXPECT_TRUE(sameColor(mix(clear, white, 0.25), QColor::fromRgbF(0.25f, 0.25f, 0.25f, 0.25f)));
}

TEST(AppColors, LerpMovesEveryColourAndTheTransparencyChannelByChannel) {
    const AppColors a = AppColors::fromPalette(seaDark(), Brightness::dark, 0.0);
    const AppColors b = AppColors::fromPalette(seaLight(), Brightness::light, 0.6);
    const AppColors half = a.lerp(b, 0.5);
    EXPECT_DOUBLE_EQ(half.transparency, 0.3);

    // Lists the colours in one fixed order, so that index i means the same colour in all three
    // sets and the trace names it by position. A colour left out of this list is not checked by
    // the loop.
    const auto fields = [](const AppColors& c) {
        return std::vector<QColor>{c.primary,
                                   c.onPrimary,
                                   c.background,
                                   c.surface,
                                   c.surfaceHigh,
                                   c.surfaceHighest,
                                   c.textPrimary,
                                   c.textSecondary,
                                   c.accent,
                                   c.divider,
                                   c.error,
                                   c.hoverOverlay,
                                   c.pressedOverlay,
                                   c.backgroundOpaque,
                                   c.surfaceHighOpaque};
    };
    const auto from = fields(a), to = fields(b), mid = fields(half);
    for (std::size_t i = 0; i < mid.size(); ++i) {
        SCOPED_TRACE(i);
        const QColor expected = QColor::fromRgbF(
            (from[i].redF() + to[i].redF()) / 2, (from[i].greenF() + to[i].greenF()) / 2,
            (from[i].blueF() + to[i].blueF()) / 2, (from[i].alphaF() + to[i].alphaF()) / 2);
        EXPECT_TRUE(sameColor(mid[i], expected, 1e-4));
    }
    // The background's alpha goes from 1 to 0.4 with it.
    EXPECT_NEAR(half.background.alphaF(), 0.7, 1e-4);
    // The ends must equal the given sets exactly, with no rounding left over from the blend.
    EXPECT_EQ(a.lerp(b, 0.0), a);
    EXPECT_EQ(a.lerp(b, 1.0), b);
}

}  // namespace
}  // namespace lumora::ui
