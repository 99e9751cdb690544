#pragma once

#include "fft/real_fft.h"
#include "meter/meter_settings.h"

#include <cstdint>
#include <vector>

namespace lumora::la {

// One band of the meter spectrum: logarithmically spaced, with the transform bins it
// covers. Narrow bands (fewer than 2.5 bins wide) read their strongest point, so a tone
// between bins does not vanish; wide bands sum their energy.
struct MeterBand {
    int64_t lowBin = 0;
    int64_t highBin = 0;
    double lowHz = 0.0;
    double highHz = 0.0;
    double centreHz = 0.0;
    bool wide = false;
};

// The bands from minHz to topHz, each a constant ratio wide; the last ends exactly at topHz.
std::vector<MeterBand> meterBands(double minHz, double topHz, int32_t bands, int32_t fftSize,
                                  int32_t sampleRate);

// Band levels of windowed blocks: a Hann window, the power spectrum, and band powers
// scaled so that a full-scale sine reads 0 dB.
class MeterSpectrum {
public:
    // topHz above settings.minHz; fftSize a power of two of at least 256.
    MeterSpectrum(const MeterSettings& settings, double topHz, int32_t fftSize,
                  int32_t sampleRate);

    int32_t fftSize() const noexcept { return static_cast<int32_t>(window_.size()); }
    const std::vector<MeterBand>& bands() const noexcept { return bands_; }

    // input holds fftSize() samples, not yet windowed; writes one level byte per band.
    // The window is applied in place.
    void levels(float* input, uint8_t* out) noexcept;

private:
    double powerAt(double hz) const noexcept;

    float floorDb_;
    double binWidth_;
    std::vector<float> window_;
    double toneScale_ = 1.0;
    double noiseScale_ = 1.0;
    std::vector<MeterBand> bands_;
    RealFft fft_;
    std::vector<float> power_;
};

}  // namespace lumora::la
