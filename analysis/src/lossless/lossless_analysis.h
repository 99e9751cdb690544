#pragma once

#include "lumora_analysis.h"

#include <cstdint>

namespace lumora::la {

struct AnalysisCallbacks {
    const int32_t* cancel = nullptr;
    LaProgressCallback progress = nullptr;
    void* user = nullptr;
};

struct SpectrogramTarget {
    uint8_t* pixels = nullptr;  // width * height bytes, or null for none
    int32_t width = 0;
    int32_t height = 0;
};

// The whole analysis of one file with already checked arguments and options: clears
// and fills result and returns a result code. May throw (std::bad_alloc); the C
// interface turns that into a decode error.
int32_t analyzeLossless(const char* path, const LaOptions& options, LaResult& result,
                        const AnalysisCallbacks& callbacks, const SpectrogramTarget& spectrogram);

}  // namespace lumora::la
