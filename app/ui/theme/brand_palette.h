#pragma once

#include <QColor>
#include <QString>

#include <span>

namespace lumora::settings {
struct PaletteInfo;
}

namespace lumora::ui {

// The ten opaque colours of one brightness. The roles are those of AppColors.
struct BrandPalette {
    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor surface;
    QColor surfaceHigh;
    QColor textPrimary;
    QColor textSecondary;
    QColor accent;
    QColor divider;
    QColor error;

    friend bool operator==(const BrandPalette&, const BrandPalette&) = default;
};

// One named palette: its identity (shared with the palette setting) and its colours
// for the dark and the light theme.
struct BrandPaletteSet {
    const settings::PaletteInfo* info = nullptr;
    BrandPalette dark;
    BrandPalette light;

    QString id() const;
    QString nameVi() const;
    QString nameEn() const;
    // The Vietnamese name for "vi", the English name for any other code.
    QString nameFor(QStringView languageCode) const;
};

// The five palette sets in the palette setting's order; the default comes first.
std::span<const BrandPaletteSet> brandPaletteSets();

// The set with that identifier, or the default one.
const BrandPaletteSet& paletteSetOrDefault(QStringView id);

}  // namespace lumora::ui
