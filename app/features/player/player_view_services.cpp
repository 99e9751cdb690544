/*
 * Registers two factories with the service container: one makes the holder of the signal badges,
 * the other an opener whose callback shows the sleep timer's sheet.
 */
#include "features/player/player_view_services.h"

#include "core/service_container.h"
#include "features/player/quality_info_model.h"
#include "features/sleep_timer/sleep_timer_sheet_body.h"
#include "ui/sheets/track_actions.h"

namespace lumora::player_views {

void declarePlayerViewServices(ServiceContainer& container) {
    container.declare<SignalBadgesEntry>(
        [](ServiceContainer&) { return std::make_unique<SignalBadgesEntry>(); });
    container.declare<ui::SleepTimerSheetOpener>([](ServiceContainer& c) {
        auto opener = std::make_unique<ui::SleepTimerSheetOpener>();
        // The callback holds the container by reference, so it must not run after the container is
        // gone.
        opener->open = [&c](QObject*) { sleep_timer::showSleepTimerSheet(c); };
        return opener;
    });
}

}  // namespace lumora::player_views
