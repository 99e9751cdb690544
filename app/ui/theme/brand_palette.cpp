#include "ui/theme/brand_palette.h"

#include "core/settings/palette_table.h"

#include <vector>

namespace lumora::ui {

namespace {

struct PaletteColours {
    const char* id;
    BrandPalette dark;
    BrandPalette light;
};

// Roles in order: primary, onPrimary, background, surface, surfaceHigh, textPrimary,
// textSecondary, accent, divider, error.
BrandPalette palette(const char* primary, const char* onPrimary, const char* background,
                     const char* surface, const char* surfaceHigh, const char* textPrimary,
                     const char* textSecondary, const char* accent, const char* divider,
                     const char* error) {
    const auto c = [](const char* hex) { return QColor::fromString(QLatin1String(hex)); };
    return {c(primary),     c(onPrimary),     c(background), c(surface), c(surfaceHigh),
            c(textPrimary), c(textSecondary), c(accent),     c(divider), c(error)};
}

// Dark palettes put a bright primary on near-black grounds under light text; light
// ones a deep primary carrying white text on pale grounds under dark text. The accent
// is the warm (or contrasting) second colour and never reads as primary or error.
std::vector<PaletteColours> paletteColours() {
    return {
        {"sea_chart",
         palette("#4FC9D3", "#032127", "#0A1520", "#0F2131", "#19324A", "#E8F1F5", "#A3B7C4",
                 "#E5B86A", "#24425E", "#FF7A6E"),
         palette("#0B6E7C", "#FFFFFF", "#EEF3F6", "#E2EAF0", "#D3DFE8", "#0F1E29", "#47596A",
                 "#8A5A12", "#C3D2DD", "#EF5A43")},
        // Cinnabar red on warm ink, jade accent; rice-paper grounds in the light theme.
        {"cinnabar",
         palette("#F0694A", "#2B0A03", "#15100E", "#1E1714", "#2C221D", "#F4ECE4", "#BFB1A5",
                 "#7FC8A9", "#3D2F28", "#FF6B8B"),
         palette("#B3361D", "#FFFFFF", "#F6F1E7", "#EDE5D6", "#E2D8C5", "#2A1E17", "#66574B",
                 "#2F6F5E", "#D6CAB5", "#C2185B")},
        // Antique gold on blue-black ink, a pale ink-blue accent.
        {"ink_gold",
         palette("#D9B45A", "#241A02", "#0E0F13", "#16181E", "#22252E", "#ECE8DF", "#ABA698",
                 "#8FB3E0", "#2F333D", "#F2766B"),
         palette("#806010", "#FFFFFF", "#F5F3EE", "#EAE7DF", "#DEDAD0", "#16181F", "#4F5260",
                 "#2D4A7A", "#CFCBC0", "#C0392B")},
        // Electric lilac on violet-black, a neon mint accent.
        {"neon_lilac",
         palette("#C77DFF", "#25003F", "#100B18", "#181124", "#241A35", "#F1EAFB", "#B4A8C8",
                 "#5EF2D6", "#33264A", "#FF6E8A"),
         palette("#7B2FBF", "#FFFFFF", "#F5F1FA", "#EBE4F4", "#DFD5EE", "#1D1429", "#584C6B",
                 "#00796B", "#D0C4E2", "#D32F2F")},
        // Meadow green on a dark forest floor, an oak-brown accent.
        {"meadow_oak",
         palette("#8CCB6E", "#0F2606", "#0D130E", "#141C15", "#1F2B20", "#EAF0E6", "#A9B7A4",
                 "#D6A66A", "#2B3A2C", "#FF7A6E"),
         palette("#3F7A2A", "#FFFFFF", "#F2F4EC", "#E7EBDF", "#DAE0D0", "#1A2416", "#4E5C48",
                 "#8A5A2B", "#C9D1BD", "#C62828")},
    };
}

std::vector<BrandPaletteSet> buildSets() {
    const std::vector<PaletteColours> colours = paletteColours();
    std::vector<BrandPaletteSet> sets;
    for (const settings::PaletteInfo& info : settings::brandPalettes()) {
        // Every palette the setting offers has its colours here (a test holds both
        // tables together); one without would show the default's.
        const PaletteColours* found = &colours.front();
        for (const PaletteColours& c : colours)
            if (qstrcmp(c.id, info.id) == 0)
                found = &c;
        sets.push_back({&info, found->dark, found->light});
    }
    return sets;
}

}  // namespace

QString BrandPaletteSet::id() const {
    return QString::fromLatin1(info->id);
}

QString BrandPaletteSet::nameVi() const {
    return QString::fromUtf8(info->nameVi);
}

QString BrandPaletteSet::nameEn() const {
    return QString::fromUtf8(info->nameEn);
}

QString BrandPaletteSet::nameFor(QStringView languageCode) const {
    return info->nameFor(languageCode);
}

std::span<const BrandPaletteSet> brandPaletteSets() {
    static const std::vector<BrandPaletteSet> sets = buildSets();
    return sets;
}

const BrandPaletteSet& paletteSetOrDefault(QStringView id) {
    const auto sets = brandPaletteSets();
    for (const BrandPaletteSet& set : sets)
        if (id == QLatin1String(set.info->id))
            return set;
    return sets.front();
}

}  // namespace lumora::ui
