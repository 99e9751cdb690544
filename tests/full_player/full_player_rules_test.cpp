// The full player's first-screen side rule and its header line per play context.
#include "test_strings.h"

#include "features/full_player/full_player_rules.h"

#include <gtest/gtest.h>

namespace lumora::full_player {
namespace {

using lumora::test::qs;

TEST(FullPlayerFirstScreen, TheStageFillsWhatThePeekLeavesWithinItsBounds) {
    struct Case {
        const char* name;
        double width, height, header, rest, side;
    };
    // The side is what the height leaves after header, gap, rest and the 72 px peek: 700 - 48 - 26
    // - 300 - 72 = 254. At 560 that gives 114, raised to 160. At 800 it gives 354, capped at 342.
    // On a 150 px page the width cap of 102 wins over the minimum of 160.
    const Case cases[] = {
        {"390 x 800: capped at W - 48", 390, 800, 48, 300, 342},
        {"390 x 560: the smallest stage, the page scrolls", 390, 560, 48, 300, 160},
        {"150 wide, tall", 150, 2000, 48, 300, 102},
        {"150 wide, short", 150, 300, 48, 300, 102},
        {"390 x 700: in between", 390, 700, 48, 300, 254},
    };
    FullPlayerRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FirstScreenLayout layout{c.height, c.width - FirstScreenLayout::kSideMargin};
        EXPECT_EQ(firstScreenStageSide(layout, c.width, c.header, c.rest), c.side);
        // The rules object must give the same side as the free function; both take the height
        // before the width, unlike the table.
        EXPECT_EQ(rules.stageSide(c.height, c.width, c.header, c.rest), c.side);
    }
    // 390 x 800: the first screen ends 84 px above the bottom.
    EXPECT_EQ(48 + FirstScreenLayout::kStageGap + 342 + 300, 716);
}

TEST(FullPlayerFirstScreen, TheHeaderLineNamesWhatTheMusicPlaysFrom) {
    struct Case {
        const char* type;
        const char* label;
        const char* id;
    };
    // A type without a label falls back to the plain line, since there is no name to show beneath
    // it.
    const Case cases[] = {
        {"", "", "fullPlayer.nowPlaying"},
        {"playlist", "", "fullPlayer.nowPlaying"},
        {"album", "Demo", "fullPlayer.from.album"},
        {"playlist", "Road", "fullPlayer.from.playlist"},
        {"artist", "A", "fullPlayer.from.artist"},
        {"liked", "Favorites", "fullPlayer.from.liked"},
        {"search", "q", "fullPlayer.from.search"},
        {"queue", "folder", "fullPlayer.from.queue"},
    };
    FullPlayerRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.label);
        EXPECT_EQ(rules.headerLineId(qs(c.type), qs(c.label)), qs(c.id));
    }
    // No context at all gives the same line as an empty type.
    EXPECT_STREQ(headerLineId(std::nullopt), "fullPlayer.nowPlaying");
}

}  // namespace
}  // namespace lumora::full_player
