/*
 * Checks thousands separators, a comma in English and a point in Vietnamese, first on bare numbers
 * and then inside counted texts, where the count also picks the singular or plural form.
 */
#include "l10n/number_format.h"
#include "test_strings.h"

#include <gtest/gtest.h>

#include <climits>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

TEST(GroupedNumber, GroupsThousandsAsEachLanguageWritesThem) {
    struct Case {
        long long n;
        const char* english;
        const char* vietnamese;
    };
    // 999 and 1000 sit on either side of the first separator, and the minus sign takes no part in
    // the grouping. LLONG_MIN has no positive counterpart in long long, so formatting it by
    // negating first would overflow.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {1234, "1,234", "1.234"},
        {123456, "123,456", "123.456"},
        {1234567, "1,234,567", "1.234.567"},
        {-1234, "-1,234", "-1.234"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(groupedNumber(c.n, Language::english), qs(c.english)) << c.n;
        EXPECT_EQ(groupedNumber(c.n, Language::vietnamese), qs(c.vietnamese)) << c.n;
    }
}

TEST(CountText, TakesTheFormByCountAndGroupsTheNumber) {
    struct Case {
        long long n;
        const char* english;
        const char* vietnamese;
    };
    const Case cases[] = {
        {0, "0 plays", "0 lượt"},
        {1, "1 play", "1 lượt"},
        {2, "2 plays", "2 lượt"},
        {1234, "1,234 plays", "1.234 lượt"},
    };
    const AppLocalizations english(Language::english);
    const AppLocalizations vietnamese(Language::vietnamese);
    // 1234 takes the plural by its value and is written grouped, 1,234 plays; count on
    // AppLocalizations writes its digits without separators.
    for (const Case& c : cases) {
        EXPECT_EQ(countText(english, "stats.plays", c.n), qs(c.english)) << c.n;
        EXPECT_EQ(countText(vietnamese, "stats.plays", c.n), qs(c.vietnamese)) << c.n;
    }
    EXPECT_EQ(countText(english, "no.such.count", 3), qs("no.such.count"));
}

}  // namespace
}  // namespace lumora::l10n
