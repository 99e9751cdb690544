#pragma once

#include "domain/audio_format.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumora {

// Bin i counts measurement blocks with -70 + 0.2 i <= L < -70 + 0.2 (i + 1) LUFS; blocks
// at +5 LUFS or louder fall into the last bin.
inline constexpr std::size_t kLoudnessBins = 375;
using LoudnessHistogram = std::array<std::uint32_t, kLoudnessBins>;

// The stored form: (step, count) pairs of unsigned LEB128 numbers, one pair per
// non-empty bin in ascending order, the step counted from the previous non-empty bin
// (from -1 for the first). No header; an empty histogram is the empty string.
QByteArray encodeLoudnessHist(std::span<const std::uint32_t> counts);
// Never fails. Malformed input never reaches a bin past the last: decoding stops once
// the running bin index has passed it, and counts saturate instead of wrapping.
LoudnessHistogram decodeLoudnessHist(const QByteArray& bytes) noexcept;
// Bin-wise sums (saturating) of histograms of any length; entries past the last bin
// are ignored.
LoudnessHistogram sumLoudnessHists(std::span<const std::vector<std::uint32_t>> hists) noexcept;

bool loudnessSupported(AudioCodec codec) noexcept;

// Stored by index; the order is part of the database format.
enum class LoudnessStatus { ok, unsupported, failed };
std::optional<LoudnessStatus> loudnessStatusFromIndex(qint64 index) noexcept;

// A successful loudness measurement of one file, as the analysis library reports it and
// the loudness repository stores it.
struct LoudnessMeasure {
    std::optional<double> integratedLufs;  // none when no block passed the gates
    double truePeak = 0;                   // linear
    std::vector<std::uint32_t> hist;       // kLoudnessBins bins of 0.2 LU from -70 LUFS

    friend bool operator==(const LoudnessMeasure&, const LoudnessMeasure&) = default;
};

// A track waiting to be measured.
struct LoudnessCandidate {
    QString id;
    QString title;
    std::optional<QString> location;
};

// ReplayGain coverage of the library.
struct LoudnessBreakdown {
    int total = 0;
    int have = 0;     // with a track or album gain
    int pending = 0;  // the next run would measure them
    int rest = 0;     // total - have - pending

    friend bool operator==(const LoudnessBreakdown&, const LoudnessBreakdown&) = default;
};

}  // namespace lumora
