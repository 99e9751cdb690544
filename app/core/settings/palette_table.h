#pragma once

#include <QString>

#include <span>

namespace lumora::settings {

// The identity of one brand palette: what the palette setting stores and shows. The
// colours belong to the theme, which keys them by the same identifiers.
struct PaletteInfo {
    const char* id;
    const char* nameVi;
    const char* nameEn;

    // The Vietnamese name for "vi", the English name for any other code.
    QString nameFor(QStringView languageCode) const;
};

inline constexpr const char* kDefaultPaletteId = "sea_chart";

// The palettes in picker order; the default comes first.
std::span<const PaletteInfo> brandPalettes() noexcept;

const PaletteInfo* findPalette(QStringView id) noexcept;

// The palette with that identifier, or the default one.
const PaletteInfo& paletteOrDefault(QStringView id) noexcept;

}  // namespace lumora::settings
