/*
 * Computes integrated loudness in two passes, either from exact block mean squares or from a
 * histogram of blocks. The first pass averages the energy of the blocks admitted so far, and that
 * average less 10 LU becomes the threshold of the second. Averages are taken over energies and
 * only then converted to decibels.
 */
#include "loudness/loudness_gating.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumora::la {

namespace {
constexpr double kLoudnessOffset = -0.691;
constexpr double kRelativeGateLu = -10.0;
}  // namespace

double loudnessOf(double meanSquare) noexcept {
    return 10.0 * std::log10(meanSquare) + kLoudnessOffset;
}

GatedLoudness gateBlocks(const std::vector<double>& blockMeanSquares) noexcept {
    GatedLoudness result;
    result.integratedLufs = -std::numeric_limits<double>::infinity();
    double gatedSum = 0.0;
    uint64_t gatedCount = 0;
    for (double energy : blockMeanSquares) {
        // Written as a negation so that NaN is dropped along with zero, which would have no finite
        // logarithm.
        if (!(energy > 0.0))
            continue;
        const double loudness = loudnessOf(energy);
        if (loudness < kAbsoluteGateLufs)
            continue;
        const double bin = std::floor((loudness - kAbsoluteGateLufs) / kBinWidthLu);
        // A block at -23.05 LUFS lies 46.95 LU above the gate and lands in bin 234; from 4.8 LUFS
        // up the clamp holds blocks in bin 374.
        const auto index = static_cast<size_t>(std::clamp(bin, 0.0, double{kLoudnessBins - 1}));
        ++result.hist[index];
        gatedSum += energy;
        ++gatedCount;
    }
    if (gatedCount == 0)
        return result;
    const double threshold =
        loudnessOf(gatedSum / static_cast<double>(gatedCount)) + kRelativeGateLu;
    double sum = 0.0;
    uint64_t count = 0;
    for (double energy : blockMeanSquares) {
        if (!(energy > 0.0))
            continue;
        const double loudness = loudnessOf(energy);
        // The absolute gate is tested again because the threshold can fall below it: an average of
        // -65 LUFS puts the threshold at -75.
        if (loudness >= kAbsoluteGateLufs && loudness > threshold) {
            sum += energy;
            ++count;
        }
    }
    if (count > 0)
        result.integratedLufs = loudnessOf(sum / static_cast<double>(count));
    return result;
}

double loudnessFromHistogram(const uint32_t* hist, int64_t count) noexcept {
    constexpr double kSilent = -std::numeric_limits<double>::infinity();
    if (hist == nullptr || count <= 0)
        return kSilent;
    auto centre = [](int64_t i) {
        return kAbsoluteGateLufs + kBinWidthLu * (static_cast<double>(i) + 0.5);
    };
    // Inverts loudnessOf, so that bins are averaged as energies.
    auto energyAt = [](double loudness) {
        return std::pow(10.0, (loudness - kLoudnessOffset) / 10.0);
    };
    double n1 = 0.0;
    double s1 = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        if (hist[i] == 0)
            continue;
        n1 += hist[i];
        s1 += hist[i] * energyAt(centre(i));
    }
    if (n1 == 0.0)
        return kSilent;
    const double threshold = loudnessOf(s1 / n1) + kRelativeGateLu;
    double n2 = 0.0;
    double s2 = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double loudness = centre(i);
        if (hist[i] == 0 || !(loudness > threshold))
            continue;
        n2 += hist[i];
        s2 += hist[i] * energyAt(loudness);
    }
    return n2 > 0.0 ? loudnessOf(s2 / n2) : kSilent;
}

}  // namespace lumora::la
