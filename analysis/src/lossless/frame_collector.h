#pragma once

#include "fft/real_fft.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::la {

// Cuts a mono stream into Hann-windowed frames of N values with a hop of N / 2 and keeps,
// per frame, one byte per band (N / 16 bands of 8 bins) and whether it was active, plus
// the summed band powers of the active frames.
class FrameCollector {
public:
    // silenceLevel is the mean-square level from which a frame is active.
    FrameCollector(std::size_t fftSize, double silenceLevel);

    // Appends mono values; every full frame is analysed at once.
    void push(const float* mono, std::size_t count);

    // Room for the expected number of frames, so the rows are not copied as they grow;
    // a guess beyond a sane size is ignored and the rows grow as needed.
    void reserveFrames(uint64_t frames);

    // Drops a partial frame so that frames never span a gap in the input.
    void restart() noexcept { fill_ = 0; }

    std::size_t bands() const noexcept { return bands_; }
    std::size_t frameCount() const noexcept { return active_.size(); }
    std::size_t activeCount() const noexcept { return activeCount_; }
    bool isActive(std::size_t frame) const noexcept { return active_[frame] != 0; }
    const uint8_t* row(std::size_t frame) const noexcept { return rows_.data() + frame * bands_; }
    const std::vector<double>& bandSums() const noexcept { return bandSums_; }

    // The noise scale Q: band power of unit-variance white noise through the window.
    double noiseScale() const noexcept { return noiseScale_; }

    // Band byte of a band power: 1 dB steps, byte 200 at 0 dB, clamped to 0..255.
    static uint8_t bandByte(double power) noexcept;

private:
    void analyseFrame();

    std::size_t n_;
    std::size_t bands_;
    double silenceLevel_;
    double powerScale_ = 0.0;
    double noiseScale_ = 0.0;
    RealFft fft_;
    std::vector<float> window_;
    std::vector<float> frame_;
    std::vector<float> windowed_;
    std::vector<float> power_;
    std::size_t fill_ = 0;
    std::vector<uint8_t> rows_;
    std::vector<uint8_t> active_;
    std::size_t activeCount_ = 0;
    std::vector<double> bandSums_;
};

}  // namespace lumora::la
