#pragma once

#include "loudness/k_weighting.h"
#include "loudness/loudness_gating.h"
#include "loudness/true_peak.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::la {

// What one pass over a file measures.
struct LoudnessMeasurement {
    double integratedLufs = 0.0;
    double truePeak = 0.0;    // linear, never below samplePeak
    double samplePeak = 0.0;  // linear, full scale 1.0
    uint64_t frames = 0;
    LoudnessHistogram hist{};
};

// BS.1770 channel weights by channel count. Layouts are assumed in the usual WAV order:
// quad has its surrounds at 2 and 3; five channels are L R C Ls Rs; six and more carry the
// LFE at 3, which does not count.
std::vector<double> loudnessChannelWeights(int channels);

// Integrated loudness, true peak and sample peak of an interleaved stream, fed block by
// block. 400 ms blocks start every 100 ms.
class LoudnessMeter {
public:
    // sampleRate and channels must be above 0.
    LoudnessMeter(int sampleRate, int channels);

    // Full-scale 32-bit samples: 2^31 is 1.0.
    void addFrames(const int32_t* interleaved, size_t frames);

    // Flushes the true-peak interpolator and gates the blocks; call once at the end.
    LoudnessMeasurement finish();

private:
    struct Channel {
        KWeightingFilter filter;
        TruePeakScanner peak;
        double weight;
    };

    void closeStep();

    uint64_t sampleRate_;
    std::vector<Channel> channels_;
    std::vector<double> frameEnergy_;

    double samplePeak_ = 0.0;
    double interpolatedPeak_ = 0.0;

    double stepEnergy_ = 0.0;
    uint64_t frames_ = 0;
    uint64_t nextStep_ = 1;
    uint64_t nextBoundary_ = 0;
    uint64_t lastBoundary_ = 0;
    std::vector<double> stepEnergies_;
    std::vector<uint64_t> stepLengths_;
    std::vector<double> blocks_;
};

}  // namespace lumora::la
