#pragma once

#include "audio/analysis/analysis_library.h"

#include <lumora_analysis.h>

#include <QString>

#include <functional>
#include <optional>

namespace lumora::audio {

using BindingError = std::function<void(const QString&)>;

// The record sizes this application was built for.
inline constexpr std::int32_t kLaResultSize = 1112;
inline constexpr std::int32_t kLaLoudnessResultSize = 1552;
inline constexpr std::int32_t kLaMeterOptionsSize = 32;
inline constexpr std::int32_t kLaMeterInfoSize = 32;

// The lossless-analysis exports. Bound anew on every tryLoad: nothing is cached.
struct LaBindings {
    std::int32_t (*version)() = nullptr;
    std::int32_t (*optionsSize)() = nullptr;
    std::int32_t (*resultSize)() = nullptr;
    void (*defaultOptions)(LaOptions*) = nullptr;
    std::int32_t (*setOption)(LaOptions*, const char*, double) = nullptr;
    std::int32_t (*analyze)(const char*, const LaOptions*, LaResult*, const std::int32_t*,
                            LaProgressCallback, void*, std::uint8_t*, std::int32_t,
                            std::int32_t) = nullptr;

    // The bindings of the library in directory, or none with onError told why.
    static std::optional<LaBindings> tryLoad(
        const BindingError& onError = {},
        const QString& directory = AnalysisLibrary::defaultDirectory());
};

// The text of a size mismatch, for every binding family.
QString sizeMismatch(const QString& record, const QString& native, const QString& expected);

// Opens the library in directory and resolves each name into the matching slot; on
// failure onError hears "cannot load native analysis library: ..." and false returns.
bool bindExports(const QString& directory,
                 std::initializer_list<std::pair<const char*, void**>> exports,
                 const BindingError& onError);

}  // namespace lumora::audio
