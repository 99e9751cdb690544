#pragma once

#include "domain/quality.h"

#include <QList>

#include <optional>

namespace lumora::quality {

// What the quality screens show of one result, whether read back from storage or fresh
// from an analysis.
struct QualityFacts {
    LosslessVerdict verdict = LosslessVerdict::inconclusive;
    LosslessConfidence confidence = LosslessConfidence::low;
    LossySource estimatedSource = LossySource::none;
    double cutoffHz = 0;
    double steepnessDb = 0;
    int effectiveBits = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    double holeRatio = 0;
    // 900 and above: not measured.
    double ultrasonicDb = 0;
    // 0: none estimated.
    int estimatedSourceRate = 0;
    int flags = 0;
    // In dB, lowest band first; absent when the stored check was read without it.
    std::optional<QList<double>> ltas;

    // The analysis found that an up-sampled file's own source was lossy.
    static constexpr int kLossySourceFlag = 32;

    static QualityFacts fromStored(const StoredQualityCheck& check);
    static QualityFacts fromAnalysis(const LosslessAnalysis& analysis);

    // The spectrum stops clearly below the Nyquist frequency; never without a rate.
    bool hasCutoff() const noexcept;
    // cutoffHz over the Nyquist frequency, when there is a cut-off.
    std::optional<double> cutoffFraction() const noexcept;
    bool sourceLooksLossy() const noexcept { return (flags & kLossySourceFlag) != 0; }
};

}  // namespace lumora::quality
