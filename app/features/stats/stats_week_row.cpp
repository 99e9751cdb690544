/*
 * Keeps the listening totals of the current calendar week up to date. It fetches them on creation
 * and again whenever the player changes track or switches between playing and paused, and emits
 * changed() as answers come in.
 */
#include "features/stats/stats_week_row.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/player/player_state.h"
#include "core/service_container.h"
#include "domain/repositories.h"
#include "features/stats/stats_entries.h"

namespace lumora::stats {

StatsWeekRow::StatsWeekRow(ServiceContainer& services, QObject* parent)
    : QObject(parent),
      repository_(services.get<ListeningStatsRepository>()),
      clock_(services.get<StatsClock>()) {
    auto& player = services.get<engine::EnginePlayerController>().stateHolder();
    // Taken before listening starts, so that the first notification is compared with the real
    // state and not with an empty one.
    selection_ = {player.value().currentTrackId(), player.value().isPlaying};
    player.listen(this, [this](const player::PlayerState& state) {
        Selection next{state.currentTrackId(), state.isPlaying};
        // The player reports other changes too; those leave the selection equal and cause no
        // fetch.
        if (next == selection_)
            return;
        selection_ = std::move(next);
        reload();
    });
    reload();
}

void StatsWeekRow::reload() {
    // Worked out anew on each reload, so the first one after Sunday midnight already asks for the
    // new week.
    const StatsRange range = statsRangeFor(StatsRangeKind::week, 0, clock_.now());
    totals_.load([&](QObject* r, auto done) { repository_.totals(range, r, done); },
                 [this] { emit changed(); });
}

}  // namespace lumora::stats
