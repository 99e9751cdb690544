/*
 * Tests the calculations and texts behind the statistics page, with the current moment passed in
 * so that results do not depend on the day of the run. A kind, an offset and a moment give a
 * calendar range; the range gives the period's texts, and buckets of listened time give the
 * timeline with its axis, tips and average. Most cases are tables checked in English and
 * Vietnamese. Dates are local and the fixture insists on the Berlin time zone, because some
 * expected lengths depend on its clock change.
 */
#include "features/stats/stats_format.h"
#include "features/stats/stats_period.h"
#include "test_strings.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <array>

namespace lumora::stats {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using l10n::AppLocalizations;
using l10n::Language;

const AppLocalizations kEnglish(Language::english);
const AppLocalizations kVietnamese(Language::vietnamese);

// Noon by default, well away from midnight, so a case lands on a day's edge only when it asks for
// hour 0.
QDateTime localAt(int y, int m, int d, int h = 12) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::LocalTime);
}

// The conversion to local time has to come before taking the date: midnight of 10 March in Berlin
// is still 23:00 on 9 March in UTC.
QDate dayOf(const Instant& t) {
    return t.dateTime().toLocalTime().date();
}

class StatsLogic : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a wrong zone is reported once
    // instead of as a series of odd date mismatches.
    void SetUp() override {
        // The week across the March change needs a zone that has one; CTest sets it.
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin")) << "run through CTest";
    }
};

