#pragma once

// What QML sees of the statistics pages: their view models, the ranking model and the
// bar chart. Compiled into app.so, whose type registration includes it by its bare name.

#include "features/stats/stats_bars.h"
#include "features/stats/stats_page_model.h"
#include "features/stats/stats_rank_model.h"
#include "features/stats/stats_see_all_model.h"

#include <QtQml/qqml.h>

namespace lumora::stats {

struct StatsPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::stats::StatsPageModel)
    QML_NAMED_ELEMENT(StatsPageModel)
};

struct StatsSeeAllModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::stats::StatsSeeAllModel)
    QML_NAMED_ELEMENT(StatsSeeAllModel)
};

struct StatsRankModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::stats::StatsRankModel)
    QML_NAMED_ELEMENT(StatsRankModel)
    QML_UNCREATABLE("Made by the statistics pages")
};

struct StatsBarsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::stats::StatsBars)
    QML_NAMED_ELEMENT(StatsBars)
};

}  // namespace lumora::stats
