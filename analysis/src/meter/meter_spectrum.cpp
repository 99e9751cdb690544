/*
 * Reduces a window of samples to one level byte per band. The constructor spaces the bands evenly
 * on a logarithmic scale and maps them to transform bins once; levels then applies the window,
 * runs the transform and measures each band. Wide bands sum their bins and narrow ones take a
 * peak, so each kind has its own scale.
 */
#include "meter/meter_spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::la {

std::vector<MeterBand> meterBands(double minHz, double topHz, int32_t bands, int32_t fftSize,
                                  int32_t sampleRate) {
    const double binWidth = static_cast<double>(sampleRate) / fftSize;
    const int64_t half = fftSize / 2;
    const double ratio = std::pow(topHz / minHz, 1.0 / bands);
    std::vector<MeterBand> table(static_cast<size_t>(bands));
    for (int32_t b = 0; b < bands; ++b) {
        MeterBand& band = table[static_cast<size_t>(b)];
        band.lowHz = minHz * std::pow(ratio, b);
        // The last band takes topHz directly, so rounding in the powers cannot shift the upper
        // end.
        band.highHz = b + 1 == bands ? topHz : minHz * std::pow(ratio, b + 1);
        band.centreHz = std::sqrt(band.lowHz * band.highHz);
        // Bins run from the first at or above the low edge to the last below the high edge, so
        // neighbouring bands share none. With bins 10.77 Hz wide, a band from 100 to 120 Hz gets
        // bins 10 and 11. Bin 0 is left out, and a narrow band can end up with lowBin above
        // highBin, meaning no bins.
        band.lowBin = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(band.lowHz / binWidth)));
        band.highBin =
            std::min<int64_t>(half - 1, static_cast<int64_t>(std::ceil(band.highHz / binWidth)) - 1);
        band.wide = (band.highHz - band.lowHz) / binWidth >= 2.5;
    }
    return table;
}

MeterSpectrum::MeterSpectrum(const MeterSettings& settings, double topHz, int32_t fftSize,
                             int32_t sampleRate)
    : floorDb_(settings.floorDb),
      binWidth_(static_cast<double>(sampleRate) / fftSize),
      window_(static_cast<size_t>(fftSize)),
      bands_(meterBands(settings.minHz, topHz, settings.bands, fftSize, sampleRate)),
      fft_(static_cast<size_t>(fftSize)),
      power_(static_cast<size_t>(fftSize / 2)) {
    double sum = 0.0;
    double sumSquares = 0.0;
    for (size_t i = 0; i < window_.size(); ++i) {
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / fftSize);
        window_[i] = static_cast<float>(w);
        sum += w;
        sumSquares += w * w;
    }
    // For an unscaled transform, a sine of amplitude 1 centred on a bin has this power in that
    // bin, while its power summed over the neighbouring bins is noiseScale_. Dividing by the
    // matching scale brings both band kinds to the same level.
    toneScale_ = (sum / 2.0) * (sum / 2.0);
    noiseScale_ = fftSize * sumSquares / 4.0;
}

double MeterSpectrum::powerAt(double hz) const noexcept {
    const double x = hz / binWidth_;
    // Interpolates linearly between the two nearest bins; frequencies at or past the last bin take
    // its value.
    const auto i = static_cast<size_t>(x);
    if (i + 1 < power_.size()) {
        const double fraction = x - static_cast<double>(i);
        return power_[i] * (1.0 - fraction) + power_[i + 1] * fraction;
    }
    return power_.back();
}

void MeterSpectrum::levels(float* input, uint8_t* out) noexcept {
    // The window is multiplied into the caller's buffer, so the samples are not preserved.
    for (size_t i = 0; i < window_.size(); ++i)
        input[i] *= window_[i];
    fft_.run(input, power_.data());
    for (size_t b = 0; b < bands_.size(); ++b) {
        const MeterBand& band = bands_[b];
        double power = 0.0;
        if (band.wide) {
            for (int64_t k = band.lowBin; k <= band.highBin; ++k)
                power += power_[static_cast<size_t>(k)];
            power /= noiseScale_;
        } else {
            // Reading the edges and the centre between bins gives a level even to a band that
            // holds no bin, where the loop below does nothing.
            power = std::max({powerAt(band.lowHz), powerAt(band.centreHz), powerAt(band.highHz)});
            for (int64_t k = band.lowBin; k <= band.highBin; ++k)
                power = std::max(power, static_cast<double>(power_[static_cast<size_t>(k)]));
            power /= toneScale_;
        }
        out[b] = meterLevelByte(powerDb(power), floorDb_);
    }
}

}  // namespace lumora::la
