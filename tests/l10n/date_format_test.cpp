/*
 * Checks how an instant is written as a local date or time in English and Vietnamese, at two fixed
 * instants in the Europe/Berlin zone. Each row goes either through a pattern, whose field order is
 * kept as given, or through a skeleton, which names the fields and leaves their order to the
 * language. The zone must be in the environment before the tests start, so the suite depends on
 * its runner for it.
 */
#include "l10n/date_format.h"
#include "test_strings.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

// 2025-03-09 23:30 UTC: already 10 March, 00:30 in Berlin (CET).
constexpr qint64 kBerlinJustAfterMidnight = 1741563000000;
// 2025-07-01 12:05 UTC: 14:05 in Berlin (CEST).
constexpr qint64 kBerlinSummerAfternoon = 1751371500000;

struct DateCase {
    qint64 epochMs;
    const char* format;
    bool skeleton;
    const char* english;
    const char* vietnamese;
};

class DateFormatTest : public ::testing::TestWithParam<DateCase> {
protected:
    // A fatal failure here keeps the test body from running, so a wrong zone shows up as this
    // message and not as wrong dates.
    void SetUp() override {
        // CTest sets it for this suite; ICU reads it once, so it cannot be set here.
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin")) << "run through CTest";
    }
};

TEST_P(DateFormatTest, WritesTheLocalDateInBothLanguages) {
    const DateCase& c = GetParam();
    const auto render = [&](Language language) {
        return c.skeleton ? formatDateSkeleton(c.epochMs, qs(c.format), language)
                          : formatDatePattern(c.epochMs, qs(c.format), language);
    };
    EXPECT_EQ(render(Language::english), qs(c.english)) << c.format;
    EXPECT_EQ(render(Language::vietnamese), qs(c.vietnamese)) << c.format;
}

// The same day shows the difference: the pattern MMM d, y gives thg 3 10, 2025 in Vietnamese,
// while the skeleton yMMMd gives 10 thg 3, 2025.
INSTANTIATE_TEST_SUITE_P(
    PatternsAndSkeletons, DateFormatTest,
    ::testing::Values(
        DateCase{kBerlinJustAfterMidnight, "MMM d, y", false, "Mar 10, 2025", "thg 3 10, 2025"},
        DateCase{kBerlinJustAfterMidnight, "MMMM y", false, "March 2025", "tháng 3 2025"},
        DateCase{kBerlinJustAfterMidnight, "d/M/y", false, "10/3/2025", "10/3/2025"},
        DateCase{kBerlinJustAfterMidnight, "M/y", false, "3/2025", "3/2025"},
        DateCase{kBerlinJustAfterMidnight, "d/M", false, "10/3", "10/3"},
        DateCase{kBerlinJustAfterMidnight, "MMMM", false, "March", "tháng 3"},
        DateCase{kBerlinJustAfterMidnight, "yMMMd", true, "Mar 10, 2025", "10 thg 3, 2025"},
        DateCase{kBerlinJustAfterMidnight, "Hm", true, "00:30", "0:30"},
        DateCase{kBerlinJustAfterMidnight, "Md", true, "3/10", "10/3"},
        DateCase{kBerlinSummerAfternoon, "Hm", true, "14:05", "14:05"},
        DateCase{kBerlinSummerAfternoon, "MMMM", false, "July", "tháng 7"}));

}  // namespace
}  // namespace lumora::l10n
