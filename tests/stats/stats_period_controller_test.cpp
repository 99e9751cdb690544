/*
 * Checks how the chosen statistics period, a kind with an offset, moves and what of it is stored.
 * Each test makes its own container, whose controller takes its kind from the preference when it
 * is first fetched. The stored text names the kind and no offset, so a new controller starts at
 * the current period.
 */
#include "app_fixture.h"
#include "core/settings/preference_store.h"
#include "features/stats/stats_entries.h"
#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora::stats {
namespace {

using lumora::test::qs;

const QString kRangeKey = QStringLiteral("settings.layout.statsRange");

// A failed read and a missing key both come back as nullopt.
std::optional<QString> storedRange(test::AppServices& app) {
    const Result<std::optional<QString>> stored = app.prefs().readString(kRangeKey);
    return stored ? *stored : std::nullopt;
}

TEST(StatsPeriodController, MovesThroughPeriodsAndRemembersTheKind) {
    test::AppServices app;
    StatsPeriodController& periods = app.services().get<StatsPeriodController>();
    EXPECT_EQ(periods.value(), (StatsPeriod{StatsRangeKind::week, 0}));

    // Offset 0 is the current period and the upper end, so going later changes nothing.
    periods.later();
    EXPECT_EQ(periods.value().offset, 0);
    periods.earlier();
    periods.earlier();
    EXPECT_EQ(periods.value().offset, -2);

    // The chosen kind again: the offset stays and nothing is written.
    periods.selectKind(StatsRangeKind::week);
    EXPECT_EQ(periods.value(), (StatsPeriod{StatsRangeKind::week, -2}));
    EXPECT_EQ(storedRange(app), std::nullopt);

    // A different kind sets the offset from -2 back to 0 and is stored.
    periods.selectKind(StatsRangeKind::month);
    EXPECT_EQ(periods.value(), (StatsPeriod{StatsRangeKind::month, 0}));
    EXPECT_EQ(storedRange(app), qs("month"));

    // The period is the container's: a page that comes back finds it as it was left.
    periods.earlier();
    EXPECT_EQ(&app.services().get<StatsPeriodController>(), &periods);
    EXPECT_EQ(app.services().get<StatsPeriodController>().value(),
              (StatsPeriod{StatsRangeKind::month, -1}));
}

TEST(StatsPeriodController, StartsFromTheStoredKind) {
    test::AppServices app;
    // Has to come before the first get, which reads it.
    ASSERT_TRUE(app.prefs().writeString(kRangeKey, qs("year")).ok());
    EXPECT_EQ(app.services().get<StatsPeriodController>().value(),
              (StatsPeriod{StatsRangeKind::year, 0}));
}

}  // namespace
}  // namespace lumora::stats
