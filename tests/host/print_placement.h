#pragma once

#include "window_geometry.h"

#include <ostream>

namespace lumora::host {

// Readable placements in test failures.
inline void PrintTo(const WindowPlacement& p, std::ostream* os) {
    *os << "{" << p.normal.x() << ", " << p.normal.y() << ", " << p.normal.width() << " x "
        << p.normal.height() << (p.maximized ? ", maximized}" : "}");
}

}  // namespace lumora::host
