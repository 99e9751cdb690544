/*
 * Turns a mono stream into half-overlapping spectral frames, each reduced to a row of band bytes
 * and an active flag. push() fills frame_ and calls analyseFrame() whenever it is full, then keeps
 * the second half as the start of the next frame. analyseFrame() measures the level, applies the
 * window, runs the FFT and appends to rows_ and active_, which grow together so that a frame
 * number indexes both. The scales computed in the constructor make band powers independent of the
 * frame length for a steady tone's peak.
 */
#include "lossless/frame_collector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumora::la {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kBinsPerBand = 8;
}  // namespace

FrameCollector::FrameCollector(std::size_t fftSize, double silenceLevel)
    : n_(fftSize),
      bands_(fftSize / 16),
      silenceLevel_(silenceLevel),
      fft_(fftSize),
      window_(fftSize),
      frame_(fftSize),
      windowed_(fftSize),
      power_(fftSize / 2),
      bandSums_(fftSize / 16, 0.0) {
    double sum = 0.0;
    double sumSquares = 0.0;
    for (std::size_t i = 0; i < n_; ++i) {
        // Dividing by n_ rather than n_ - 1 gives the periodic Hann window, whose copies shifted
        // by half a frame add up to 1.
        const double w =
            0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n_));
        window_[i] = static_cast<float>(w);
        sum += w;
        sumSquares += w * w;
    }
    // Scales a full-scale cosine centred on a bin to a peak power of 1: its raw peak is (sum / 2)
    // squared.
    powerScale_ = 4.0 / (sum * sum);
    noiseScale_ = 4.0 * sumSquares / (sum * sum);
}

uint8_t FrameCollector::bandByte(double power) noexcept {
    // The tiny offset keeps log10 finite for zero power, which lands at -200 dB and so at byte 0.
    // A power of 0.1875 is -7.27 dB, rounds to -7 and gives byte 193.
    const float level = std::floor(10.0f * std::log10(static_cast<float>(power) + 1e-20f) + 0.5f);
    const float value = level + 200.0f;
    // Written as a negation so that NaN also ends up as 0 instead of reaching the integer cast.
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<uint8_t>(value);
}

void FrameCollector::reserveFrames(uint64_t frames) {
    constexpr uint64_t kMaxReservedBytes = uint64_t{64} << 20;
    // Dividing the limit avoids an overflow in frames * bands_. With 128 bands, up to 524288
    // frames are reserved.
    if (frames == 0 || frames > kMaxReservedBytes / bands_)
        return;
    rows_.reserve(static_cast<std::size_t>(frames) * bands_);
    active_.reserve(static_cast<std::size_t>(frames));
}

void FrameCollector::push(const float* mono, std::size_t count) {
    while (count > 0) {
        const std::size_t take = std::min(count, n_ - fill_);
        std::memcpy(frame_.data() + fill_, mono, take * sizeof(float));
        fill_ += take;
        mono += take;
        count -= take;
        if (fill_ == n_) {
            analyseFrame();
            const std::size_t half = n_ / 2;
            std::memmove(frame_.data(), frame_.data() + half, half * sizeof(float));
            // The next frame needs only n_ / 2 new values: with n_ = 2048, 3072 values yield two
            // frames.
            fill_ = half;
        }
    }
}

void FrameCollector::analyseFrame() {
    // Eight partial sums: one long chain of dependent additions would dominate the frame.
    double partial[8] = {};
    // Relies on n_ being a multiple of 8.
    for (std::size_t i = 0; i < n_; i += 8) {
        for (std::size_t k = 0; k < 8; ++k)
            partial[k] += static_cast<double>(frame_[i + k]) * frame_[i + k];
    }
    double squares = 0.0;
    for (double p : partial)
        squares += p;
    const double meanSquare = squares / static_cast<double>(n_);
    const bool active = meanSquare >= silenceLevel_;
    const std::size_t at = rows_.size();
    // The row is added, zero-filled, before the early return below, so even a silent frame has its
    // place.
    rows_.resize(at + bands_, 0);
    active_.push_back(active ? 1 : 0);
    if (active)
        ++activeCount_;
    // Digital silence needs no transform, as its zero row is already the right result.
    if (meanSquare == 0.0)
        return;
    for (std::size_t i = 0; i < n_; ++i)
        windowed_[i] = frame_[i] * window_[i];
    fft_.run(windowed_.data(), power_.data());
    uint8_t* row = rows_.data() + at;
    for (std::size_t b = 0; b < bands_; ++b) {
        double sum = 0.0;
        const float* bins = power_.data() + b * kBinsPerBand;
        for (std::size_t k = 0; k < kBinsPerBand; ++k)
            sum += bins[k];
        const double power = sum * powerScale_ / static_cast<double>(kBinsPerBand);
        row[b] = bandByte(power);
        // Inactive frames keep their bytes but stay out of the sums, which therefore go with
        // activeCount_, not frameCount().
        if (active)
            bandSums_[b] += power;
    }
}

}  // namespace lumora::la
