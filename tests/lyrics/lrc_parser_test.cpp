/*
 * Table-driven checks of how lyrics text becomes a list of lines. The parameter suite sends whole
 * texts through parseLyrics and compares lines, times, offset and translation flag, while the two
 * tests at the end look at parseLrcLine, which handles one line and still exposes its stamps and
 * word times. One valid time stamp makes the whole text synced; without one it is read as plain
 * text whose lines have no times.
 */
#include "data/lyrics/lrc_parser.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumora {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LyricLine. Inside the unnamed namespace below it would not be found, and failed comparisons
// would print without toString.
void PrintTo(const LyricLine& line, std::ostream* os) {
    *os << toString(line).toStdString();
}

namespace {

using std::chrono::milliseconds;

// Takes 64 bits because long stamps overflow an int: 123456 minutes times 60000 is 7407360000 ms.
LyricLine at(qint64 ms, const QString& text, std::optional<QString> translation = {}) {
    return LyricLine{milliseconds(ms), text, std::move(translation)};
}
LyricLine plain(const QString& text) {
    return LyricLine{std::nullopt, text, std::nullopt};
}

struct LrcCase {
    // Becomes the suffix of the test name, so GoogleTest accepts just letters, digits and
    // underscores, and it must be unique in the suite.
    const char* name;
    QString text;
    QList<LyricLine> lines;
    // False when no line has a valid stamp. An offset tag is then still removed from the text but
    // reported as 0, as "[offset:5]" after plain text shows.
    bool synced = true;
    // The offset is reported apart and does not move the lines: "[offset:+500]" with "[00:01]"
    // gives 500 and a line still at 1000. The last usable tag wins, so 99999999999 leaves an
    // earlier 200 in force.
    int offsetMs = 0;
    // Lines with the same stamp are folded into one. The first non-empty text becomes the line,
    // the next non-empty one its translation, and a third is dropped, so Hello, Xin chào, Third at
    // 10000 ms end as Hello translated by Xin chào.
    bool hasTranslation = false;
};

class LrcParsing : public ::testing::TestWithParam<LrcCase> {};

TEST_P(LrcParsing, GivesTheLines) {
    const LrcCase& c = GetParam();
    const Lyrics lyrics = parseLyrics(c.text, LyricsSource::sidecarLrc, QStringLiteral("/m/a.lrc"));
    EXPECT_EQ(lyrics.lines, c.lines);
    EXPECT_EQ(lyrics.synced, c.synced);
    EXPECT_EQ(lyrics.tagOffsetMs, c.offsetMs);
    EXPECT_EQ(lyrics.hasTranslation, c.hasTranslation);
    EXPECT_EQ(lyrics.source, LyricsSource::sidecarLrc);
    EXPECT_EQ(lyrics.path, QStringLiteral("/m/a.lrc"));
}

// Fraction digits count by place: .5 is 500 ms, .05 is 50 ms and .005 is 5 ms. A colon may stand
// before the fraction, so [1:2:3] is 60000 + 2000 + 300 = 62300 ms. Six minute digits are accepted
// and seven are not; three digits of seconds or four of fraction also spoil a stamp, and the line
// then stays as text, brackets included.
INSTANTIATE_TEST_SUITE_P(
    Cases, LrcParsing,
    ::testing::Values(
        LrcCase{"repeated_stamps",
                "[00:12.00][00:45.50]Chorus",
                {at(12000, "Chorus"), at(45500, "Chorus")}},
        LrcCase{"millisecond_forms",
                "[01:02.5]a\n[01:02.05]b\n[01:02.005]c\n[01:02]d\n[1:2:3]e",
                {at(62000, "d"), at(62005, "c"), at(62050, "b"), at(62300, "e"), at(62500, "a")}},
        LrcCase{"long_minutes_and_seconds",
                "[123456:99.999]x\n[0:0]y",
                {at(0, "y"), at(123456LL * 60000 + 99999, "x")}},
        LrcCase{"sorted_by_time_then_file_order",
                "[00:20]b\r\n[00:10]a\r[00:30]c",
                {at(10000, "a"), at(20000, "b"), at(30000, "c")}},
        LrcCase{"translation_and_third_dropped",
                "[00:10.00]Hello\n[00:05.00]Before\n[00:10.00]Xin ch\u00E0o\n[00:10.00]Third",
                {at(5000, "Before"), at(10000, "Hello", QStringLiteral("Xin ch\u00E0o"))},
                true,
                0,
                true},
        LrcCase{"empty_first_takes_later_text", "[00:10.00]\n[00:10.00]Text", {at(10000, "Text")}},
        LrcCase{"empty_later_texts_skipped",
                "[00:10]A\n[00:10]\n[00:10]B",
                {at(10000, "A", QStringLiteral("B"))},
                true,
                0,
                true},
        LrcCase{"offset_plus", "[offset:+500]\n[00:01]a", {at(1000, "a")}, true, 500},
        LrcCase{"offset_spaced_minus", "[offset: - 250]\n[00:01]a", {at(1000, "a")}, true, -250},
        LrcCase{"later_offset_wins",
                "[offset:100]\n[00:01]a\n[OFFSET : 300]",
                {at(1000, "a")},
                true,
                300},
        LrcCase{"offset_too_large_ignored",
                "[offset:200]\n[offset:99999999999]\n[00:01]a",
                {at(1000, "a")},
                true,
                200},
        LrcCase{"meta_and_unknown_tags_consumed",
                "[ar:Someone]\n[ti:Song]\n[#:comment]\n[custom_key: v]\n[00:01.00]a",
                {at(1000, "a")}},
        LrcCase{"section_label_skipped_when_synced", "[Verse 1]\n[00:01]a", {at(1000, "a")}},
        LrcCase{"word_times_removed",
                "[00:05.00] <00:05.00>Hel<00:05.40>lo world",
                {at(5000, "Hello world")}},
        LrcCase{"broken_word_time_kept", "[00:05]a<1:2.3456>b<x>", {at(5000, "a<1:2.3456>b<x>")}},
        LrcCase{"tag_after_text_is_text", "[00:01]  a [00:02] b", {at(1000, "a [00:02] b")}},
        LrcCase{"bracket_text_after_stamp", "[00:01][not a tag]x", {at(1000, "[not a tag]x")}},
        LrcCase{"bom_ignored", "\uFEFF[00:01]a", {at(1000, "a")}},
        LrcCase{"padded_stamp", "  [ 00:01.5 ]a", {at(1500, "a")}},
        LrcCase{"plain_drops_tags_and_edges",
                "[ti:Song]\n\nFirst\n\nSecond\n\n",
                {plain("First"), plain(""), plain("Second")},
                false},
        LrcCase{"plain_keeps_section_labels",
                "[Verse 1]\n  La la  \n[offset:5]",
                {plain("[Verse 1]"), plain("La la")},
                false},
        LrcCase{"tags_only_is_plain_and_empty", "[ar:A]\n[offset:+10]\n", {}, false},
        LrcCase{"bad_stamps_are_plain",
                "[1234567:00]a\n[00:123]b\n[00:01.1234]c",
                {plain("[1234567:00]a"), plain("[00:123]b"), plain("[00:01.1234]c")},
                false},
        LrcCase{"empty", "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LrcLine, KeepsWordTimesWhileReadingButNotInTheLine) {
    const auto line = parseLrcLine(u"[00:05.00] <00:05.00>Hel<00:05.40>lo world");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, QStringLiteral("Hello world"));
    // A word time covers the text up to the next one, so "Hel" starts at 5000 and "lo world" at
    // 5400. The blank before the first word time is gone.
    EXPECT_EQ(line->words,
              (QList<LyricWord>{{milliseconds(5000), "Hel"}, {milliseconds(5400), "lo world"}}));
}

TEST(LrcLine, DropsDuplicateStampsAndRefusesNonLrcLines) {
    const auto line = parseLrcLine(u"[00:10][00:10][00:20]x");
    ASSERT_TRUE(line);
    // The repeated 10000 is kept once; otherwise the same text would seem to be its own
    // translation when equal stamps are folded.
    EXPECT_EQ(line->stamps, (QList<milliseconds>{milliseconds(10000), milliseconds(20000)}));
    EXPECT_FALSE(parseLrcLine(u"just text"));
    // A label without a colon is neither a stamp nor a tag, so the line is refused here and it is
    // left to parseLyrics to keep or skip it.
    EXPECT_FALSE(parseLrcLine(u"[Verse 1] text"));
    EXPECT_FALSE(parseLrcLine(u"[unclosed"));
    EXPECT_FALSE(parseLrcLine(u"[a_tag_name_that_is_too_long:x]"));
}

}  // namespace
}  // namespace lumora
