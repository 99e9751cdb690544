#pragma once

#include "domain/statistics.h"
#include "features/stats/stats_kept.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace lumora {
class ListeningStatsRepository;
class ServiceContainer;
}  // namespace lumora

namespace lumora::stats {

class StatsClock;

// This week's totals for the product page: asked again when the current track or the
// playing flag changes (never on position updates) and on reload(); the last totals
// stay while a new answer is on its way.
class StatsWeekRow final : public QObject {
    Q_OBJECT

public:
    StatsWeekRow(ServiceContainer& services, QObject* parent = nullptr);

    const std::optional<ListeningTotals>& value() const noexcept { return totals_.value(); }
    void reload();

signals:
    void changed();

private:
    using Selection = std::pair<std::optional<QString>, bool>;

    ListeningStatsRepository& repository_;
    const StatsClock& clock_;
    Selection selection_;
    KeptAnswer<ListeningTotals> totals_;
};

}  // namespace lumora::stats
