#pragma once

namespace lumora {
class MethodMessenger;
class ServiceContainer;
}  // namespace lumora

namespace lumora::ui {

// Declares what the shell and the player's views share of the view state: the current
// location (CurrentLocation, unfed here: the shell feeds it from the navigation
// history), the right panel's rules (TabletPanelOpen, RightPanelAutoHidden,
// RightPanelControl), listening mode and full screen (WindowFullscreen over messenger's
// "app/window_effects", ListeningModeControl), the current track (CurrentTrackInfoEntry,
// CurrentTrackView), the library's entries (LibraryRecentTracksEntry,
// LibraryEntriesEntry), the layout's library view (LayoutPrefsView) and the notices
// (Notices). Needs the settings, the library entries, the repositories and the
// shared controls' entries.
void declareViewStateServices(ServiceContainer& container, MethodMessenger* messenger);

}  // namespace lumora::ui
