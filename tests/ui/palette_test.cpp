/*
 * Checks the built-in brand palettes against fixed tables and measurable bounds. One test matches
 * the palette sets index by index with the settings table, another pins the exact colours of the
 * first set, and a third holds all sets to the same luminance, contrast and distance limits. The
 * last two cover lookup by language code and by id, with their fallbacks. The colour tests walk a
 * palette through one helper that flattens it into named pairs, so a colour left out of that
 * helper escapes the validity and opacity checks.
 */
#include "core/settings/palette_table.h"
#include "ui/theme/brand_palette.h"

#include "color_compare.h"

#include <gtest/gtest.h>

#include <set>

namespace lumora::ui {
namespace {

using test::contrast;
using test::luminance;

// The order matters: the fixed-colour test pairs these entries by index with its own table, so a
// role added or moved here has to be added or moved there too.
std::vector<std::pair<const char*, QColor>> roles(const BrandPalette& p) {
    return {{"primary", p.primary},
            {"onPrimary", p.onPrimary},
            {"background", p.background},
            {"surface", p.surface},
            {"surfaceHigh", p.surfaceHigh},
            {"textPrimary", p.textPrimary},
            {"textSecondary", p.textSecondary},
            {"accent", p.accent},
            {"divider", p.divider},
            {"error", p.error}};
}

// Channel distance, enough to tell two colours apart at a glance.
double distance(const QColor& a, const QColor& b) {
    // Each channel runs from 0 to 1, so the sum runs from 0 to 3, and alpha plays no part. For
    // #E5B86A against #FF7A6E the channels differ by 26, 62 and 4 of 255, which gives about 0.36.
    return std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF()) +
           std::abs(a.blueF() - b.blueF());
}

TEST(BrandPalettes, FollowThePaletteSettingInOrderAndName) {
    const auto sets = brandPaletteSets();
    const auto infos = settings::brandPalettes();
    // Both sizes are asserted before the loop because it indexes the two lists together, and
    // sets[4] below needs five entries.
    ASSERT_EQ(sets.size(), 5u);
    ASSERT_EQ(sets.size(), infos.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i].id(), QString::fromLatin1(infos[i].id));
        // The names hold Vietnamese letters outside Latin-1, so they are decoded as UTF-8, unlike
        // the ids.
        EXPECT_EQ(sets[i].nameVi(), QString::fromUtf8(infos[i].nameVi));
        EXPECT_EQ(sets[i].nameEn(), QString::fromUtf8(infos[i].nameEn));
    }
    // The loop would still pass if both lists changed together, so a few literal values pin the
    // order and the spelling.
    EXPECT_EQ(sets.front().id(), QStringLiteral("sea_chart"));
    EXPECT_EQ(sets[1].nameVi(), QStringLiteral("Chu sa & Giấy dó"));
    EXPECT_EQ(sets[4].nameEn(), QStringLiteral("Meadow & Oak"));
}

TEST(BrandPalettes, NightSeaChartHasItsFixedColours) {
    // The reference is used after this statement, so brandPaletteSets() has to return a list that
    // stays alive.
    const BrandPaletteSet& sea = brandPaletteSets().front();
    struct Row {
        const char* role;
        const char* dark;
        const char* light;
    };
    const Row rows[] = {
        {"primary", "#4FC9D3", "#0B6E7C"},       {"onPrimary", "#032127", "#FFFFFF"},
        {"background", "#0A1520", "#EEF3F6"},    {"surface", "#0F2131", "#E2EAF0"},
        {"surfaceHigh", "#19324A", "#D3DFE8"},   {"textPrimary", "#E8F1F5", "#0F1E29"},
        {"textSecondary", "#A3B7C4", "#47596A"}, {"accent", "#E5B86A", "#8A5A12"},
        {"divider", "#24425E", "#C3D2DD"},       {"error", "#FF7A6E", "#EF5A43"},
    };
    const auto dark = roles(sea.dark);
    const auto light = roles(sea.light);
    // Comparing the role name first catches a table that has drifted from roles(). The dark list
    // is enough for that, since both lists come from the same function in the same order.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].role);
        EXPECT_STREQ(dark[i].first, rows[i].role);
        EXPECT_EQ(dark[i].second, QColor::fromString(QLatin1String(rows[i].dark)));
        EXPECT_EQ(light[i].second, QColor::fromString(QLatin1String(rows[i].light)));
        EXPECT_EQ(dark[i].second.alpha(), 255);
        EXPECT_EQ(light[i].second.alpha(), 255);
    }
}

