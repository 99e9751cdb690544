/*
 * Derives the colour tokens of a theme from a brand palette and blends two finished sets.
 * Transparency only lowers the alpha of the background and surface tokens; text, accents and the
 * opaque variants ignore it. Both paths rest on the same two colour helpers, which work in RGB and
 * limit each channel.
 */
#include "ui/theme/app_colors.h"

#include "ui/theme/brand_palette.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

float channel(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// Does not limit f: 1.5 overshoots b by half the distance, and mix() relies on channel() to bring
// the result back to 0..1.
double lerpNumber(double a, double b, double f) {
    return a + (b - a) * f;
}

}  // namespace

QColor withAlpha(const QColor& c, double alpha) {
    QColor result = c.toRgb();
    result.setAlphaF(channel(alpha));
    return result;
}

QColor mix(const QColor& c, const QColor& target, double f) {
    const QColor a = c.toRgb();
    const QColor b = target.toRgb();
    return QColor::fromRgbF(channel(lerpNumber(a.redF(), b.redF(), f)),
                            channel(lerpNumber(a.greenF(), b.greenF(), f)),
                            channel(lerpNumber(a.blueF(), b.blueF(), f)),
                            channel(lerpNumber(a.alphaF(), b.alphaF(), f)));
}

AppColors AppColors::fromPalette(const BrandPalette& p, Brightness brightness,
                                 double transparency) {
    // NaN is tested first because std::clamp would return it unchanged.
    const double t =
        std::isnan(transparency) ? 0.0 : std::clamp(transparency, 0.0, kMaxTransparency);
    const double highestMix = brightness == Brightness::dark ? 0.08 : 0.06;
    AppColors colors;
    colors.primary = p.primary;
    colors.onPrimary = p.onPrimary;
    // The higher the layer, the less it fades: at the maximum of 0.7 the alphas are 0.3 for
    // background, 0.475 for surface, 0.65 for surfaceHigh and 0.72 for surfaceHighest.
    colors.background = withAlpha(p.background, 1.0 - t);
    colors.surface = withAlpha(p.surface, 1.0 - 0.75 * t);
    colors.surfaceHigh = withAlpha(p.surfaceHigh, 1.0 - 0.5 * t);
    // Moves surfaceHigh slightly toward the text colour: in a dark theme a red of 25 under text of
    // 232 becomes about 42.
    colors.surfaceHighest = withAlpha(mix(p.surfaceHigh, p.textPrimary, highestMix), 1.0 - 0.4 * t);
    colors.textPrimary = p.textPrimary;
    colors.textSecondary = p.textSecondary;
    colors.accent = p.accent;
    colors.divider = p.divider;
    colors.error = p.error;
    colors.hoverOverlay = withAlpha(p.textPrimary, 0.08);
    colors.pressedOverlay = withAlpha(p.textPrimary, 0.14);
    colors.backgroundOpaque = withAlpha(p.background, 1.0);
    colors.surfaceHighOpaque = withAlpha(p.surfaceHigh, 1.0);
    colors.transparency = t;
    return colors;
}

AppColors AppColors::lerp(const AppColors& other, double f) const {
    AppColors r;
    r.primary = mix(primary, other.primary, f);
    r.onPrimary = mix(onPrimary, other.onPrimary, f);
    r.background = mix(background, other.background, f);
    r.surface = mix(surface, other.surface, f);
    r.surfaceHigh = mix(surfaceHigh, other.surfaceHigh, f);
    r.surfaceHighest = mix(surfaceHighest, other.surfaceHighest, f);
    r.textPrimary = mix(textPrimary, other.textPrimary, f);
    r.textSecondary = mix(textSecondary, other.textSecondary, f);
    r.accent = mix(accent, other.accent, f);
    r.divider = mix(divider, other.divider, f);
    r.error = mix(error, other.error, f);
    r.hoverOverlay = mix(hoverOverlay, other.hoverOverlay, f);
    r.pressedOverlay = mix(pressedOverlay, other.pressedOverlay, f);
    r.backgroundOpaque = mix(backgroundOpaque, other.backgroundOpaque, f);
    r.surfaceHighOpaque = mix(surfaceHighOpaque, other.surfaceHighOpaque, f);
    // Blended like the alphas, so they stay in step: halfway from 0 to 0.7 gives 0.35 and a
    // background alpha of 0.65.
    r.transparency = lerpNumber(transparency, other.transparency, f);
    return r;
}

}  // namespace lumora::ui
