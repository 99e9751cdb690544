/*
 * Maps a width to a screen class and a text scale to list row sizes.
 */
#include "ui/theme/screen_metrics.h"

#include <cmath>

namespace lumora::ui {

ScreenSize screenSizeFor(double width) noexcept {
    // Widest first, because a desktop width would pass the tablet test too.
    if (width >= kDesktopMinWidth)
        return ScreenSize::desktop;
    if (width >= kTabletMinWidth)
        return ScreenSize::tablet;
    return ScreenSize::mobile;  // NaN compares false above
}

const char* screenSizeName(ScreenSize size) noexcept {
    switch (size) {
        case ScreenSize::mobile:
            return "mobile";
        case ScreenSize::tablet:
            return "tablet";
        case ScreenSize::desktop:
            return "desktop";
    }
    // Reached only by a value outside the enum.
    return "mobile";
}

double listTextScaler(double platformScale) noexcept {
    if (std::isnan(platformScale))
        return platformScale;
    return platformScale > kMaxListTextScale ? kMaxListTextScale : platformScale;
}

double listRowExtent(double listScale) noexcept {
    // Passes NaN on; the comparison below would turn it into the base extent.
    if (std::isnan(listScale))
        return listScale;
    // Rows grow with larger text but never shrink below the base: 0.8 keeps it, 1.2 multiplies it.
    return listScale > 1.0 ? kListRowBaseExtent * listScale : kListRowBaseExtent;
}

}  // namespace lumora::ui