TEST(BrandPalettes, EverySetIsBuiltLikeTheDefault) {
    std::set<QRgb> primaries;
    for (const BrandPaletteSet& set : brandPaletteSets()) {
        SCOPED_TRACE(set.id().toStdString());
        for (const auto* palette : {&set.dark, &set.light})
            for (const auto& [role, color] : roles(*palette)) {
                SCOPED_TRACE(role);
                // Validity needs its own check, because an invalid QColor still reports an alpha
                // of 255.
                EXPECT_TRUE(color.isValid());
                EXPECT_EQ(color.alpha(), 255);
            }

        const BrandPalette& d = set.dark;
        // A bright primary on near-black grounds, under light text.
        for (const QColor& ground : {d.background, d.surface, d.surfaceHigh})
            EXPECT_LT(luminance(ground), 0.04);
        EXPECT_GT(luminance(d.textPrimary), 0.7);
        EXPECT_GE(contrast(d.primary, d.background), 6.0);
        // onPrimary is measured against primary, the ground it is drawn on, and not against the
        // background.
        EXPECT_GE(contrast(d.onPrimary, d.primary), 4.5);
        EXPECT_GE(contrast(d.textSecondary, d.surface), 4.5);

        const BrandPalette& l = set.light;
        // A deep primary carrying white text, on pale grounds under dark text.
        EXPECT_EQ(l.onPrimary, QColor(Qt::white));
        // With the text fixed to white, this bound is what keeps a light theme's primary deep.
        EXPECT_GE(contrast(l.onPrimary, l.primary), 4.5);
        for (const QColor& ground : {l.background, l.surface, l.surfaceHigh})
            EXPECT_GT(luminance(ground), 0.6);
        EXPECT_LT(luminance(l.textPrimary), 0.03);
        EXPECT_GE(contrast(l.textSecondary, l.surface), 4.5);

        for (const BrandPalette* p : {&d, &l}) {
            // As far apart as the default's amber accent and coral error at least.
            EXPECT_GT(distance(p->accent, p->primary), 0.3);
            EXPECT_GT(distance(p->accent, p->error), 0.3);
            // Primary and error may lie closer together than the accent does to either, hence the
            // lower limit.
            EXPECT_GT(distance(p->primary, p->error), 0.2);
            // Grounds step up from background to the raised surface.
            EXPECT_NE(p->background, p->surface);
            EXPECT_NE(p->surface, p->surfaceHigh);
        }
        primaries.insert(d.primary.rgb());
        primaries.insert(l.primary.rgb());
    }
    // Five sets with a dark and a light primary each make ten. One shared value, even between the
    // two themes of a set, would leave nine.
    EXPECT_EQ(primaries.size(), 10u);
}

// The code is matched exactly, so "VI" and "vi-VN" get the English name just as an empty code
// does. A caller has to pass the bare lower-case language code.
TEST(BrandPalettes, NameForPicksVietnameseOnlyForVi) {
    const BrandPaletteSet& sea = brandPaletteSets().front();
    struct Case {
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"vi", "Hải đồ đêm"},    {"en", "Night Sea Chart"}, {"fr", "Night Sea Chart"},
        {"", "Night Sea Chart"}, {"VI", "Night Sea Chart"}, {"vi-VN", "Night Sea Chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(sea.nameFor(QString::fromLatin1(c.code)), QString::fromUtf8(c.name));
    }
}

TEST(BrandPalettes, AnUnknownIdShowsNightSeaChart) {
    // Lookup neither folds case nor trims: "Sea_Chart" and "sea_chart " are unknown ids and reach
    // the default by the fallback.
    for (const char* id : {"sunset", "", "Sea_Chart", "sea_chart "}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(paletteSetOrDefault(QString::fromLatin1(id)).nameFor(u"en"),
                  QStringLiteral("Night Sea Chart"));
    }
    // A known id has to come back as itself, or a lookup that returned the default for everything
    // would pass the loop above.
    EXPECT_EQ(paletteSetOrDefault(u"ink_gold").id(), QStringLiteral("ink_gold"));
}

}  // namespace
}  // namespace lumora::ui
