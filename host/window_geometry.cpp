#include "window_geometry.h"

#include <algorithm>

namespace lumora::host {

QRect defaultWindowGeometry(const QRect& availableArea) noexcept {
    const int areaWidth = std::max(availableArea.width(), 0);
    const int areaHeight = std::max(availableArea.height(), 0);
    const int width = std::min(9 * areaWidth / 10, kMaxDefaultWidth);
    const int height = std::min(9 * areaHeight / 10, kMaxDefaultHeight);
    const int x = (areaWidth - width) / 2 + availableArea.left();
    const int y = (areaHeight - height) / 2 + availableArea.top();
    return {x, y, width, height};
}

}  // namespace lumora::host
