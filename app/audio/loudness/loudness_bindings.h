#pragma once

#include "audio/analysis/la_bindings.h"

namespace lumora::audio {

// The loudness exports. Kept per thread once they passed the size check: the UI
// thread holds its own, and every worker starts with none.
struct LoudnessBindings {
    std::int32_t (*resultSize)() = nullptr;
    std::int32_t (*loudness)(const char*, LaLoudnessResult*, const std::int32_t*) = nullptr;
    double (*fromHist)(const std::uint32_t*, std::int32_t) = nullptr;

    static std::optional<LoudnessBindings> tryLoad(
        const BindingError& onError = {},
        const QString& directory = AnalysisLibrary::defaultDirectory());
};

}  // namespace lumora::audio
