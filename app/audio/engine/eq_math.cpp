/*
 * Computes peaking equaliser filters and their combined response in decibels, and limits the gains
 * a user may set. A curve is evaluated by building one filter per non-zero band and adding up
 * their magnitudes at the requested frequency.
 */
#include "audio/engine/eq_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::engine {

namespace {

constexpr double designRate = 48000.0;

}  // namespace

double BiquadCoefficients::magnitudeDb(double f) const noexcept {
    const double w = 2 * std::numbers::pi * f / designRate;
    const double nRe = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w);
    const double nIm = -b1 * std::sin(w) - b2 * std::sin(2 * w);
    const double dRe = 1 + a1 * std::cos(w) + a2 * std::cos(2 * w);
    const double dIm = -a1 * std::sin(w) - a2 * std::sin(2 * w);
    // Works on squared magnitudes, so the factor is 10 instead of 20 and no square root is needed.
    return 10 * std::log10((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
}

namespace eq_math {

BiquadCoefficients peaking(double f, double g) noexcept {
    // The centre gain is a squared: for 12 dB, a is about 1.995 and its square about 3.98, which
    // is 12 dB again.
    const double a = std::pow(10.0, g / 40.0);
    const double w0 = 2 * std::numbers::pi * f / designRate;
    const double alpha = std::sin(w0) / 2.82;
    // Dividing by a0 makes the leading denominator coefficient 1, as magnitudeDb assumes.
    const double a0 = 1 + alpha / a;
    BiquadCoefficients c;
    c.b0 = (1 + alpha * a) / a0;
    c.b1 = -2 * std::cos(w0) / a0;
    c.b2 = (1 - alpha * a) / a0;
    c.a1 = c.b1;
    c.a2 = (1 - alpha / a) / a0;
    return c;
}

double responseDb(const std::vector<double>& bands, double f) noexcept {
    double sum = 0;
    const size_t count = std::min(bands.size(), size_t(kEqBandCount));
    for (size_t i = 0; i < count; ++i) {
        if (bands[i] != 0)
            sum += peaking(kEqBandFrequencies[i], bands[i]).magnitudeDb(f);
    }
    return sum;
}

// Starting from zero means cuts never raise the level: gains 3, -2 and 6 give -6.
double autoPreampDb(const std::vector<double>& bands) noexcept {
    double loudest = 0;
    for (double gain : bands)
        loudest = std::max(loudest, gain);
    return -loudest;
}

double clampGain(double db) noexcept {
    // NaN is handled first because clamp would let it through.
    return std::isnan(db) ? 0.0 : std::clamp(db, -12.0, 12.0);
}

double clampPreamp(double db) noexcept {
    return std::isnan(db) ? 0.0 : std::clamp(db, -12.0, 0.0);
}

}  // namespace eq_math

}  // namespace lumora::engine
