// The rules behind the settings screens' pictures: the palette grid by width, the
// display-mode sample per mode, and which view a choice sheet loads for a block.
#include "test_strings.h"

#include "features/settings/name_mode_preview.h"
#include "features/settings/palette_cards.h"
#include "ui/names/name_segments.h"
#include "ui/sheets/sheet_models.h"

#include <gtest/gtest.h>

namespace lumora::settings_views {
namespace {

using test::qs;

// The rows fit one sum: a card takes the width less the 12 wide gaps, shared among the columns,
// and stops at 104. At 300 that is (300 - 24) / 3 = 92; at 347 the share would be about 107.7, so
// the cap holds. 452 is the exact fit for four full cards, 4 * 104 + 36, and a width of 0 still
// gives three columns.
TEST(PaletteGridRule, ColumnsAndCardWidthByWidth) {
    const struct {
        double width;
        int columns;
        double card;
    } cases[] = {{300, 3, 92},  {700, 6, 104}, {347, 3, 104}, {0, 3, 0},
                 {452, 4, 104}, {463, 4, 104}, {464, 4, 104}, {1000, 8, 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const PaletteGrid grid = paletteGrid(c.width);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_DOUBLE_EQ(grid.cardWidth, c.card);
        // Three cards of no width still have two gaps between them, 24 in total, so the bound is
        // raised to 24 for the row with width 0.
        EXPECT_LE(grid.columns * grid.cardWidth + 12 * (grid.columns - 1), std::max(c.width, 24.0));
    }
}

TEST(NameModeSampleLayout, EachModeWithAndWithoutReadings) {
    const QString title = qs("月亮代表我的心");
    const QString alt = qs("Ánh trăng nói hộ lòng em");
    const QString artist = qs("鄧麗君");
    const QString reading = qs("Đặng Lệ Quân");
    const struct {
        DisplayNameMode mode;
        bool readings;
        QString line1;
        QString line2;
    } cases[] = {
        {DisplayNameMode::originalFirst, false, title + qs(" · ") + alt, artist},
        {DisplayNameMode::originalFirst, true, title + qs(" · ") + alt, artist + qs(" · ") + reading},
        // Alternative first moves the original title after the artist.
        {DisplayNameMode::altFirst, false, alt, artist + qs(" · ") + title},
        {DisplayNameMode::altOnly, true, alt, reading},
    };
    for (const auto& c : cases) {
        // Doubling the mode leaves room for the flag, so each pair of mode and flag traces as its
        // own number.
        SCOPED_TRACE(static_cast<int>(c.mode) * 2 + c.readings);
        const RowNameLayout layout = nameModeSample(c.mode, c.readings);
        EXPECT_EQ(ui::plainText(layout.line1), c.line1);
        EXPECT_EQ(ui::plainText(layout.line2), c.line2);
    }
    EXPECT_EQ(displayNameModeNamed(qs("altOnly")), DisplayNameMode::altOnly);
    // A name that matches no mode falls back to originalFirst instead of failing.
    EXPECT_EQ(displayNameModeNamed(qs("nonsense")), DisplayNameMode::originalFirst);
}

TEST(ChoiceSheetViews, BlocksNameTheirViews) {
    using settings::ViewBlock;
    EXPECT_EQ(ui::choiceViewName(ViewBlock::coverStylePreview), qs("CoverStylePreview"));
    EXPECT_EQ(ui::choiceViewName(ViewBlock::nameModePreview), qs("NameModePreview"));
    // An empty name is the answer for a block that has no view to load, and paletteBlock gives the
    // same answer as none.
    EXPECT_TRUE(ui::choiceViewName(ViewBlock::none).isEmpty());
    EXPECT_TRUE(ui::choiceViewName(ViewBlock::paletteBlock).isEmpty());
}

}  // namespace
}  // namespace lumora::settings_views
