/*
 * Checks how instants are grouped into day, month and year buckets in the local time zone, and how
 * the statistics values compare and print. The zone tests set the process zone first and only then
 * build local instants, because the same date and hour mean another moment in another zone. Bucket
 * starts are then compared with local calendar dates instead of fixed lengths of time, which
 * daylight saving would upset. The fixture puts the former zone back after each test, as the
 * environment is shared by the whole process.
 */
#include "domain/statistics.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace lumora {
namespace {

// Runs each test in a fixed zone and puts the process zone back afterwards.
class InZone : public ::testing::Test {
protected:
    // May be called more than once in a test. Only the first call saves the old zone, so a later
    // switch can't overwrite it with a zone the test set itself. The value is copied into a string
    // because the pointer from getenv may not survive setenv.
    void useZone(const char* zone) {
        if (!saved_) {
            const char* old = std::getenv("TZ");
            saved_ =
                old ? std::optional<std::string>(old) : std::optional<std::string>(std::string());
            // An unset TZ and an empty one both save an empty string, and this flag tells them
            // apart when the zone is put back.
            hadZone_ = old != nullptr;
        }
        setenv("TZ", zone, 1);
        // The C library takes up the changed variable here, so the call has to follow setenv.
        tzset();
    }
    void TearDown() override {
        if (!saved_)
            return;
        if (hadZone_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Reads the date and time in the zone set at the moment of the call, so useZone must come
    // first.
    static Instant local(int y, int m, int d, int h = 0, int min = 0) {
        return Instant::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime));
    }
    static Instant utc(int y, int m, int d, int h = 0, int min = 0) {
        return Instant::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC));
    }
    // Counts elapsed time and not clock hours. The division drops any part of an hour.
    static qint64 hoursBetween(const Instant& a, const Instant& b) {
        return (b.msecs() - a.msecs()) / 3'600'000;
    }

private:
    std::optional<std::string> saved_;
    bool hadZone_ = false;
};

TEST_F(InZone, DaysAcrossDaylightSavingChangesAreLocalMidnights) {
    useZone("Europe/Berlin");
    // Week of the spring change (31 March 2024) and of the autumn change (27 October).
    // Weeks ending on the spring change (31 March 2024, 23 hours) and on the autumn
    // change (27 October, 25 hours).
    const struct {
        Instant start;
        qint64 lastDayHours;
    } weeks[] = {{local(2024, 3, 25), 23}, {local(2024, 10, 21), 25}};
    // Adding 7 days to the local date and time gives midnight again: 25 March leads to 1 April
    // although only 167 hours pass. The end is not itself a bucket start, hence 7 starts.
    for (const auto& w : weeks) {
        const Instant end = Instant::fromDateTime(w.start.dateTime().addDays(7));
        const QList<Instant> starts = bucketStarts({w.start, end}, StatsBucket::day);
        ASSERT_EQ(starts.size(), 7);
        for (const Instant& s : starts) {
            EXPECT_EQ(s.dateTime().time(), QTime(0, 0));
            EXPECT_FALSE(s.isUtc());
        }
        // These are the six steps between the seven starts. The clock change falls in the last
        // day, which is measured on its own below.
        for (qsizetype i = 0; i + 1 < starts.size(); ++i)
            EXPECT_EQ(hoursBetween(starts[i], starts[i + 1]), 24) << i;
        EXPECT_EQ(hoursBetween(starts[6], bucketNext(starts[6], StatsBucket::day)), w.lastDayHours);
        EXPECT_EQ(bucketNext(starts[6], StatsBucket::day), end);
    }
}

TEST_F(InZone, UtcInstantsFallIntoTheirLocalDay) {
    useZone("Europe/Berlin");
    // 23:30 UTC on the 10th is 01:30 on the 11th in Berlin.
    EXPECT_EQ(bucketFloor(utc(2024, 6, 10, 23, 30), StatsBucket::day), local(2024, 6, 11));
    // In Berlin this is already 00:30 on 1 January 2025, so the month and the year move on along
    // with the day.
    EXPECT_EQ(bucketFloor(utc(2024, 12, 31, 23, 30), StatsBucket::month), local(2025, 1, 1));
    EXPECT_EQ(bucketFloor(utc(2024, 12, 31, 23, 30), StatsBucket::year), local(2025, 1, 1));

    useZone("America/New_York");
    // 02:00 UTC on 1 March is still 29 February in New York.
    EXPECT_EQ(bucketFloor(utc(2024, 3, 1, 2, 0), StatsBucket::day), local(2024, 2, 29));
    EXPECT_EQ(bucketFloor(utc(2024, 3, 1, 2, 0), StatsBucket::month), local(2024, 2, 1));
}

