#pragma once

#include "lossless/frame_collector.h"
#include "lumora_analysis.h"

#include <cstdint>

namespace lumora::la {

struct SourceTraits {
    int32_t sampleRate = 0;
    int32_t bitsPerSample = 0;
    bool isFloat = false;
    uint32_t sampleBits = 0;  // OR of every sample read
};

// What the decision needs beyond the fields written into LaResult.
struct SpectrumFindings {
    bool padded = false;
    bool cliff = false;
    double contentEdgeHz = 0.0;  // hi-res only: where the content stops above the floor
    double highCliffHz = 0.0;    // hi-res only: a cliff searched up to 30 kHz
};

// Computes effective bits, the long-term spectrum, noise floor, cut-off, cliff,
// stability, holes and the ultrasonic measurements from the collected frames, writing
// them into result (flags included) and returning what the verdict also needs.
SpectrumFindings measureSpectrum(const FrameCollector& frames, const LaOptions& options,
                                 const SourceTraits& source, LaResult& result);

}  // namespace lumora::la
