#pragma once

#include <QString>

#include <optional>

namespace lumora::engine {

// A sample format's nominal depth and the least depth it may really carry (a 32-bit
// or floating container often holds 24-bit audio).
struct DepthRange {
    int nominal = 0;
    int minimum = 0;

    friend bool operator==(const DepthRange&, const DepthRange&) = default;
};

// By libmpv's format names ("s16", "s32p", "floatp", "double", "s64" ...); none for a
// format that carries no PCM depth to judge (such as "spdif-ac3") or an empty text.
std::optional<DepthRange> formatDepthRange(const QString& format);

// The depth an output format delivers: 32 for 32-bit and floating formats.
std::optional<int> outputFormatDepth(const QString& format);

// 16 or 24 for the integer formats of that depth, else none.
std::optional<int> bitDepthOf(const std::optional<QString>& format);

struct BitPerfectInputs {
    bool exclusive = false;
    bool applicable = true;
    bool altered = false;
    // The player gain: anything but unity changes the samples.
    double volume = 1.0;
    std::optional<int> sourceRate;
    std::optional<int> outputRate;
    std::optional<QString> sourceFormat;
    std::optional<QString> outputFormat;
    std::optional<int> sourceChannels;
    std::optional<int> outputChannels;
};

// True, false, or none when it cannot be told.
std::optional<bool> evaluateBitPerfect(const BitPerfectInputs& in);

}  // namespace lumora::engine
