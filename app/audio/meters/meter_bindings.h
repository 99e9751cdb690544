#pragma once

#include "audio/analysis/la_bindings.h"

namespace lumora::audio {

// The meter-timeline exports, kept per thread once they passed the size check.
struct MeterBindings {
    std::int32_t (*optionsSize)() = nullptr;
    std::int32_t (*infoSize)() = nullptr;
    void (*defaultOptions)(LaMeterOptions*) = nullptr;
    std::int32_t (*probe)(const char*, const LaMeterOptions*, LaMeterInfo*) = nullptr;
    std::int32_t (*timeline)(const char*, const LaMeterOptions*, std::uint8_t*, std::uint8_t*,
                             std::int32_t, LaMeterInfo*, const std::int32_t*) = nullptr;

    static std::optional<MeterBindings> tryLoad(
        const BindingError& onError = {},
        const QString& directory = AnalysisLibrary::defaultDirectory());
};

}  // namespace lumora::audio
