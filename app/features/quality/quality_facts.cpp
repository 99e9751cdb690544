/*
 * Brings stored and fresh check results into one shape and judges whether the spectrum ends early.
 */
#include "features/quality/quality_facts.h"

namespace lumora::quality {

QualityFacts QualityFacts::fromStored(const StoredQualityCheck& check) {
    // Filled by position, so the order must follow the fields of QualityFacts; two swapped doubles
    // would still compile.
    return {check.verdict,       check.confidence, check.estimatedSource,
            check.cutoffHz,      check.steepnessDb, check.effectiveBits,
            check.bitsPerSample, check.sampleRate, check.holeRatio,
            check.ultrasonicDb,  check.estimatedSourceRate, check.flags,
            check.ltas};
}

QualityFacts QualityFacts::fromAnalysis(const LosslessAnalysis& analysis) {
    return {analysis.verdict,       analysis.confidence, analysis.estimatedSource,
            analysis.cutoffHz,      analysis.steepnessDb, analysis.effectiveBits,
            analysis.bitsPerSample, analysis.sampleRate, analysis.holeRatio,
            analysis.ultrasonicDb,  analysis.estimatedSourceRate, analysis.flags,
            analysis.ltas};
}

bool QualityFacts::hasCutoff() const noexcept {
    // At 44100 Hz the limit is 22050 * 0.995 = 21939.75 Hz: 20000 counts as a cut-off, 22000 does
    // not. A zero rate gives a limit of 0, which rules out dividing by it in cutoffFraction.
    return cutoffHz > 0 && cutoffHz < sampleRate / 2.0 * 0.995;
}

std::optional<double> QualityFacts::cutoffFraction() const noexcept {
    if (!hasCutoff())
        return std::nullopt;
    return cutoffHz / (sampleRate / 2.0);
}

}  // namespace lumora::quality