TEST_F(InZone, MidnightInsideAGapStartsTheDayAtItsFirstMoment) {
    // Brazil moved its clocks from 00:00 to 01:00 on 4 November 2018.
    useZone("America/Sao_Paulo");
    // Noon is floored to 01:00, the first time that exists on that date. Stepping on from the day
    // before must reach the same instant, or the two days would overlap or leave a hole.
    const Instant floor = bucketFloor(local(2018, 11, 4, 12), StatsBucket::day);
    ASSERT_TRUE(floor.isValid());
    EXPECT_EQ(floor.dateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(floor.dateTime().time(), QTime(1, 0));
    EXPECT_EQ(bucketNext(local(2018, 11, 3), StatsBucket::day), floor);
}

TEST_F(InZone, CalendarStepsOverflowLikeDates) {
    useZone("Europe/Berlin");
    EXPECT_EQ(bucketNext(local(2024, 12, 1), StatsBucket::month), local(2025, 1, 1));
    EXPECT_EQ(bucketNext(local(2024, 1, 31), StatsBucket::day), local(2024, 2, 1));
    // The step goes to the start of the next bucket and not one full year ahead, so 1 July 2024
    // leads to 1 January 2025.
    EXPECT_EQ(bucketNext(local(2024, 7, 1), StatsBucket::year), local(2025, 1, 1));

    const auto months = bucketStarts({local(2024, 1, 1), local(2025, 1, 1)}, StatsBucket::month);
    ASSERT_EQ(months.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(months[i], local(2024, i + 1, 1));

    // March 2024 has 743 hours in this zone, one short of 31 full days, yet it must give 31
    // starts.
    EXPECT_EQ(bucketStarts({local(2024, 3, 1), local(2024, 4, 1)}, StatsBucket::day).size(), 31);
    EXPECT_EQ(bucketStarts({local(2024, 2, 1), local(2024, 3, 1)}, StatsBucket::day).size(), 29);
}

TEST_F(InZone, FirstBucketMayStartBeforeTheRange) {
    useZone("Europe/Berlin");
    // The range opens at noon on the 10th, but its first bucket starts at that day's midnight. The
    // end, midnight on the 12th, opens no bucket.
    const auto starts =
        bucketStarts({local(2024, 5, 10, 12), local(2024, 5, 12)}, StatsBucket::day);
    EXPECT_EQ(starts, (QList<Instant>{local(2024, 5, 10), local(2024, 5, 11)}));
    // The end lies before the start here, yet it equals the floor of the start. The result must
    // still be empty, as it is for a default range.
    EXPECT_TRUE(
        bucketStarts({local(2024, 5, 10, 12), local(2024, 5, 10)}, StatsBucket::day).isEmpty());
    EXPECT_TRUE(bucketStarts({}, StatsBucket::day).isEmpty());
}

TEST(StatsValues, TextForms) {
    ListeningTotals totals{std::chrono::milliseconds(90'000), 3, 2, 2, 1, true};
    EXPECT_EQ(toString(totals), QStringLiteral("ListeningTotals(90000ms, plays: 3, tracks: 2, "
                                               "artists: 2, albums: 1, untimed: true)"));
    const StatsRange range{Instant::fromUtcMsecs(0), Instant::fromUtcMsecs(1000)};
    EXPECT_TRUE(toString(range).startsWith(QStringLiteral("StatsRange(1970-01-01T00:00:00.000Z")));
    // Both starts count 0 milliseconds, but one is local and one UTC, and that alone makes the
    // ranges unequal.
    EXPECT_FALSE(range == (StatsRange{Instant::fromLocalMsecs(0), Instant::fromUtcMsecs(1000)}));
}

}  // namespace
}  // namespace lumora
