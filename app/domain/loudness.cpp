#include "domain/loudness.h"

#include <limits>

namespace lumora {
namespace {

constexpr std::uint32_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

void appendLeb128(QByteArray& out, std::uint64_t value) {
    while (value > 0x7F) {
        out.append(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
}

// Reads one unsigned LEB128 number at pos. Groups beyond 64 bits add nothing; a number
// cut off by the end keeps what was read.
std::uint64_t readLeb128(const QByteArray& bytes, qsizetype& pos) noexcept {
    std::uint64_t value = 0;
    unsigned shift = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[pos++]);
        if (shift < 64)
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        shift += 7;
        if (byte < 0x80)
            break;
    }
    return value;
}

std::uint32_t saturatingAdd(std::uint32_t a, std::uint64_t b) noexcept {
    return b >= kMaxCount - a ? kMaxCount : static_cast<std::uint32_t>(a + b);
}

}  // namespace

QByteArray encodeLoudnessHist(std::span<const std::uint32_t> counts) {
    QByteArray out;
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        appendLeb128(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(i) - previous));
        appendLeb128(out, counts[i]);
        previous = static_cast<std::int64_t>(i);
    }
    return out;
}

LoudnessHistogram decodeLoudnessHist(const QByteArray& bytes) noexcept {
    LoudnessHistogram bins{};
    qsizetype pos = 0;
    // The next bin a step of 1 would reach; kept unsigned and bounded, so a huge step
    // cannot wrap it back into range.
    std::uint64_t next = 0;
    while (pos < bytes.size()) {
        const std::uint64_t step = readLeb128(bytes, pos);
        const std::uint64_t count = pos < bytes.size() ? readLeb128(bytes, pos) : 0;
        if (step == 0 && next == 0)
            continue;  // the running index stays at -1, outside every bin
        if (step > kLoudnessBins - next + 1)
            break;  // beyond the last bin; steps are never negative, so nothing follows
        const std::uint64_t index = next + step - 1;
        if (index >= kLoudnessBins)
            break;
        bins[index] = saturatingAdd(bins[index], count);
        next = index + 1;
    }
    return bins;
}

LoudnessHistogram sumLoudnessHists(std::span<const std::vector<std::uint32_t>> hists) noexcept {
    LoudnessHistogram sums{};
    for (const auto& hist : hists) {
        const std::size_t n = std::min(hist.size(), kLoudnessBins);
        for (std::size_t j = 0; j < n; ++j)
            sums[j] = saturatingAdd(sums[j], hist[j]);
    }
    return sums;
}

bool loudnessSupported(AudioCodec codec) noexcept {
    switch (codec) {
        case AudioCodec::ape:
        case AudioCodec::dsd:
        case AudioCodec::other:
            return false;
        default:
            return true;
    }
}

std::optional<LoudnessStatus> loudnessStatusFromIndex(qint64 index) noexcept {
    if (index < 0 || index > static_cast<qint64>(LoudnessStatus::failed))
        return std::nullopt;
    return static_cast<LoudnessStatus>(index);
}

}  // namespace lumora
