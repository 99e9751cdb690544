#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// Declares what the track lists, rows, name views and the sheet host read beside the
// library's entries: ThemeColorsEntry (needs the theme's entries), TrackCompareThreads,
// the sheet host (needs the notices of declareViewStateServices) and the dialogs host.
void declareTrackViewServices(ServiceContainer& container);

}  // namespace lumora::ui
