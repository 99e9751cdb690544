#pragma once

#include <QRect>

namespace lumora::host {

inline constexpr int kMaxDefaultWidth = 1280;
inline constexpr int kMaxDefaultHeight = 800;

// The main window's first geometry: 90 % of the primary screen's available area, at
// most 1280 x 800, centred in it. All in logical pixels.
QRect defaultWindowGeometry(const QRect& availableArea) noexcept;

}  // namespace lumora::host
