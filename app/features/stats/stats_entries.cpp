/*
 * Keeps the chosen statistics period and hands it to the container. A controller starts from the
 * stored kind at offset 0, moves the offset, and writes a newly chosen kind back by name; a clock
 * is declared beside it.
 */
#include "features/stats/stats_entries.h"

#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "core/settings/value_types.h"

namespace lumora::stats {

namespace {

StatsRangeKind storedKind(const settings::SettingNotifier& setting) {
    const std::optional<QString> name = settings::asString(setting.value());
    if (!name)
        return StatsRangeKind::week;
    // The position in kStatsRangeKindNames is the enumerator's value, here and in selectKind, so
    // the two must keep the same order.
    for (size_t i = 0; i < settings::kStatsRangeKindNames.size(); ++i) {
        if (*name == QLatin1String(settings::kStatsRangeKindNames[i]))
            return static_cast<StatsRangeKind>(i);
    }
    // An unknown name falls back to the week, like a value that is no string.
    return StatsRangeKind::week;
}

}  // namespace

StatsPeriodController::StatsPeriodController(settings::SettingNotifier& kindSetting)
    : kindSetting_(kindSetting), period_(StatsPeriod{storedKind(kindSetting), 0}) {}

void StatsPeriodController::earlier() {
    period_.set({value().kind, value().offset - 1});
}

void StatsPeriodController::later() {
    // Offset 0 is the current period and past ones are negative: -1 becomes 0, which then stays.
    if (value().offset < 0)
        period_.set({value().kind, value().offset + 1});
}

void StatsPeriodController::selectKind(StatsRangeKind kind) {
    if (kind == value().kind)
        return;
    period_.set({kind, 0});
    const auto index = static_cast<size_t>(kind);
    // The choice is only remembered for the next start: a refused write changes nothing now.
    (void)kindSetting_.set(QString::fromLatin1(settings::kStatsRangeKindNames[index]));
}

void declareStatsEntries(ServiceContainer& container) {
    container.declare<StatsPeriodController>([](ServiceContainer& c) {
        return std::make_unique<StatsPeriodController>(
            c.get<settings::SettingsState>().notifier(settings::SettingRow::statsRangeKind));
    });
    container.declare<StatsClock>([](ServiceContainer&) { return std::make_unique<StatsClock>(); });
}

}  // namespace lumora::stats
