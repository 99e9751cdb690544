/*
 * Loads the loudness exports of a directory and hands out copies of the function pointers once the
 * library's result struct is known to match.
 */
#include "loudness_bindings.h"

#include <map>

namespace lumora::audio {

std::optional<LoudnessBindings> LoudnessBindings::tryLoad(const BindingError& onError,
                                                          const QString& directory) {
    // Only successes are stored, so a failed load is tried and reported again on the next call.
    thread_local std::map<QString, LoudnessBindings> cache;
    if (auto it = cache.find(directory); it != cache.end())
        return it->second;
    LoudnessBindings b;
    if (!bindExports(directory,
                     {{"la_loudness_result_size", reinterpret_cast<void**>(&b.resultSize)},
                      {"la_loudness", reinterpret_cast<void**>(&b.loudness)},
                      {"la_loudness_from_hist", reinterpret_cast<void**>(&b.fromHist)}},
                     onError))
        return std::nullopt;
    // Must precede any measurement: a library with a larger struct would write past
    // LaLoudnessResult.
    const std::int32_t size = b.resultSize();
    if (size != kLaLoudnessResultSize) {
        if (onError)
            onError(sizeMismatch(QStringLiteral("la_loudness_result"), QString::number(size),
                                 QString::number(kLaLoudnessResultSize)));
        return std::nullopt;
    }
    cache.emplace(directory, b);
    return b;
}

}  // namespace lumora::audio
