/*
 * Does the overflow-guarded integer arithmetic behind a file's bit rate.
 */
#include "data/local/scan/raw_tags.h"

#include <cstdint>

namespace lumora::scan {

std::int64_t divRound(std::int64_t a, std::int64_t b) noexcept {
    if (b == 0)
        return 0;
    return (a + b / 2) / b;
}

std::optional<int> bitrateKbps(std::int64_t lengthBytes, std::int64_t durationMs) noexcept {
    // The upper bound keeps lengthBytes * 8 within 64 bits.
    if (durationMs < 1 || lengthBytes < 0 || lengthBytes > INT64_MAX / 8)
        return std::nullopt;
    // Bits per millisecond equal kbit/s: 4,000,000 bytes over 200,000 ms give 160.
    const std::int64_t kbps = divRound(lengthBytes * 8, durationMs);
    if (kbps < 1 || kbps > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(kbps);
}

}  // namespace lumora::scan
