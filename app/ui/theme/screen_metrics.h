#pragma once

namespace lumora::ui {

// The window-size classes, by the window's logical width.
enum class ScreenSize { mobile, tablet, desktop };

inline constexpr double kTabletMinWidth = 600.0;
inline constexpr double kDesktopMinWidth = 1024.0;

// At least 1024 is desktop, at least 600 tablet, anything narrower (or NaN) mobile.
ScreenSize screenSizeFor(double width) noexcept;

const char* screenSizeName(ScreenSize size) noexcept;

// The text scale that lists use: the platform's, at most 1.3 (no lower limit).
inline constexpr double kMaxListTextScale = 1.3;
double listTextScaler(double platformScale) noexcept;

// The height of one list row for a list text scale s: 62 × s when s > 1, else 62;
// NaN when s is NaN.
inline constexpr double kListRowBaseExtent = 62.0;
double listRowExtent(double listScale) noexcept;

}  // namespace lumora::ui
