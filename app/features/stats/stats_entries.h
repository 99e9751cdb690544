#pragma once

// The container's statistics entries: the chosen period, which lives as long as the
// container, and the clock every period's range is computed with.

#include "core/value_holder.h"
#include "features/stats/stats_period.h"

#include <QDateTime>

#include <functional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::stats {

// statsPeriodProvider's controller. The stored kind is read once, at creation; a new
// kind is written back without waiting, and a refused write is ignored.
class StatsPeriodController final {
public:
    explicit StatsPeriodController(settings::SettingNotifier& kindSetting);

    const StatsPeriod& value() const noexcept { return period_.value(); }
    ValueHolder<StatsPeriod>& holder() noexcept { return period_; }

    void earlier();
    // Does nothing at the current period.
    void later();
    // A new kind starts at its current period; the kind already chosen keeps its offset.
    void selectKind(StatsRangeKind kind);

private:
    settings::SettingNotifier& kindSetting_;
    ValueHolder<StatsPeriod> period_;
};

// statsClockProvider: the local now that period ranges are computed from; tests
// declare one of their own.
class StatsClock final {
public:
    using Now = std::function<QDateTime()>;

    explicit StatsClock(Now now = [] { return QDateTime::currentDateTime(); })
        : now_(std::move(now)) {}

    QDateTime now() const { return now_(); }

private:
    Now now_;
};

void declareStatsEntries(ServiceContainer& container);

}  // namespace lumora::stats
