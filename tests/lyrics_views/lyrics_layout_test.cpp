// The lyrics layout: every row's height and top as the list places them, the
// instrumental-break rule, the styles and the scale they are measured at.
#include "test_strings.h"

#include "features/lyrics/lyrics_layout.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/app_typography.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace lumora::lyrics {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using std::chrono::milliseconds;

// Wide enough that the texts laid out at this width stay on one line, so an expected row height
// can be written as a single line of each style plus its spacing.
constexpr double kWide = 1000;
// One line of each style at scale 1.
constexpr double kLine = 21 * 1.3;
// Font size times the line height factor 1.3, as for the sung line: 14 gives 18.2 here and 15
// gives 19.5 for the marker, beside 27.3 for the line itself.
constexpr double kTranslation = 14 * 1.3;
constexpr double kMarker = 15 * 1.3;

struct Line {
    std::optional<milliseconds> time;
    const char* text;
    // No value and an empty string differ: an empty one still sets hasTranslation on the lyrics,
    // though the row with it gets no space for a translation.
    std::optional<const char*> translation = std::nullopt;
};

// Builds the lyrics as the loader's result would look to the layout. No sorting or checking is
// done, so a case can hold lines without a time or with equal times.
Lyrics lyricsOf(bool synced, const std::vector<Line>& lines) {
    Lyrics lyrics;
    lyrics.synced = synced;
    for (const Line& line : lines) {
        LyricLine lyric;
        lyric.time = line.time;
        lyric.text = qs(line.text);
        if (line.translation)
            lyric.translation = qs(*line.translation);
        // Once one line has a translation the flag stays set, whatever the lines after it hold.
        lyrics.hasTranslation = lyrics.hasTranslation || line.translation.has_value();
        lyrics.lines.append(lyric);
    }
    return lyrics;
}

class LyricsLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::loadAppFonts(); }

    static LyricsStyles styles(double scale = 1.0) {
        return lyricsStyles(scale, QString::fromLatin1(ui::kBrandFontFamily));
    }
    static LyricsLayout layoutOf(const Lyrics& lyrics, bool translations = false,
                                 double scale = 1.0, double width = kWide) {
        return LyricsLayout::compute(Qt::LeftToRight, styles(scale), lyrics, translations, width);
    }
};