TEST_F(StatsLogic, RangesAreCalendarSteps) {
    struct Case {
        StatsRangeKind kind;
        int offset;
        QDateTime now;
        QDate start;
        QDate end;
        // The length from start to end in real hours; -1 leaves it unchecked.
        qint64 hours;
    };
    // Ends are exclusive. At midnight on Monday 3 March the new week has begun, so offset -1 gives
    // the week from 24 February. Three months back from February 2025 crosses the new year to
    // November 2024, 30 × 24 = 720 hours. The year 2024 is a leap year, 366 × 24 = 8784. The whole
    // history ignores the offset and ends at the coming new year.
    const Case cases[] = {
        // A Sunday: the Monday six days earlier to the next Monday.
        {StatsRangeKind::week, 0, localAt(2025, 3, 9), {2025, 3, 3}, {2025, 3, 10}, 168},
        {StatsRangeKind::week, -1, localAt(2025, 3, 3, 0), {2025, 2, 24}, {2025, 3, 3}, 168},
        // Across the change to summer time: seven days of 167 hours.
        {StatsRangeKind::week, 0, localAt(2025, 3, 27), {2025, 3, 24}, {2025, 3, 31}, 167},
        {StatsRangeKind::month, -3, localAt(2025, 2, 14), {2024, 11, 1}, {2024, 12, 1}, 720},
        {StatsRangeKind::month, 0, localAt(2025, 12, 31), {2025, 12, 1}, {2026, 1, 1}, 744},
        {StatsRangeKind::year, -1, localAt(2025, 6, 1), {2024, 1, 1}, {2025, 1, 1}, 8784},
        {StatsRangeKind::all, -7, localAt(2025, 6, 1), {2000, 1, 1}, {2026, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        const StatsRange range = statsRangeFor(c.kind, c.offset, c.now);
        EXPECT_EQ(dayOf(range.start), c.start) << c.now.toString().toStdString();
        EXPECT_EQ(dayOf(range.end), c.end) << c.now.toString().toStdString();
        // Both ends must be local midnights, also in the week that is an hour short; adding seven
        // times 24 hours to its start would end at 01:00.
        EXPECT_EQ(range.start.dateTime().toLocalTime().time(), QTime(0, 0));
        EXPECT_EQ(range.end.dateTime().toLocalTime().time(), QTime(0, 0));
        if (c.hours > 0) {
            EXPECT_EQ((range.end.msecs() - range.start.msecs()) / 3600000, c.hours);
        }
    }
    EXPECT_EQ(statsAllFrom(), statsRangeFor(StatsRangeKind::all, 0, localAt(2025, 1, 1)).start);
}

TEST_F(StatsLogic, PeriodTextsInBothLanguages) {
    struct Case {
        StatsRangeKind kind;
        QDateTime now;
        const char* label[2];
        const char* inlined[2];
        const char* previous[2];  // null: none
    };
    // A label names the last day inside the range, so the week ending at 10 March reads up to Mar
    // 9. Parts shared by both dates are written once: Vietnamese drops the first month within one
    // month, and both languages give two years only across a new year. A year's predecessor is
    // named by its number, and the whole history has none.
    const Case cases[] = {
        {StatsRangeKind::week, localAt(2025, 3, 5),
         {"Mar 3 – Mar 9, 2025", "3 – 9/3/2025"},
         {"the week of Mar 3 – Mar 9, 2025", "tuần 3 – 9/3/2025"},
         {"last week", "tuần trước"}},
        {StatsRangeKind::week, localAt(2025, 4, 2),
         {"Mar 31 – Apr 6, 2025", "31/3 – 6/4/2025"},
         {"the week of Mar 31 – Apr 6, 2025", "tuần 31/3 – 6/4/2025"},
         {"last week", "tuần trước"}},
        {StatsRangeKind::week, localAt(2026, 1, 1),
         {"Dec 29, 2025 – Jan 4, 2026", "29/12/2025 – 4/1/2026"},
         {"the week of Dec 29, 2025 – Jan 4, 2026", "tuần 29/12/2025 – 4/1/2026"},
         {"last week", "tuần trước"}},
        {StatsRangeKind::month, localAt(2025, 3, 5),
         {"March 2025", "Tháng 3/2025"},
         {"March 2025", "tháng 3/2025"},
         {"last month", "tháng trước"}},
        {StatsRangeKind::year, localAt(2024, 3, 5),
         {"2024", "2024"},
         {"2024", "năm 2024"},
         {"2023", "năm 2023"}},
        {StatsRangeKind::all, localAt(2025, 3, 5), {"All", "Tất cả"}, {"All", "Tất cả"}, {nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        const StatsRange range = statsRangeFor(c.kind, 0, c.now);
        const AppLocalizations* languages[] = {&kEnglish, &kVietnamese};
        // The index picks the language and its column in the table together: 0 is English, 1
        // Vietnamese.
        for (int i = 0; i < 2; ++i) {
            const AppLocalizations& l = *languages[i];
            EXPECT_EQ(periodLabel(l, c.kind, range), qs(c.label[i]));
            EXPECT_EQ(periodInline(l, c.kind, range), qs(c.inlined[i]));
            const std::optional<QString> previous = previousPeriodName(l, c.kind, range);
            if (c.previous[i] == nullptr)
                EXPECT_FALSE(previous.has_value());
            else
                EXPECT_EQ(previous.value_or(QString()), qs(c.previous[i]));
        }
    }
    // Empty text has no first letter to raise and must come back empty.
    EXPECT_EQ(capitalizeFirst(QString()), QString());
    EXPECT_EQ(capitalizeFirst(qs("tháng 3")), qs("Tháng 3"));
}

TEST_F(StatsLogic, ListenedTimesAndPlays) {
    struct Case {
        Duration listened;
        const char* english;
        const char* vietnamese;
    };
    // Times round to the nearest minute with halves going up, so 89 s is 1 and 90 s is 2, but
    // anything above zero shows at least 1. Rounding comes before the split into hours: 3599 s
    // becomes 60 minutes and so 1 h, and 3930 s is 65.5 minutes, rounded to 66, or 1 h 06 min.
    // Minutes of zero are left out beside hours.
    const Case cases[] = {
        {0s, "0 min", "0 phút"},
        {1us, "1 min", "1 phút"},
        {29s, "1 min", "1 phút"},
        {89s, "1 min", "1 phút"},
        {90s, "2 min", "2 phút"},
        {45min, "45 min", "45 phút"},
        {3599s, "1 h", "1 giờ"},
        {3930s, "1 h 06 min", "1 giờ 06 phút"},
        {12h + 30min, "12 h 30 min", "12 giờ 30 phút"},
        {1234h, "1,234 h", "1.234 giờ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatListened(kEnglish, c.listened), qs(c.english)) << c.listened.count();
        EXPECT_EQ(formatListened(kVietnamese, c.listened), qs(c.vietnamese)) << c.listened.count();
    }
    EXPECT_EQ(durationParts(3930s), (DurationParts{1, 6}));

    struct PlaysCase {
        Duration listened;
        long long plays;
        const char* english;
        const char* vietnamese;
    };
    // Without listened time only the plays are shown, so untimed plays do not read as 0 min.
    // English has a singular for one play.
    const PlaysCase plays[] = {
        {0s, 0, "0 plays", "0 lượt"},
        {0s, 1, "1 play", "1 lượt"},
        {0s, 1234, "1,234 plays", "1.234 lượt"},
        {3h + 10min, 42, "3 h 10 min · 42 plays", "3 giờ 10 phút · 42 lượt"},
    };
    for (const PlaysCase& c : plays) {
        EXPECT_EQ(formatListenedAndPlays(kEnglish, c.listened, c.plays), qs(c.english));
        EXPECT_EQ(formatListenedAndPlays(kVietnamese, c.listened, c.plays), qs(c.vietnamese));
    }
}

TEST_F(StatsLogic, ChangeAgainstThePreviousPeriod) {
    struct Case {
        Duration current;
        Duration previous;
        std::optional<int> percent;
    };
    // The change is relative to the previous period: 67200 against 60000 is 1.12 times, so 12. One
    // 0.6 s short of an hour is about -0.02 percent and rounds to 0. Without a previous time there
    // is no percentage at all, which differs from a change of 0.
    const Case cases[] = {
        {60min, 0s, std::nullopt},
        {90min, 60min, 50},
        {59min + 59400ms, 60min, 0},
        {36min, 60min, -40},
        {67200s, 60000s, 12},
        // Half a millisecond is no whole millisecond to divide by.
        {10min, 500us, std::nullopt},
        {0s, 1ms, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deltaPercent(c.current, c.previous), c.percent) << c.current.count();
}

TEST_F(StatsLogic, PeakHourTakesTheEarlierOfATie) {
    std::array<Duration, 24> hours{};
    // A day without listening has no peak, rather than hour 0.
    EXPECT_EQ(peakHour(hours), std::nullopt);
    hours[8] = 20min;
    hours[21] = 20min;
    hours[3] = 5min;
    // Hours 8 and 21 tie at 20 minutes and the earlier wins; a later hour takes over only once it
    // is strictly larger.
    EXPECT_EQ(peakHour(hours), 8);
    hours[23] = 21min;
    EXPECT_EQ(peakHour(hours), 23);
}

// One bucket for each day with the same listened time and one play. Each start is taken from its
// calendar day, so it stays at local midnight across a clock change.
QList<TimelineBucket> dayBuckets(QDate first, int days, std::chrono::milliseconds each) {
    QList<TimelineBucket> buckets;
    for (int i = 0; i < days; ++i)
        buckets.append({Instant::fromDateTime(first.addDays(i).startOfDay(Qt::LocalTime)), each, 1});
    return buckets;
}

TEST_F(StatsLogic, TimelineOfAWeek) {
    // Starts as a week of zero listened time; the days set below total 91.5 minutes up to
    // Wednesday.
    QList<TimelineBucket> week = dayBuckets(QDate(2025, 3, 3), 7, 0s);
    week[0].listened = 30min;
    week[1].listened = 60min;
    week[2].listened = 90s;
    week[5].listened = 10h;  // still to come on the Wednesday
    // The current week on its Wednesday: three begun days, today the current one.
    const StatsTimelineView current =
        buildTimelineView(kEnglish, StatsRangeKind::week, week, localAt(2025, 3, 5, 10));
    EXPECT_EQ(current.currentIndex, 2);
    // 91.5 minutes over three begun days is 30.5. Dividing by seven, or counting Saturday's 10 h,
    // would give another average.
    EXPECT_EQ(current.average, Duration(30min + 60min + 90s) / 3);
    EXPECT_EQ(current.axisLabels, (QStringList{qs("Mon"), qs("Tue"), qs("Wed"), qs("Thu"),
                                               qs("Fri"), qs("Sat"), qs("Sun")}));
    // Minutes keep their fraction for the bars, while the texts round.
    EXPECT_EQ(current.minutes[2], 1.5);
    EXPECT_EQ(current.tooltips[0], qs("Mon · 30 min"));
    EXPECT_EQ(current.title, qs("Hours listened per day"));
    // The label carries a marker where the duration goes; splitting there lets the text on either
    // side be checked without it.
    const MarkedText average = splitAtMarker(current.averageLabel);
    EXPECT_EQ(average.before, qs("Avg "));
    EXPECT_EQ(average.after, qs("/day"));

    // A past week: no current day, every day averaged.
    const StatsTimelineView past =
        buildTimelineView(kVietnamese, StatsRangeKind::week, week, localAt(2025, 3, 20));
    // The given moment lies after the week, so no bucket is current and all seven count,
    // Saturday's 10 h included: 691.5 minutes over 7.
    EXPECT_EQ(past.currentIndex, -1);
    EXPECT_EQ(past.average, Duration(30min + 60min + 90s + 10h) / 7);
    EXPECT_EQ(past.axisLabels.first(), qs("T2"));
    EXPECT_EQ(past.axisLabels.last(), qs("CN"));
    EXPECT_EQ(past.tooltips[5], qs("T7 · 10 giờ"));
    EXPECT_EQ(splitAtMarker(past.averageLabel).before, qs("TB "));
}

TEST_F(StatsLogic, TimelineOfTheWholeHistoryAndOfAMonth) {
    QList<TimelineBucket> years;
    // Twenty-six buckets, of which the nineteen before 2019 are empty and should be cut from the
    // front.
    for (int y = 2000; y <= 2025; ++y) {
        const bool listened = y >= 2019;
        years.append({Instant::fromDateTime(QDate(y, 1, 1).startOfDay(Qt::LocalTime)),
                      listened ? std::chrono::milliseconds(2h) : std::chrono::milliseconds(0),
                      listened ? 3 : 0});
    }
    // Index 20 is 2020, counted from 2000. Only leading empty years go, so this gap must survive
    // and seven buckets remain.
    years[20].listened = 0s;  // 2020 without a play stays once listening began
    years[20].plays = 0;
    const StatsTimelineView all =
        buildTimelineView(kEnglish, StatsRangeKind::all, years, localAt(2025, 6, 1));
    ASSERT_EQ(all.minutes.size(), 7);
    // Every second year is labelled, the others have an empty label, so labels and bars still
    // match by index.
    EXPECT_EQ(all.axisLabels, (QStringList{qs("2019"), QString(), qs("2021"), QString(),
                                           qs("2023"), QString(), qs("2025")}));
    EXPECT_EQ(all.currentIndex, 6);
    EXPECT_EQ(all.tooltips[6], qs("2025 · 2 h"));
    EXPECT_EQ(all.title, qs("Hours listened per year"));

    // Nothing at all keeps the last bucket.
    QList<TimelineBucket> empty = years;
    for (TimelineBucket& b : empty) {
        b.listened = 0s;
        b.plays = 0;
    }
    // Cutting all the empty years would leave no bar to draw, so one remains; a list with no
    // buckets to begin with stays empty.
    EXPECT_EQ(buildTimelineView(kEnglish, StatsRangeKind::all, empty, localAt(2025, 6, 1))
                  .minutes.size(),
              1);
    EXPECT_TRUE(
        buildTimelineView(kEnglish, StatsRangeKind::all, {}, localAt(2025, 6, 1)).minutes.isEmpty());

    const StatsTimelineView month = buildTimelineView(
        kVietnamese, StatsRangeKind::month, dayBuckets(QDate(2025, 1, 1), 31, 1h), localAt(2025, 2, 3));
    QStringList labelled;
    for (const QString& label : month.axisLabels) {
        // A day without a label holds a null string, which tells it apart from a label that was
        // set.
        if (!label.isNull())
            labelled.append(label);
    }
    // The first day and the multiples of five; the 31st gets none, right beside the 30th.
    EXPECT_EQ(labelled, (QStringList{qs("1"), qs("5"), qs("10"), qs("15"), qs("20"), qs("25"),
                                     qs("30")}));
    // Index 30 is the 31st, so a day missing from the axis still has its full date in the tip.
    EXPECT_EQ(month.tooltips[30], qs("31/1 · 1 giờ"));
    EXPECT_EQ(buildTimelineView(kEnglish, StatsRangeKind::month, dayBuckets(QDate(2025, 1, 1), 31, 1h),
                                localAt(2025, 2, 3))
                  .tooltips[0],
              qs("Jan 1 · 1 h"));
}

}  // namespace
}  // namespace lumora::stats
