#pragma once

#include <chrono>
#include <cstdint>

namespace lumora {

// The longest duration the library keeps for a track, just under a thousand hours. Three
// digits of hours hold every length the tag reader measures (whole milliseconds in an int,
// under 597 hours), and the time columns are made as wide as this one reads. A header that
// claims more is damaged: keptDurationMs makes that duration unknown (0) rather than
// believing it.
inline constexpr std::chrono::milliseconds kLongestTrackDuration =
    std::chrono::hours(1000) - std::chrono::milliseconds(1);

constexpr std::int64_t keptDurationMs(std::int64_t ms) noexcept {
    return ms >= 0 && ms <= kLongestTrackDuration.count() ? ms : 0;
}

}  // namespace lumora
