/*
 * Sorts a measured stream into a verdict through a fixed chain of threshold tests in which the
 * first match wins. decideVerdict turns away streams with too few active frames, sends high sample
 * rates to decideHighResolution and judges the rest by their cutoff frequency. The padding test
 * runs last because it may replace a verdict already reached. Measurements are read from the
 * result itself as well as from the findings, so the result must hold them before the call.
 */
#include "lossless/verdict.h"

#include <algorithm>

namespace lumora::la {

namespace {

// The limits are tested from the lowest source class upwards, and a cutoff equal to a limit falls
// in the lower class.
int32_t lossySource(double hz, const LaOptions& o) noexcept {
    if (hz <= o.src_128_max_hz)
        return LA_SOURCE_MP3_128_OR_LESS;
    if (hz <= o.src_192_max_hz)
        return LA_SOURCE_MP3_192;
    return LA_SOURCE_MP3_256_320_OR_AAC;
}

void decideHighResolution(const SpectrumFindings& f, const LaOptions& o, LaResult& r) noexcept {
    const double edge = f.contentEdgeHz;
    // An edge of 0 counts as no edge found, not as a very low one.
    const bool lowEdge = edge > 0.0 && edge <= o.ultra_content_max_hz;
    const bool quietUltrasonic = r.ultrasonicDb <= o.ultra_margin_db;
    if (quietUltrasonic || lowEdge) {
        r.verdict = LA_UPSAMPLED_HIRES;
        r.confidence = (quietUltrasonic && lowEdge) || r.ultrasonicDb <= o.ultra_high_conf_db
                           ? LA_CONFIDENCE_HIGH
                           : LA_CONFIDENCE_MEDIUM;
        // A cliff, when there is one, outranks the content edge for guessing the rate. Without a
        // positive edge, or with one above src48_max_hz, the rate stays 0.
        const double sourceEdge = f.highCliffHz > 0.0 ? f.highCliffHz : edge;
        if (sourceEdge > 0.0 && sourceEdge <= o.src44_max_hz)
            r.estimatedSourceRate = 44100;
        else if (sourceEdge > o.src44_max_hz && sourceEdge <= o.src48_max_hz)
            r.estimatedSourceRate = 48000;
        else
            r.estimatedSourceRate = 0;
        if (f.highCliffHz > 0.0 && f.highCliffHz <= o.src_320_max_hz) {
            r.flags |= LA_FLAG_HIRES_LOSSY_CLIFF;
            r.estimatedSource = lossySource(f.highCliffHz, o);
        } else {
            r.estimatedSource = LA_SOURCE_NONE;
        }
    } else if (r.hfEnergyDb >= o.min_hf_energy_db) {
        // Only the upsampled branch writes estimatedSourceRate; here it keeps the value the caller
        // put in.
        r.verdict = LA_GENUINE;
        r.confidence =
            r.ultrasonicDb >= o.ultra_margin_db + 10.0f ? LA_CONFIDENCE_HIGH : LA_CONFIDENCE_MEDIUM;
    } else {
        r.verdict = LA_INCONCLUSIVE;
        r.confidence = LA_CONFIDENCE_LOW;
    }
}

}  // namespace

void decideVerdict(const SpectrumFindings& f, const LaOptions& o, int32_t sampleRate,
                   LaResult& r) noexcept {
    const double fs = sampleRate;
    const double nyquist = fs / 2.0;
    // Taking the smaller bar lets low sample rates qualify, whose Nyquist frequency may lie below
    // the fixed cutoff.
    const double full =
        std::min(double(o.genuine_min_cutoff_hz), double(o.genuine_min_cutoff_ratio) * nyquist);
    const double cutoff = r.cutoffHz;
    r.estimatedSource = LA_SOURCE_NONE;
    if (r.activeFrames < o.min_active_frames) {
        r.verdict = LA_INCONCLUSIVE;
        r.confidence = LA_CONFIDENCE_LOW;
    } else if (fs >= o.hires_min_sample_rate) {
        decideHighResolution(f, o, r);
    } else if (cutoff >= full) {
        if (nyquist <= o.hole_start_hz || r.hfEnergyDb >= o.min_hf_energy_db) {
            r.verdict = LA_GENUINE;
            r.confidence = cutoff >= 0.97 * nyquist ? LA_CONFIDENCE_HIGH : LA_CONFIDENCE_MEDIUM;
        } else {
            r.verdict = LA_INCONCLUSIVE;
            r.confidence = LA_CONFIDENCE_LOW;
        }
    } else if (f.cliff && cutoff >= o.lossy_min_cutoff_hz) {
        r.verdict = LA_LOSSY_UPCONVERT;
        int votes = 0;
        // Each comparison adds 0 or 1. A cutoff at or below both source limits earns two votes,
        // which is medium confidence by itself; one more sign makes it high.
        votes += r.steepnessDb >= o.cliff_drop_db + o.steep_bonus_db;
        votes += r.cutoffStabilityHz <= o.stability_good_hz;
        votes += r.holeRatio >= o.hole_conf_ratio;
        votes += cutoff <= o.src_192_max_hz;
        votes += cutoff <= o.src_128_max_hz;
        r.confidence = votes >= 3 ? LA_CONFIDENCE_HIGH
                                  : (votes == 2 ? LA_CONFIDENCE_MEDIUM : LA_CONFIDENCE_LOW);
        if (fs < 40000.0)
            r.estimatedSource = LA_SOURCE_UNKNOWN_LOSSY;
        else if (cutoff <= o.src_320_max_hz)
            r.estimatedSource = lossySource(cutoff, o);
        else
            r.estimatedSource = LA_SOURCE_UNKNOWN_LOSSY;
    } else {
        r.verdict = LA_INCONCLUSIVE;
        r.confidence = LA_CONFIDENCE_LOW;
    }
    // Padding overrides even the low-confidence result for too few active frames, but an upsampled
    // or lossy verdict stands.
    if (f.padded && (r.verdict == LA_GENUINE || r.verdict == LA_INCONCLUSIVE)) {
        r.verdict = LA_PADDED_BITS;
        r.confidence = LA_CONFIDENCE_HIGH;
    }
}

}  // namespace lumora::la
