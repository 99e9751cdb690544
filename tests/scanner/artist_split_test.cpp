/*
 * Checks how artist text is cut into names, by comparing inputs with the expected lists. The table
 * covers the general splitter; the tests after it cover the slash between Han names and the choice
 * between a list of values and a single text.
 */
#include "data/local/scan/artist_split.h"

#include <gtest/gtest.h>

namespace lumora::scan {
namespace {

// A missing text differs from an empty one, but both must give no names.
struct SplitCase {
    std::optional<QString> text;
    QStringList names;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesTheNames) {
    EXPECT_EQ(splitArtists(GetParam().text), GetParam().names)
        << GetParam().text.value_or(QStringLiteral("(null)")).toStdString();
}

// A comma splits "A,B" but not "1,000", nor names joined by "&": "Crosby, Stills, Nash & Young"
// stays whole while "feat." still splits off X. A slash needs spaces around it or Han characters
// on both sides. "A; a" gives one name because duplicates are found without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(
        SplitCase{u"A; B"_qs, {u"A"_qs, u"B"_qs}}, SplitCase{u"A\u3001B"_qs, {u"A"_qs, u"B"_qs}},
        SplitCase{u"A\uFF0CB"_qs, {u"A"_qs, u"B"_qs}}, SplitCase{u"A,B"_qs, {u"A"_qs, u"B"_qs}},
        SplitCase{u"A , 2"_qs, {u"A"_qs, u"2"_qs}}, SplitCase{u"1,000"_qs, {u"1,000"_qs}},
        SplitCase{u"A & B"_qs, {u"A & B"_qs}}, SplitCase{u"A/B"_qs, {u"A/B"_qs}},
        SplitCase{u"A / B"_qs, {u"A"_qs, u"B"_qs}}, SplitCase{u"A FT. B"_qs, {u"A"_qs, u"B"_qs}},
        SplitCase{u"A featuring B"_qs, {u"A"_qs, u"B"_qs}},
        SplitCase{u"A feat. B"_qs, {u"A"_qs, u"B"_qs}}, SplitCase{u"A;;B"_qs, {u"A"_qs, u"B"_qs}},
        SplitCase{u"A; a"_qs, {u"A"_qs}}, SplitCase{std::nullopt, {}}, SplitCase{u"   "_qs, {}},
        SplitCase{u"\u5468\u6770\u502B/\u6797\u4FCA\u5091"_qs,
                  {u"\u5468\u6770\u502B"_qs, u"\u6797\u4FCA\u5091"_qs}},
        SplitCase{u"Someone; earth, wind & fire"_qs, {u"Someone"_qs, u"earth, wind & fire"_qs}},
        SplitCase{u"Crosby, Stills, Nash & Young feat. X"_qs,
                  {u"Crosby, Stills, Nash & Young"_qs, u"X"_qs}}));

TEST(CjkSlash, SplitsOnlyBetweenHanNames) {
    EXPECT_EQ(splitCjkSlash(u"\u4E2D/\u6587"_qs), (QStringList{u"\u4E2D"_qs, u"\u6587"_qs}));
    // One Latin side is enough to keep the text whole.
    EXPECT_EQ(splitCjkSlash(u"\u4E2D/Latin"_qs), (QStringList{u"\u4E2D/Latin"_qs}));
    EXPECT_EQ(splitCjkSlash(u"\u4E2D/\u6587/\u5B57"_qs),
              (QStringList{u"\u4E2D"_qs, u"\u6587"_qs, u"\u5B57"_qs}));
    EXPECT_EQ(splitCjkSlash(u"AC/DC"_qs), (QStringList{u"AC/DC"_qs}));
}

TEST(ArtistsFrom, ValuesSplitAndDeduplicated) {
    // Given values win over the text, each is split, and "b" is dropped as a repeat of B, whose
    // first spelling stays. With no values the text is split instead.
    EXPECT_EQ(artistsFrom({u"A; B"_qs, u"b"_qs}, u"ignored"_qs), (QStringList{u"A"_qs, u"B"_qs}));
    EXPECT_EQ(artistsFrom({}, u"A feat. B"_qs), (QStringList{u"A"_qs, u"B"_qs}));
}

}  // namespace
}  // namespace lumora::scan
