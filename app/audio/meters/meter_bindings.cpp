/*
 * Resolves the meter functions of the analysis library in a given directory, checks that both
 * sides agree on the struct sizes and keeps the resulting function table per thread and directory.
 */
#include "meter_bindings.h"

#include <map>

namespace lumora::audio {

std::optional<MeterBindings> MeterBindings::tryLoad(const BindingError& onError,
                                                    const QString& directory) {
    // Being thread_local, the map needs no lock. Failures are not stored, so a later call tries
    // the directory again.
    thread_local std::map<QString, MeterBindings> cache;
    if (auto it = cache.find(directory); it != cache.end())
        return it->second;
    MeterBindings b;
    if (!bindExports(directory,
                     {{"la_meter_options_size", reinterpret_cast<void**>(&b.optionsSize)},
                      {"la_meter_info_size", reinterpret_cast<void**>(&b.infoSize)},
                      {"la_meter_default_options", reinterpret_cast<void**>(&b.defaultOptions)},
                      {"la_meter_probe", reinterpret_cast<void**>(&b.probe)},
                      {"la_meter_timeline", reinterpret_cast<void**>(&b.timeline)}},
                     onError))
        return std::nullopt;
    // Compared before any struct is passed across: with a different layout the library could read
    // or write beyond the caller's options or info.
    const std::int32_t options = b.optionsSize();
    const std::int32_t info = b.infoSize();
    if (options != kLaMeterOptionsSize || info != kLaMeterInfoSize) {
        if (onError)
            onError(sizeMismatch(
                QStringLiteral("la_meter_options/la_meter_info"),
                QString::number(options) + u'/' + QString::number(info),
                QString::number(kLaMeterOptionsSize) + u'/' + QString::number(kLaMeterInfoSize)));
        return std::nullopt;
    }
    cache.emplace(directory, b);
    return b;
}

}  // namespace lumora::audio
