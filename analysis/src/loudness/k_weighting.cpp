#include "loudness/k_weighting.h"

#include <cmath>

namespace lumora::la {

namespace {
// pi times the corner frequencies, so that tan(constant / fs) is the prewarped K.
constexpr double kShelfOmega = 5284.078578647628;  // about 1682 Hz
constexpr double kShelfGainExponent = 0.19999219269866736;
constexpr double kShelfBandExponent = 0.4996667741545416;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kHighPassOmega = 119.8061151453059;  // about 38.1 Hz
constexpr double kHighPassQ = 0.5003270373238773;
}  // namespace

KWeighting KWeighting::forSampleRate(double sampleRate) noexcept {
    KWeighting design;
    {
        const double k = std::tan(kShelfOmega / sampleRate);
        const double vh = std::pow(10.0, kShelfGainExponent);
        const double vb = std::pow(vh, kShelfBandExponent);
        const double a0 = 1.0 + k / kShelfQ + k * k;
        design.shelf.b0 = (vh + vb * k / kShelfQ + k * k) / a0;
        design.shelf.b1 = 2.0 * (k * k - vh) / a0;
        design.shelf.b2 = (vh - vb * k / kShelfQ + k * k) / a0;
        design.shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        design.shelf.a2 = (1.0 - k / kShelfQ + k * k) / a0;
    }
    {
        const double k = std::tan(kHighPassOmega / sampleRate);
        const double a0 = 1.0 + k / kHighPassQ + k * k;
        // The high-pass numerator stays unnormalised: its passband gain is what the
        // standard's coefficients carry.
        design.highPass.b0 = 1.0;
        design.highPass.b1 = -2.0;
        design.highPass.b2 = 1.0;
        design.highPass.a1 = 2.0 * (k * k - 1.0) / a0;
        design.highPass.a2 = (1.0 - k / kHighPassQ + k * k) / a0;
    }
    return design;
}

}  // namespace lumora::la
