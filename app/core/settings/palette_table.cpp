/*
 * Holds the fixed table of brand palettes and looks entries up by identifier. Returned pointers
 * and references point into static storage, so they stay valid for the whole run and can be
 * compared by address.
 */
#include "core/settings/palette_table.h"

namespace lumora::settings {

namespace {

// The first entry is the fallback of paletteOrDefault, so it must stay the one kDefaultPaletteId
// names.
constexpr PaletteInfo kPalettes[] = {
    {"sea_chart", "Hải đồ đêm", "Night Sea Chart"},
    {"cinnabar", "Chu sa & Giấy dó", "Cinnabar & Rice Paper"},
    {"ink_gold", "Mực & Vàng cổ", "Ink & Antique Gold"},
    {"neon_lilac", "Tím Neon", "Neon Lilac"},
    {"meadow_oak", "Cỏ đồi & Gỗ mộc", "Meadow & Oak"},
};

}  // namespace

QString PaletteInfo::nameFor(QStringView languageCode) const {
    return QString::fromUtf8(languageCode == u"vi" ? nameVi : nameEn);
}

std::span<const PaletteInfo> brandPalettes() noexcept {
    return kPalettes;
}

const PaletteInfo* findPalette(QStringView id) noexcept {
    for (const PaletteInfo& p : kPalettes)
        if (id == QLatin1String(p.id))
            return &p;
    return nullptr;
}

const PaletteInfo& paletteOrDefault(QStringView id) noexcept {
    const PaletteInfo* p = findPalette(id);
    return p ? *p : kPalettes[0];
}

}  // namespace lumora::settings
