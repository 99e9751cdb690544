#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace lumora::la {

// Windowed-sinc interpolator for 4x oversampling: phase 0 is the sample itself, phases
// 1 to 3 lie a quarter, a half and three quarters of a sample later. One constant table
// serves the whole process.
class TruePeakFilter {
public:
    static constexpr int kPhases = 4;
    static constexpr int kTaps = 48;
    static constexpr int kCentre = 23;  // tap that lines up with the current sample

    // Built on first use; safe to call from any thread.
    static const TruePeakFilter& instance();

    const float* phase(int p) const noexcept { return taps_[static_cast<size_t>(p)].data(); }

    // No interpolated value exceeds this times the largest sample in its window.
    float gainBound() const noexcept { return gainBound_; }

private:
    TruePeakFilter();

    std::array<std::array<float, kTaps>, kPhases> taps_{};
    float gainBound_ = 1.0F;
};

// Interpolated peak of one channel over a stream of blocks. Each block is scanned behind
// the last 47 samples of the previous one, so every position sees its full window.
class TruePeakScanner {
public:
    static constexpr size_t kHistory = TruePeakFilter::kTaps - 1;

    explicit TruePeakScanner(const TruePeakFilter& filter);

    // Room for the next block's samples; valid until scan().
    float* prepare(size_t frames);

    // Scans what prepare() made room for, raising peak, and keeps the tail for the next
    // block.
    void scan(double& peak);

    // Flushes the last positions of the stream through zero padding.
    void finish(double& peak);

private:
    void scanBuffer(double& peak);

    const TruePeakFilter& filter_;
    std::vector<float> buffer_;
};

}  // namespace lumora::la
