#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::la {

// Block loudness histogram: 0.2 LU bins from -70 LUFS; the last bin also holds every
// louder block.
inline constexpr int kLoudnessBins = 375;
inline constexpr double kAbsoluteGateLufs = -70.0;
inline constexpr double kBinWidthLu = 0.2;

using LoudnessHistogram = std::array<uint32_t, kLoudnessBins>;

struct GatedLoudness {
    double integratedLufs = 0.0;  // negative infinity when no block passes the gates
    LoudnessHistogram hist{};
};

// Loudness in LUFS of a K-weighted mean square.
double loudnessOf(double meanSquare) noexcept;

// Absolute (-70 LUFS) and relative (-10 LU) gating over 400 ms block mean squares.
GatedLoudness gateBlocks(const std::vector<double>& blockMeanSquares) noexcept;

// Integrated loudness of a histogram of any length, each block taken at its bin centre.
// Only the relative gate applies: the bins hold blocks that passed the absolute one.
double loudnessFromHistogram(const uint32_t* hist, int64_t count) noexcept;

}  // namespace lumora::la
