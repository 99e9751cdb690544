#pragma once

#include "decode/decoder.h"
#include "loudness/loudness_meter.h"

#include <cstdint>

namespace lumora::la {

// Measures an open decoder to its end. Returns a result code of the C interface;
// `out` is written only on success.
int32_t measureDecoderLoudness(Decoder& decoder, const int32_t* cancel,
                               LoudnessMeasurement& out);

}  // namespace lumora::la
