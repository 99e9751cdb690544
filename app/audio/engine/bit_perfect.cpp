/*
 * Judges whether samples reach the output unchanged by comparing the formats, rates, channels and
 * gain of source and output. Format names become depths first: a range for the source, a single
 * figure for the output. A proven mismatch gives false, a missing or ambiguous value gives none,
 * and true is left for the case where every comparison is settled.
 */
#include "audio/engine/bit_perfect.h"

#include <QRegularExpression>

#include <cmath>

namespace lumora::engine {

namespace {

bool startsWithAny(const QString& text, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// libmpv names its floating formats "float" and "double" (planar with a trailing
// "p"); "dbl" is kept for sources that abbreviate.
bool isWideFormat(const QString& lower) {
    return startsWithAny(lower, {"s32", "float", "double", "dbl"});
}

}  // namespace

std::optional<DepthRange> formatDepthRange(const QString& format) {
    const QString lower = format.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    if (lower.startsWith(QLatin1String("u8")))
        return DepthRange{8, 8};
    if (lower.startsWith(QLatin1String("s16")))
        return DepthRange{16, 16};
    if (lower.startsWith(QLatin1String("s24")))
        return DepthRange{24, 24};
    // Such a container may hold anything above 16 bits, hence the minimum of 17.
    if (isWideFormat(lower))
        return DepthRange{32, 17};
    if (lower.startsWith(QLatin1String("s64")))
        return DepthRange{64, 17};
    return std::nullopt;
}

std::optional<int> outputFormatDepth(const QString& format) {
    const std::optional<DepthRange> range = formatDepthRange(format);
    if (!range)
        return std::nullopt;
    if (isWideFormat(format.toLower()))
        return 32;
    return range->nominal;
}

// Matches lower-case names only: "s24p" gives 24, while "s32" and "float" give none.
std::optional<int> bitDepthOf(const std::optional<QString>& format) {
    if (!format)
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^[su](16|24)"));
    const QRegularExpressionMatch match = pattern.match(*format);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<bool> evaluateBitPerfect(const BitPerfectInputs& in) {
    if (!in.applicable)
        return std::nullopt;
    if (!in.exclusive || in.altered)
        return false;
    // The tolerance absorbs rounding: 0.99995 still counts as unity, 0.999 does not.
    if (std::abs(in.volume - 1.0) > 0.0001)
        return false;
    // Doubt is noted rather than returned, so that a later certain mismatch can still give false.
    // Known and equal rates clear it, and the depth check may set it again.
    bool doubt = true;
    if (in.sourceRate && in.outputRate) {
        if (*in.sourceRate != *in.outputRate)
            return false;
        doubt = false;
    }
    const std::optional<DepthRange> range =
        in.sourceFormat ? formatDepthRange(*in.sourceFormat) : std::nullopt;
    const std::optional<int> depth =
        in.outputFormat ? outputFormatDepth(*in.outputFormat) : std::nullopt;
    // For an "s32" source (32, at least 17), an "s16" output loses bits for certain, as 16 < 17.
    // An "s24" output is doubtful, since 24 lies between 17 and 32, and "s32" passes.
    if (!range || !depth) {
        doubt = true;
    } else if (*depth < range->minimum) {
        return false;
    } else if (*depth < range->nominal) {
        doubt = true;
    }
    if (!in.sourceChannels || !in.outputChannels)
        return std::nullopt;
    if (*in.sourceChannels != *in.outputChannels)
        return false;
    if (doubt)
        return std::nullopt;
    return true;
}

}  // namespace lumora::engine
