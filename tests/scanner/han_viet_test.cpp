/*
 * Checks that Chinese characters turn into their Sino-Vietnamese readings, first with a two-row
 * table written in the code, then with the table file and the bundled copy. Text goes through
 * forTitle, which capitalises just the opening syllable, or forArtist, which capitalises each one.
 * The small table is shared by the mode test and the line-parsing test, so a change to its rows
 * affects both.
 */
#include "data/hanviet/han_viet_converter.h"
#include "temp_dir.h"
#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

const HanVietConverter& table() {
    // Two of the four lines become entries: the carriage return after the second reading is
    // trimmed, the third line has no tab, and the fourth has nothing before its tab. The later
    // size check of 2 rests on this.
    static const HanVietConverter converter =
        HanVietConverter::fromTsv(u"\u4E2D\ttrung\n\u6587\tv\u0103n\r\nbad line\n\tstart\n"_qs);
    return converter;
}

struct Case {
    QString text;
    std::optional<QString> title;
    std::optional<QString> artist;
};

class Convert : public ::testing::TestWithParam<Case> {};

TEST_P(Convert, TitleAndArtistMode) {
    const auto& c = GetParam();
    EXPECT_EQ(table().forTitle(c.text), c.title) << c.text.toStdString();
    EXPECT_EQ(table().forArtist(c.text), c.artist) << c.text.toStdString();
}

// In title mode 中文 gives "Trung văn", but after "Live" it gives "trung văn", since a word already
// opens the title. Full-width marks become ASCII ones, and a space parts a reading from a letter
// that follows it. A character without a reading is kept beside one that has a reading, yet alone
// it gives no value.
INSTANTIATE_TEST_SUITE_P(
    Table, Convert,
    ::testing::Values(
        Case{u"\u4E2D\u6587"_qs, u"Trung v\u0103n"_qs, u"Trung V\u0103n"_qs},
        Case{u"\u4E2D\uFF08\u6587\uFF09"_qs, u"Trung (v\u0103n)"_qs, u"Trung (V\u0103n)"_qs},
        Case{u"Live \u4E2D\u6587"_qs, u"Live trung v\u0103n"_qs, u"Live Trung V\u0103n"_qs},
        Case{u"\u4E2D\u6587\uFF01"_qs, u"Trung v\u0103n!"_qs, u"Trung V\u0103n!"_qs},
        Case{u"\u4E2DA"_qs, u"Trung A"_qs, u"Trung A"_qs},
        Case{u"\u4E2D\u3002\u6587"_qs, u"Trung. v\u0103n"_qs, u"Trung. V\u0103n"_qs},
        Case{u"\u300C\u4E2D\u300D"_qs, u"\"Trung\""_qs, u"\"Trung\""_qs},
        Case{u"Live"_qs, std::nullopt, std::nullopt},
        Case{u"\u5B57"_qs, std::nullopt, std::nullopt},
        Case{u"\u4E2D\u5B57"_qs, u"Trung \u5B57"_qs, u"Trung \u5B57"_qs}));

TEST(HanViet, TableLinesTrimmedAndBadLinesSkipped) {
    const auto converter = HanVietConverter::fromTsv(u"\u4E2D\t  trung  \nno tab\n\tx\n"_qs);
    EXPECT_EQ(converter.size(), 1);
    EXPECT_EQ(converter.forTitle(u"\u4E2D"_qs), u"Trung"_qs);
    EXPECT_EQ(table().size(), 2);
}

TEST(HanViet, IdeographRanges) {
    EXPECT_FALSE(HanVietConverter::hasCjk(u"\u3072\u3089\u304C\u306A"_qs));  // kana
    EXPECT_FALSE(HanVietConverter::hasCjk(u"\uD55C\uAE00"_qs));              // hangul
    EXPECT_TRUE(HanVietConverter::hasCjk(u"x\uF900"_qs));
    // This character takes two UTF-16 units in a QString, so comparing single units with the
    // ideograph ranges would miss it.
    EXPECT_TRUE(HanVietConverter::hasCjk(QString::fromUcs4(U"\U00020000", 1)));
    EXPECT_TRUE(HanVietConverter::hasCjk(QString::fromUcs4(U"\U0002FA1F", 1)));
}

TEST(HanViet, LoadFileRefusesMissingOrEmptyTables) {
    test::TempDir dir;
    EXPECT_EQ(HanVietConverter::loadFile(dir.filePath(u"none.tsv"_qs)), nullptr);
    // The file exists but holds no usable row, and the caller gets null for it, not an empty
    // table.
    EXPECT_EQ(HanVietConverter::loadFile(dir.write(u"empty.tsv"_qs, "no tabs here\n")), nullptr);
    const auto loaded = HanVietConverter::loadFile(dir.write(u"t.tsv"_qs, "\xe4\xb8\xad\ttrung\n"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->forArtist(u"\u4E2D"_qs), u"Trung"_qs);
}

TEST(HanViet, ShippedTableReadsCommonCharacters) {
    const auto shipped = HanVietConverter::loadFile(QStringLiteral(LUMORA_HANVIET_TABLE));
    ASSERT_NE(shipped, nullptr);
    EXPECT_GT(shipped->size(), 5000);
    EXPECT_EQ(shipped->forTitle(u"\u4E2D"_qs), u"Trung"_qs);
}

// The shipped table's readings are the common Sino-Vietnamese ones, each with its tone
// mark, and a title's first syllable is capitalised.
class ShippedReading : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ShippedReading, TitleMode) {
    // Static, so the file is parsed once for all the parameters.
    static const auto shipped = HanVietConverter::loadFile(QStringLiteral(LUMORA_HANVIET_TABLE));
    ASSERT_NE(shipped, nullptr);
    const auto [text, title] = GetParam();
    EXPECT_EQ(shipped->forTitle(test::qs(text)), test::qs(title)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Common, ShippedReading,
    ::testing::Values(std::pair{"水", "Thuỷ"}, std::pair{"愛", "Ái"}, std::pair{"年", "Niên"},
                      std::pair{"好", "Hảo"}, std::pair{"里", "Lý"}, std::pair{"雨", "Vũ"},
                      std::pair{"春", "Xuân"}, std::pair{"說", "Thuyết"}, std::pair{"告", "Cáo"},
                      std::pair{"國", "Quốc"}, std::pair{"山", "Sơn"}, std::pair{"和", "Hoà"},
                      std::pair{"愛情", "Ái tình"}, std::pair{"春天", "Xuân thiên"},
                      std::pair{"好人", "Hảo nhân"}, std::pair{"山水", "Sơn thuỷ"}));

TEST(HanViet, TheBundledTableLoadsOnceAndMatchesTheShippedFile) {
    const auto bundled = HanVietConverter::load();
    ASSERT_NE(bundled, nullptr);
    // This compares pointers: the second call has to hand back the same table, not an equal one.
    EXPECT_EQ(HanVietConverter::load(), bundled);
    const auto shipped = HanVietConverter::loadFile(QStringLiteral(LUMORA_HANVIET_TABLE));
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(bundled->size(), shipped->size());
    EXPECT_EQ(bundled->forArtist(u"\u4E2D\u6587"_qs), u"Trung V\u0103n"_qs);
}

}  // namespace
}  // namespace lumora
