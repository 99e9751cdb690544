/*
 * Opens the full player screen by name through the ScreenHost, and gives QML an opener that
 * reduces the returned entry to true or false.
 */
#include "features/full_player/full_player_opener.h"

#include "core/service_container.h"
#include "ui/sheets/screen_host.h"

#include <memory>

namespace lumora::full_player {

ui::ScreenEntry* showFullPlayer(ui::ScreenHost& screens, std::function<void()> onClosed) {
    return screens.open(QStringLiteral("FullPlayerRoute"), true, {}, std::move(onClosed));
}

bool FullPlayerOpener::show() {
    return showFullPlayer(screens_) != nullptr;
}

void declareFullPlayerServices(ServiceContainer& container) {
    container.declare<FullPlayerOpener>([](ServiceContainer& c) {
        // The opener keeps a reference, so the ScreenHost has to outlive it.
        return std::make_unique<FullPlayerOpener>(c.get<ui::ScreenHost>());
    });
}

}  // namespace lumora::full_player
