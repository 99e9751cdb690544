/*
 * Converts gains, positions and frequencies by stateless arithmetic, holding gains to ±12 dB so
 * that knob and curve stay on their scales.
 */
#include "features/eq/eq_geometry.h"

#include "audio/engine/eq_math.h"

#include <algorithm>
#include <cmath>

namespace lumora::eq {

double gainAt(double y) noexcept {
    // The track's middle, y = 63, gives t = 0.5 and so 0 dB.
    const double t = std::clamp((y - kTrackTop) / kTrackLength, 0.0, 1.0);
    return 12.0 - 24.0 * t;
}

double snapGain(double gain) noexcept {
    // std::round takes halves away from zero, as the grid wants.
    return engine::eq_math::clampGain(std::round(gain / kGainStep) * kGainStep);
}

double knobY(double gain) noexcept {
    return kTrackTop + (12.0 - engine::eq_math::clampGain(gain)) / 24.0 * kTrackLength;
}

double sampleFrequency(int index) noexcept {
    // Index 60 gives about 632 Hz, halfway in log frequency, so samples spread evenly across the
    // width agree with graphX.
    return 20.0 * std::pow(1000.0, static_cast<double>(index) / (kCurveSamples - 1));
}

QList<double> responseCurve(const std::vector<double>& bands) {
    QList<double> curve;
    curve.reserve(kCurveSamples);
    for (int i = 0; i < kCurveSamples; ++i)
        curve.append(engine::eq_math::responseDb(bands, sampleFrequency(i)));
    return curve;
}

double graphY(double db, double height) noexcept {
    const double top = 6.0 * height / 112.0;
    const double plot = 100.0 * height / 112.0;
    // std::clamp would pass NaN through, so NaN is drawn at 0 dB instead.
    const double v = std::isnan(db) ? 0.0 : std::clamp(db, -12.0, 12.0);
    return top + (12.0 - v) / 24.0 * plot;
}

double graphX(double frequencyHz, double width) noexcept {
    return width * std::log(frequencyHz / 20.0) / std::log(1000.0);
}

}  // namespace lumora::eq
