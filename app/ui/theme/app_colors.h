#pragma once

#include <QColor>

namespace lumora::ui {

struct BrandPalette;

enum class Brightness { light, dark };

// c with its alpha replaced by alpha (not multiplied).
QColor withAlpha(const QColor& c, double alpha);

// c moved toward target by f, channel by channel, alpha included.
QColor mix(const QColor& c, const QColor& target, double f);

// The colour tokens every view reads instead of fixed colours: the palette of one
// brightness, made translucent by the background transparency where the desktop may
// show through. Immutable; one per theme build.
struct AppColors {
    static constexpr double kMaxTransparency = 0.7;

    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor surface;
    QColor surfaceHigh;
    QColor surfaceHighest;
    QColor textPrimary;
    QColor textSecondary;
    QColor accent;
    QColor divider;
    QColor error;
    QColor hoverOverlay;
    QColor pressedOverlay;
    QColor backgroundOpaque;
    QColor surfaceHighOpaque;
    double transparency = 0.0;

    // transparency is clamped to 0..0.7; NaN counts as 0.
    static AppColors fromPalette(const BrandPalette& palette, Brightness brightness,
                                 double transparency);

    // Every colour moved toward other's by f, channel by channel; the transparency
    // likewise.
    AppColors lerp(const AppColors& other, double f) const;

    friend bool operator==(const AppColors&, const AppColors&) = default;
};

}  // namespace lumora::ui
