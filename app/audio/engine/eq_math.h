#pragma once

#include <array>
#include <vector>

namespace lumora::engine {

inline constexpr int kEqBandCount = 10;
inline constexpr std::array<double, kEqBandCount> kEqBandFrequencies = {
    31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// One second-order section, normalised so that a0 is 1.
struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    // The gain of the section at a frequency, in dB.
    double magnitudeDb(double frequencyHz) const noexcept;
};

// The equaliser's response maths: peaking bands with Q 1.41 designed at 48 kHz.
namespace eq_math {

BiquadCoefficients peaking(double frequencyHz, double gainDb) noexcept;
// The summed response of the bands at a frequency, preamp not included.
double responseDb(const std::vector<double>& bands, double frequencyHz) noexcept;
// The preamp that keeps the loudest boosted band at unity: minus the largest gain.
double autoPreampDb(const std::vector<double>& bands) noexcept;
// Band gains are -12..12 dB, the preamp -12..0 dB; anything that is not a number is 0.
double clampGain(double db) noexcept;
double clampPreamp(double db) noexcept;

}  // namespace eq_math

}  // namespace lumora::engine
