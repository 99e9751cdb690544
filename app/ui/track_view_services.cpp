/*
 * Registers factories for what the track views and sheets share; two of them fetch entries
 * declared elsewhere, which must exist by first use, not by this call.
 */
#include "ui/track_view_services.h"

#include "core/service_container.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/screen_host.h"
#include "ui/sheets/sheet_host.h"
#include "ui/theme/theme.h"

namespace lumora::ui {

void declareTrackViewServices(ServiceContainer& container) {
    // If the Theme is not made yet, this makes it and its DesktopSettings too, so a first request
    // here can include the wait for the portal.
    container.declare<ThemeColorsEntry>(
        [](ServiceContainer& c) { return std::make_unique<ThemeColorsEntry>(c.get<Theme>()); });
    container.declare<TrackCompareThreads>(
        [](ServiceContainer&) { return std::make_unique<TrackCompareThreads>(); });
    container.declare<ScreenHost>(
        [](ServiceContainer&) { return std::make_unique<ScreenHost>(nullptr); });
    container.declare<SheetHost>([](ServiceContainer& c) {
        return std::make_unique<SheetHost>(c, c.get<Notices>());
    });
    container.declare<LibraryDialogs>(
        [](ServiceContainer&) { return std::make_unique<LibraryDialogs>(); });
}

}  // namespace lumora::ui
