#pragma once

#include "lossless/spectrum_measures.h"
#include "lumora_analysis.h"

namespace lumora::la {

// Turns the measurements into verdict, confidence, estimated source and source rate
// (and flag bit 5) of result.
void decideVerdict(const SpectrumFindings& findings, const LaOptions& options, int32_t sampleRate,
                   LaResult& result) noexcept;

}  // namespace lumora::la