// Checks the height of each row, then that tops are the running sum of the heights. A text row is
// its lines plus 18, so 45.3 at scale 1; an empty row is 12 unless it counts as a break, when it
// has the height of the marker plus 18.
TEST_F(LyricsLayoutTest, RowHeightsFollowTheLinesAndTheirNeighbours) {
    struct Case {
        const char* name;
        Lyrics lyrics;
        bool translations;
        std::vector<double> heights;
    };
    // The break limit is tested from both sides: 9000 - 1000 = 8000 ms gives the marker row of
    // 37.5, and 8999 - 1000 = 7999 ms gives a gap of 12. The cases after that take away one
    // condition each: a next line, a time of its own, a time on the next line, synced lyrics.
    const Case cases[] = {
        {"no lines", lyricsOf(true, {}), false, {}},
        {"a break of 8.0 s",
         lyricsOf(true, {{0ms, "one"}, {1000ms, ""}, {9000ms, "two"}}), false,
         {kLine + 18, kMarker + 18, kLine + 18}},
        {"a gap of 7.999 s",
         lyricsOf(true, {{0ms, "one"}, {1000ms, ""}, {8999ms, "two"}}), false,
         {kLine + 18, 12, kLine + 18}},
        {"an empty last line", lyricsOf(true, {{0ms, "one"}, {1000ms, ""}}), false,
         {kLine + 18, 12}},
        {"an empty line without a time",
         lyricsOf(true, {{0ms, "one"}, {std::nullopt, ""}, {60000ms, "two"}}), false,
         {kLine + 18, 12, kLine + 18}},
        {"a next line without a time",
         lyricsOf(true, {{0ms, ""}, {std::nullopt, "two"}}), false, {12, kLine + 18}},
        {"unsynced lyrics", lyricsOf(false, {{0ms, "one"}, {0ms, ""}, {60000ms, "two"}}), false,
         {kLine + 18, 12, kLine + 18}},
        {"translations shown",
         lyricsOf(true, {{0ms, "one", "un"}, {1000ms, "two", ""}, {2000ms, "three"}}), true,
         {kLine + 4 + kTranslation + 18, kLine + 18, kLine + 18}},
        {"translations hidden", lyricsOf(true, {{0ms, "one", "un"}, {1000ms, "two"}}), false,
         {kLine + 18, kLine + 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LyricsLayout layout = layoutOf(c.lyrics, c.translations);
        ASSERT_EQ(layout.rowCount(), static_cast<int>(c.heights.size()));
        // There is one top more than there are rows, and the last one is the end of the content.
        // That is why top(0) can be read with no lines and top(i + 1) for the last row.
        ASSERT_EQ(layout.tops().size(), layout.heights().size() + 1);
        EXPECT_EQ(layout.top(0), 0.0);
        double top = 0;
        for (int i = 0; i < layout.rowCount(); ++i) {
            EXPECT_NEAR(layout.height(i), c.heights[i], 1e-9) << "row " << i;
            top += layout.height(i);
            EXPECT_NEAR(layout.top(i + 1), top, 1e-9);
        }
        EXPECT_NEAR(layout.total(), top, 1e-9);
    }
}

// The same text is measured at three widths. Taking the fixed 18 off the height and dividing by
// one line's height must leave a whole number, which shows that wrapping adds full lines and no
// other spacing.
TEST_F(LyricsLayoutTest, AWrappedLineTakesAllItsLines) {
    const char* text = "a line long enough to wrap several times in a narrow column of text";
    const Lyrics lyrics = lyricsOf(true, {{0ms, text}});
    const double narrow = layoutOf(lyrics, false, 1.0, 160).height(0);
    const double lines = (narrow - 18) / kLine;
    EXPECT_GE(lines, 3.0);
    EXPECT_NEAR(lines, std::round(lines), 1e-9) << "whole lines only";
    EXPECT_NEAR(layoutOf(lyrics).height(0), kLine + 18, 1e-9);
    // A width of 1 breaks anywhere rather than overflow.
    EXPECT_GT(layoutOf(lyrics, false, 1.0, 1).height(0), narrow);
}

// Text heights grow with the scale while the spacing does not: at 1.5 the first row is 40.95 + 4 +
// 27.3 + 18 = 90.25. The row at 1000 ms is a break, 19 s before the next line; the last one is
// empty with no next line and stays at 12.
TEST_F(LyricsLayoutTest, ALargerScaleMakesEveryRowTaller) {
    const Lyrics lyrics = lyricsOf(
        true, {{0ms, "one", "un"}, {1000ms, ""}, {20000ms, "two"}, {21000ms, ""}});
    const LyricsLayout base = layoutOf(lyrics, true);
    const LyricsLayout larger = layoutOf(lyrics, true, 1.5);
    EXPECT_NEAR(larger.height(0), 1.5 * kLine + 4 + 1.5 * kTranslation + 18, 1e-9);
    EXPECT_NEAR(larger.height(1), 1.5 * kMarker + 18, 1e-9);
    EXPECT_EQ(larger.height(3), 12) << "a plain gap does not grow";
    EXPECT_GT(larger.total(), base.total());
}

TEST_F(LyricsLayoutTest, TheScalerAndTheStyles) {
    // The result is the product of the two factors, with the first held to 2 before multiplying:
    // 3.0 and 1.6 give 2 * 1.6 = 3.2, not 4.8.
    EXPECT_DOUBLE_EQ(lyricsTextScaler(1.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(lyricsTextScaler(1.5, 1.2), 1.8);
    EXPECT_DOUBLE_EQ(lyricsTextScaler(3.0, 1.6), 3.2) << "the desktop's part stops at 2";
    EXPECT_DOUBLE_EQ(lyricsTextScaler(1.0, 0.8), 0.8);

    const LyricsStyles s = styles(1.1);
    EXPECT_DOUBLE_EQ(s.line.size, 21 * 1.1);
    EXPECT_DOUBLE_EQ(s.line.lineHeight, 21 * 1.1 * 1.3);
    // A QFont takes whole pixels, so 21 * 1.1 = 23.1 becomes 23 in the font, while size and
    // lineHeight keep the fraction. Row heights come from lineHeight and so scale without steps.
    EXPECT_EQ(s.line.font.pixelSize(), 23);
    EXPECT_EQ(s.line.font.weight(), QFont::DemiBold);
    EXPECT_FALSE(s.line.font.italic());
    EXPECT_DOUBLE_EQ(s.translation.lineHeight, 14 * 1.1 * 1.3);
    EXPECT_EQ(s.translation.font.weight(), QFont::Normal);
    EXPECT_TRUE(s.translation.font.italic());
    EXPECT_DOUBLE_EQ(s.dots.lineHeight, 15 * 1.1 * 1.3);
    EXPECT_EQ(s.dots.font.letterSpacing(), 8);
    EXPECT_EQ(s.dots.font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_EQ(s.line.font.family(), QString::fromLatin1(ui::kBrandFontFamily));
    EXPECT_EQ(instrumentalMarker(), qs("• • •"));
}

TEST_F(LyricsLayoutTest, AnInstrumentalGapNeedsAnEmptyTimedLineAndATimedNextOne) {
    const Lyrics synced = lyricsOf(true, {{0ms, ""},
                                          {8000ms, "sung"},
                                          {9000ms, ""},
                                          {std::nullopt, ""},
                                          {30000ms, ""}});
    const bool expected[] = {true, false, false, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(isInstrumentalGap(synced, i), expected[i]) << "line " << i;
    // An index on either side of the list is answered with false, so a caller may pass -1 for no
    // current line.
    EXPECT_FALSE(isInstrumentalGap(synced, -1));
    EXPECT_FALSE(isInstrumentalGap(synced, 5));
    Lyrics unsynced = synced;
    unsynced.synced = false;
    EXPECT_FALSE(isInstrumentalGap(unsynced, 0));
}

TEST_F(LyricsLayoutTest, TheRowAtAPlaceIsFoundOnTheTops) {
    const LyricsLayout layout =
        layoutOf(lyricsOf(true, {{0ms, "one"}, {1000ms, ""}, {2000ms, "two"}}));
    // At scale 1 the first row is 45.3 high and the gap 12, so the second row starts at 45.3 and
    // the third at 57.3.
    const double second = layout.top(1);
    const double third = layout.top(2);
    struct Case {
        double y;
        int row;
    };
    // A row owns its top but not its end: 45.29 is still row 0 and 45.3 is row 1. Places above the
    // content give the first row and places below it the last, so with any rows the result is a
    // valid index.
    const Case cases[] = {{-5, 0},          {0, 0},      {second - 0.01, 0}, {second, 1},
                          {third - 0.01, 1}, {third, 2}, {layout.total() + 100, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(layout.rowAt(c.y), c.row) << c.y;
    // With no rows there is nothing to clamp to, and -1 must be handled by the caller.
    EXPECT_EQ(LyricsLayout().rowAt(0), -1);
    EXPECT_EQ(LyricsLayout().total(), 0.0);
}

// The key decides whether a layout can be kept. Each entry of others changes one field from the
// base key, so leaving a field out of the comparison makes one of them fail.
TEST_F(LyricsLayoutTest, AKeyDiffersByLoadWidthTranslationsScaleOrFont) {
    const Lyrics a = lyricsOf(true, {{0ms, "one"}});
    // A copy has equal lines but another address. The key holds the address, so the lyrics count
    // as other lyrics without their lines being compared.
    const Lyrics b = a;
    const LyricsLayoutKey key{&a, 400, false, 21, qs("Be Vietnam Pro")};
    LyricsLayoutKey same = key;
    EXPECT_EQ(same, key);
    const LyricsLayoutKey others[] = {
        {&b, 400, false, 21, qs("Be Vietnam Pro")},  {&a, 401, false, 21, qs("Be Vietnam Pro")},
        {&a, 400, true, 21, qs("Be Vietnam Pro")},   {&a, 400, false, 23.1, qs("Be Vietnam Pro")},
        {&a, 400, false, 21, qs("Sans")},
    };
    for (const LyricsLayoutKey& other : others)
        EXPECT_FALSE(other == key);
}

}  // namespace
}  // namespace lumora::lyrics
