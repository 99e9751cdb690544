#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace lumora::host {

inline constexpr int kMaxDefaultWidth = 1280;
inline constexpr int kMaxDefaultHeight = 800;
inline constexpr QSize kMinimumWindowSize{800, 600};

// The file in the application-support folder that remembers where the window was.
inline constexpr char kPlacementFileName[] = "window_placement.json";

// The main window's first geometry: 90 % of the primary screen's available area, at
// most 1280 x 800, centred in it. All in logical pixels.
QRect defaultWindowGeometry(const QRect& availableArea) noexcept;

// Where the window is when it is neither maximised nor full screen, and whether it was
// maximised over that.
struct WindowPlacement {
    QRect normal;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement file's text; none when it is damaged, incomplete or holds a value of
// the wrong type (coordinates are whole numbers, the size is positive).
std::optional<WindowPlacement> parsePlacement(const QByteArray& json);
QByteArray serializePlacement(const WindowPlacement& placement);

// What a close remembers: the last normal geometry and whether the window was
// maximised. A minimised window counts as normal; in full screen it is the windowed
// placement from before full screen.
WindowPlacement placementOnClose(Qt::WindowStates states, const QRect& lastNormal,
                                 const std::optional<WindowPlacement>& beforeFullScreen) noexcept;

// Whether a window's geometry, grown by its frame, fills area: what a window manager gives
// a maximised window (area: the screen's available area) or a full-screen one (area: the
// whole screen). A few pixels short count as filling: frame extents may lag behind a
// change of state.
bool fillsArea(const QRect& geometry, const QMargins& frame, const QRect& area) noexcept;

// Where the window opens. A saved placement counts only when its normal geometry meets
// one of the screens; otherwise the default geometry, not maximised. Where windows
// cannot be placed (Wayland), only the saved size and maximised state are used.
WindowPlacement placementOnOpen(const std::optional<WindowPlacement>& saved,
                                const QList<QRect>& screens, const QRect& defaultGeometry,
                                bool canPlace) noexcept;

// The saved placement at path; none when the file is missing or unusable.
std::optional<WindowPlacement> readPlacementFile(const QString& path);
// Replaces the file at path as a whole (its folder is made when missing); false when it
// could not be written, leaving the previous file as it was.
bool writePlacementFile(const QString& path, const WindowPlacement& placement);

}  // namespace lumora::host
