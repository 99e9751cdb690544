/*
 * Finds peaks between samples by running each block through three fractional-delay filters and
 * keeping the largest magnitude. TruePeakFilter builds the tap table once, and a TruePeakScanner
 * buffers one channel and reads that table. Each block goes through prepare, filling and scan, and
 * finish comes once at the end. Between blocks the buffer holds just the 47 history samples, which
 * the next prepare relies on.
 */
#include "loudness/true_peak.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace lumora::la {

namespace {

constexpr double kKaiserBeta = 8.0;
constexpr double kHalfSpan = 24.0;
constexpr size_t kGroup = 16;

// Modified Bessel function of the first kind, order 0, by its power series.
double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    const double half = x / 2.0;
    for (int k = 1; k < 60; ++k) {
        // The term is (x/2)^k / k!, and the series adds its square, so it is built up by one
        // factor per round and never needs a large factorial.
        term *= half / k;
        const double squared = term * term;
        sum += squared;
        if (squared < 1e-18 * sum)
            break;
    }
    return sum;
}

}  // namespace

TruePeakFilter::TruePeakFilter() {
    const double norm = besselI0(kKaiserBeta);
    taps_[0][kCentre] = 1.0F;
    for (int p = 1; p < kPhases; ++p) {
        std::array<double, kTaps> raw{};
        double sum = 0.0;
        for (int t = 0; t < kTaps; ++t) {
            // For phases 1 to 3 tau runs from -23.75 to 23.75 and is never a whole number, so the
            // division by x below cannot hit zero.
            const double tau = p / 4.0 - (t - kCentre);
            const double r = tau / kHalfSpan;
            double value = 0.0;
            if (std::abs(r) < 1.0) {
                const double x = std::numbers::pi * tau;
                value = std::sin(x) / x * besselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / norm;
            }
            raw[static_cast<size_t>(t)] = value;
            sum += value;
        }
        // Dividing by the sum gives each phase a gain of 1 for a constant signal, which the
        // cut-off, windowed sinc would miss slightly.
        for (int t = 0; t < kTaps; ++t)
            taps_[static_cast<size_t>(p)][static_cast<size_t>(t)] =
                static_cast<float>(raw[static_cast<size_t>(t)] / sum);
    }
    float bound = 1.0F;
    for (const auto& phase : taps_) {
        float absSum = 0.0F;
        for (float tap : phase)
            absSum += std::abs(tap);
        // The sum of absolute taps is the largest gain a phase can reach; the extra 0.1 percent
        // leaves room for float rounding.
        bound = std::max(bound, 1.001F * absSum);
    }
    gainBound_ = bound;
}

const TruePeakFilter& TruePeakFilter::instance() {
    static const TruePeakFilter filter;
    return filter;
}

TruePeakScanner::TruePeakScanner(const TruePeakFilter& filter)
    : filter_(filter), buffer_(kHistory, 0.0F) {}

float* TruePeakScanner::prepare(size_t frames) {
    // Resizing keeps the history at the front but may move the storage, so a pointer from an
    // earlier call must not be used again.
    buffer_.resize(kHistory + frames);
    return buffer_.data() + kHistory;
}

void TruePeakScanner::scan(double& peak) {
    scanBuffer(peak);
}

void TruePeakScanner::finish(double& peak) {
    // Adds 24 zeros, as many as the taps reach past the centre. The buffer is then 71 long and
    // positions 23 to 46 are scanned, ending at the last real sample.
    buffer_.resize(kHistory + static_cast<size_t>(TruePeakFilter::kTaps - TruePeakFilter::kCentre - 1),
                   0.0F);
    scanBuffer(peak);
}

void TruePeakScanner::scanBuffer(double& peak) {
    constexpr size_t kTaps = TruePeakFilter::kTaps;
    constexpr size_t kBefore = TruePeakFilter::kCentre;
    const size_t len = buffer_.size();
    if (len >= kTaps) {
        const float* x = buffer_.data();
        const float bound = filter_.gainBound();
        float best = static_cast<float>(peak);
        // A block yields one position per new frame: with 512 frames the length is 559 and
        // positions run from 23 to 534. The newest 24 samples wait as centres until later samples
        // complete their windows.
        const size_t last = len - (kTaps - kBefore);  // inclusive
        for (size_t start = kBefore; start <= last; start += kGroup) {
            const size_t count = std::min(kGroup, last + 1 - start);
            // Every window of the group lies in [start - 23, start + count - 1 + 24].
            const float* window = x + (start - kBefore);
            const size_t span = count + kTaps - 1;
            float largest = 0.0F;
            for (size_t i = 0; i < span; ++i)
                largest = std::max(largest, std::abs(window[i]));
            // If even the greatest possible gain cannot lift this group above the best so far, the
            // filters are skipped. Silence is skipped too, since 0 >= 0 holds.
            if (best >= bound * largest)
                continue;
            for (int p = 1; p < TruePeakFilter::kPhases; ++p) {
                const float* taps = filter_.phase(p);
                // Position-major accumulation keeps each sum in tap order and lets the
                // compiler run the group's positions side by side.
                std::array<float, kGroup> acc{};
                // Both branches compute the same sums; this one has a fixed loop count, while the
                // other handles a short last group.
                if (count == kGroup) {
                    for (size_t t = 0; t < kTaps; ++t) {
                        const float tap = taps[t];
                        const float* in = window + t;
                        for (size_t j = 0; j < kGroup; ++j)
                            acc[j] += tap * in[j];
                    }
                } else {
                    for (size_t t = 0; t < kTaps; ++t) {
                        const float tap = taps[t];
                        const float* in = window + t;
                        for (size_t j = 0; j < count; ++j)
                            acc[j] += tap * in[j];
                    }
                }
                for (size_t j = 0; j < count; ++j)
                    best = std::max(best, std::abs(acc[j]));
            }
        }
        peak = std::max(peak, static_cast<double>(best));
    }
    if (len > kHistory) {
        // Source and destination overlap when the buffer is shorter than 94 samples, hence
        // memmove.
        std::memmove(buffer_.data(), buffer_.data() + (len - kHistory), kHistory * sizeof(float));
        buffer_.resize(kHistory);
    }
}

}  // namespace lumora::la
