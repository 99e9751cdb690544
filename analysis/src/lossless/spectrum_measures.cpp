/*
 * Derives spectral measurements from the collected frames in a fixed chain: mean level per band, a
 * smoothed copy, the noise floor, the cliff and cut-off, then per-frame statistics and
 * high-resolution values. Each step feeds later ones: the cliff test needs the floor, and hole
 * counting needs the cut-off. Positions are band indexes, converted to Hz by the band width, and a
 * band's frequency is its centre. Levels are in dB with -200 as the bottom, while frame rows hold
 * bytes equal to dB plus 200.
 */
#include "lossless/spectrum_measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::la {

namespace {

// A frequency expressed in bands, clamped to a range every index computation can use
// without overflow; options are range-checked, but the band width can be tiny.
double inBands(double hz, double bandHz, std::size_t bands) {
    // Two bands beyond either end, so an out-of-range frequency still gives an index outside the
    // spectrum that callers can detect or clamp.
    const double limit = static_cast<double>(bands) + 2.0;
    return std::clamp(hz / bandHz, -limit, limit);
}

long bandCeil(double hz, double bandHz, std::size_t bands) {
    return static_cast<long>(std::ceil(inBands(hz, bandHz, bands)));
}

// For non-negative frequencies, the band that contains it, used for upper limits: 8000 Hz in the
// same setting gives 1486.
long bandTrunc(double hz, double bandHz, std::size_t bands) {
    return static_cast<long>(std::trunc(inBands(hz, bandHz, bands)));
}

// Used for widths, where the nearest whole number of bands is wanted: 300 Hz gives 56 there.
long bandRound(double hz, double bandHz, std::size_t bands) {
    return std::lround(inBands(hz, bandHz, bands));
}

// Byte threshold ceil(level) + 200, kept inside the int range.
int byteThreshold(double level) {
    // Row bytes are whole numbers, so comparing them with the rounded-up level equals comparing
    // with the exact one: -84.3 dB becomes 116, and byte 115, or -85 dB, is below it. The clamp
    // keeps the conversion to int defined.
    return static_cast<int>(std::ceil(std::clamp(level, -1.0e6, 1.0e6))) + 200;
}

// A fall in the smoothed spectrum: below is the mean level just under band, above is the mean from
// aboveStart upward, and the bands between are the slope.
struct Cliff {
    long band = -1;  // -1: none
    double drop = 0.0;
    double below = 0.0;
    double above = 0.0;
    long aboveStart = 0;
};

// Precomputes running sums and maxima so that each cliff candidate costs constant time, whatever
// the window size.
class SmoothedSpectrum {
public:
    explicit SmoothedSpectrum(std::vector<double> s) : s_(std::move(s)) {
        const std::size_t b = s_.size();
        // Entry i is the sum of the first i bands, hence one entry more than there are bands.
        prefix_.assign(b + 1, 0.0);
        for (std::size_t i = 0; i < b; ++i)
            prefix_[i + 1] = prefix_[i] + s_[i];
        // The extra last entry lies below any real level, so maxFrom(size()) is valid and acts as
        // an empty range.
        suffixMax_.assign(b + 1, -1.0e300);
        for (std::size_t i = b; i-- > 0;)
            suffixMax_[i] = std::max(s_[i], suffixMax_[i + 1]);
    }
    long size() const { return static_cast<long>(s_.size()); }
    double at(long i) const { return s_[static_cast<std::size_t>(i)]; }
    // Needs a positive count and a range inside the spectrum; nothing is checked here.
    double mean(long from, long count) const {
        return (prefix_[static_cast<std::size_t>(from + count)] -
                prefix_[static_cast<std::size_t>(from)]) /
               static_cast<double>(count);
    }
    double maxFrom(long i) const { return suffixMax_[static_cast<std::size_t>(i)]; }

    // The frequency where a cliff's level crosses the middle of its two sides.
    double cliffFrequency(const Cliff& cliff, long window, double bandHz) const {
        // Sides at -60 and -100 dB give a threshold of -80 dB. Scanning from the high side
        // downward finds the upper edge of the content, not an earlier dip on the lower side. If
        // no band reaches the threshold, the cliff's own band is used.
        const double threshold = (cliff.below + cliff.above) / 2.0;
        const long top = std::min(cliff.aboveStart + window, size() - 1);
        const long bottom = std::max(cliff.band - window, 0L);
        for (long j = top; j >= bottom; --j) {
            if (at(j) >= threshold)
                return (static_cast<double>(j) + 0.5) * bandHz;
        }
        return (static_cast<double>(cliff.band) + 0.5) * bandHz;
    }

    // Highest band above a level, as its centre frequency; 0 when none.
    double highestAbove(double level, double bandHz) const {
        for (long j = size() - 1; j >= 0; --j) {
            if (at(j) > level)
                return (static_cast<double>(j) + 0.5) * bandHz;
        }
        return 0.0;
    }

private:
    std::vector<double> s_;
    std::vector<double> prefix_;
    std::vector<double> suffixMax_;
};

// Scans cliff candidates first..last; `isCliff` decides on (drop, below, aboveStart).
template <typename IsCliff>
Cliff findCliff(const SmoothedSpectrum& s, long first, long last, long window, long width,
                double* largestDrop, IsCliff isCliff) {
    // Callers keep first at or above window and last at or below b - window - 1, so both means
    // stay inside the spectrum. An empty range returns band -1.
    Cliff best;
    const long b = s.size();
    for (long k = first; k <= last; ++k) {
        const double below = s.mean(k - window, window);
        // Close to the top the gap shrinks so that the upper window still fits; with the last
        // candidate limited as above, it still starts above k.
        const long a = std::min(b - window, k + width);
        const double above = s.mean(a, window);
        const double drop = below - above;
        // Counts rejected candidates too, so the caller learns the steepest fall even when none
        // qualifies.
        if (largestDrop)
            *largestDrop = std::max(*largestDrop, drop);
        // The strict comparison keeps the lowest band when two drops are equal.
        if (isCliff(drop, below, a) && (best.band < 0 || drop > best.drop))
            best = Cliff{k, drop, below, above, a};
    }
    return best;
}

}  // namespace

SpectrumFindings measureSpectrum(const FrameCollector& frames, const LaOptions& o,
                                 const SourceTraits& source, LaResult& result) {
    SpectrumFindings findings;
    const std::size_t bandCount = frames.bands();
    const long B = static_cast<long>(bandCount);
    const double fs = source.sampleRate;
    const double bandHz = fs / 2.0 / static_cast<double>(bandCount);
    const std::size_t activeCount = frames.activeCount();

    // Effective bits and padding.
    if (source.isFloat) {
        result.effectiveBits = source.bitsPerSample;
    } else if (source.sampleBits == 0) {
        result.effectiveBits = 0;
    } else {
        // Samples fill the 32-bit word from the top, so the lowest bit ever set gives the depth in
        // use: an OR of 0xFFFF0000 has 16 trailing zeros and yields 16 bits. The zero case is
        // taken out above because __builtin_ctz is undefined for it.
        result.effectiveBits = 32 - __builtin_ctz(source.sampleBits);
    }
    // A 24-bit file with 16 effective bits has 8 spare bits and just meets the default limit.
    // Digital silence has 0 effective bits and is left out, as it says nothing about padding.
    if (!source.isFloat && result.effectiveBits > 0 &&
        source.bitsPerSample - result.effectiveBits >= o.padded_min_zero_bits) {
        result.flags |= LA_FLAG_PADDED_BITS;
        findings.padded = true;
    }

    // Long-term band levels.
    std::vector<double> level(bandCount, -200.0);
    if (activeCount >= 1) {
        double total = 0.0;
        double high = 0.0;
        for (std::size_t b = 0; b < bandCount; ++b) {
            // Power is averaged before taking the logarithm. The added 1e-20 avoids log10(0) and
            // gives -200 dB, the same value as for bands without data.
            const double mean = frames.bandSums()[b] / static_cast<double>(activeCount);
            level[b] = 10.0 * std::log10(mean + 1e-20);
            total += mean;
            if ((static_cast<double>(b) + 0.5) * bandHz >= o.hole_start_hz)
                high += mean;
        }
        result.hfEnergyDb = total > 0.0 && high > 0.0
                                ? static_cast<float>(10.0 * std::log10(high / total + 1e-20))
                                : -200.0f;
    }
    for (std::size_t k = 0; k < LA_LTAS_BINS; ++k) {
        // With fewer bands than bins, neighbouring bins repeat a band instead of being empty.
        std::size_t lo = k * bandCount / LA_LTAS_BINS;
        std::size_t hi = (k + 1) * bandCount / LA_LTAS_BINS;
        lo = std::min(lo, bandCount - 1);
        hi = std::min(std::max(hi, lo + 1), bandCount);
        double value = -200.0;
        if (activeCount >= 1) {
            double sum = 0.0;
            // Goes back to power before averaging: 0 and -20 dB average to about -3 dB, where a
            // mean of the dB values would give -10.
            for (std::size_t b = lo; b < hi; ++b)
                sum += std::pow(10.0, level[b] / 10.0);
            value = 10.0 * std::log10(sum / static_cast<double>(hi - lo) + 1e-20);
        }
        result.ltas[k] = static_cast<float>(value);
    }

    // Smoothing over a window of odd width.
    long width = bandRound(o.smooth_hz, bandHz, bandCount);
    if (width < 2)
        width = 1;
    // An odd width has a middle band, so smoothing does not shift the spectrum: 28 becomes 29,
    // with 14 bands on either side.
    if (width % 2 == 0)
        ++width;
    const long radius = width / 2;
    std::vector<double> levelPrefix(bandCount + 1, 0.0);
    for (std::size_t b = 0; b < bandCount; ++b)
        levelPrefix[b + 1] = levelPrefix[b] + level[b];
    std::vector<double> smoothed(bandCount);
    for (long b = 0; b < B; ++b) {
        // At the ends the window is cut off and divided by its real length, so edge bands are not
        // pulled toward zero. Unlike above, dB values are averaged here.
        const long from = std::max(0L, b - radius);
        const long to = std::min(B - 1, b + radius);
        smoothed[static_cast<std::size_t>(b)] = (levelPrefix[static_cast<std::size_t>(to + 1)] -
                                                 levelPrefix[static_cast<std::size_t>(from)]) /
                                                static_cast<double>(to - from + 1);
    }
    const SmoothedSpectrum s(std::move(smoothed));

    // Noise floor.
    long searchFrom = bandCeil(o.floor_search_min_hz, bandHz, bandCount);
    // Low sample rates may leave little or nothing above the search start. At 16000 Hz with 4096
    // bands, 8000 Hz is band 4096, so the search covers the top quarter instead, from band 3072 or
    // 6000 Hz.
    if (B - searchFrom < std::max(4L, B / 8))
        searchFrom = 3 * B / 4;
    double floor = s.at(searchFrom);
    for (long b = searchFrom; b < B; ++b)
        floor = std::min(floor, s.at(b));
    result.noiseFloorDb = static_cast<float>(floor);

    // Quantisation floor of the bit depth in use.
    int bits = source.isFloat ? 24 : (result.effectiveBits < 1 ? 16 : result.effectiveBits);
    bits = std::clamp(bits, 8, 32);
    // Rounding noise has a power of step squared over 12, with a step of 2^-(bits - 1): for 16
    // bits about -101.1 dB, before noiseScale adjusts it to the scale of the band levels.
    const double quantFloor =
        10.0 * std::log10(std::pow(2.0, -2.0 * (bits - 1)) / 12.0 * frames.noiseScale() + 1e-20);
    if (activeCount > 0 && floor - quantFloor > o.floor_unreached_margin_db)
        result.flags |= LA_FLAG_FLOOR_UNREACHED;

    // Cliff search.
    const long window = std::max(2L, bandRound(o.cliff_window_hz, bandHz, bandCount));
    const long gap = std::max(2L, bandRound(o.cliff_width_hz, bandHz, bandCount));
    // Starting no lower than window keeps the lower mean from reaching before band 0.
    const long firstCandidate =
        std::max(window, bandCeil(o.lossy_min_cutoff_hz, bandHz, bandCount));
    // Without active frames the range is empty, so no cliff is found in the flat -200 dB spectrum.
    const long lastCandidate = activeCount > 0 ? B - window - 1 : -1;
    double largestDrop = 0.0;
    const Cliff cliff = findCliff(s, firstCandidate, lastCandidate, window, gap, &largestDrop,
                                  [&](double drop, double, long a) {
                                      // A big drop is not enough: everything from the upper side
                                      // on must also stay near the noise floor, so a dip with
                                      // content above it does not count.
                                      return drop >= o.cliff_drop_db &&
                                             s.maxFrom(a) <= floor + o.cliff_above_margin_db;
                                  });
    // Holds the steepest fall seen anywhere, until an accepted cliff replaces it; that cliff's
    // drop may be smaller.
    result.steepnessDb = static_cast<float>(largestDrop);
    if (cliff.band >= 0) {
        findings.cliff = true;
        result.flags |= LA_FLAG_CLIFF;
        result.steepnessDb = static_cast<float>(cliff.drop);
        result.cutoffHz = static_cast<float>(s.cliffFrequency(cliff, window, bandHz));
    } else if (activeCount > 0) {
        // With no cliff, the cut-off is the highest band clearly above the floor, or 0 when there
        // is none.
        result.cutoffHz = static_cast<float>(s.highestAbove(floor + o.floor_margin_db, bandHz));
    }

    // Frame statistics: per-frame top band and spectral holes.
    if (activeCount >= 1 && frames.frameCount() > 0) {
        const int top = byteThreshold(floor + o.floor_margin_db);
        const int hole = byteThreshold(floor + o.hole_threshold_db);
        const int busy = byteThreshold(floor + o.hole_activity_db);
        const long holeStart = bandCeil(o.hole_start_hz, bandHz, bandCount);
        const long tenKhz = bandCeil(10000.0, bandHz, bandCount);
        const long cut = bandTrunc(std::min(fs / 2.0, double(result.cutoffHz)), bandHz, bandCount);
        // Holes are counted between hole_start_hz and the cut-off, judged against the 10 kHz to
        // hole_start_hz region. Both ranges must exist, which also keeps the later division by
        // holeStart - tenKhz away from zero.
        const bool countHoles = fs / 2.0 > o.hole_start_hz + 500.0 && (cut - 1) - holeStart >= 4 &&
                                tenKhz < holeStart && tenKhz >= 0 && cut <= B;
        std::vector<uint64_t> topHistogram(bandCount, 0);
        uint64_t framesWithTop = 0;
        uint64_t examined = 0;
        uint64_t holes = 0;
        for (std::size_t f = 0; f < frames.frameCount(); ++f) {
            if (!frames.isActive(f))
                continue;
            const uint8_t* row = frames.row(f);
            // Two neighbouring bands must reach the level, so a single stray band does not set the
            // frame's top. Frames without such a pair are left out of the histogram.
            for (long m = B - 1; m >= 1; --m) {
                if (row[m] >= top && row[m - 1] >= top) {
                    ++topHistogram[static_cast<std::size_t>(m)];
                    ++framesWithTop;
                    break;
                }
            }
            if (countHoles) {
                uint64_t sum = 0;
                for (long b = tenKhz; b < holeStart; ++b)
                    sum += row[b];
                const auto mean =
                    static_cast<long>(sum / static_cast<uint64_t>(holeStart - tenKhz));
                // Frames that are quiet below the hole region would naturally be empty above it,
                // so they are not examined.
                if (mean >= busy) {
                    // Must match the loop below: holeStart 100 and cut 110 examine bands 100 to
                    // 108, which is 9. Stopping at cut - 2 keeps the slope at the cut-off itself
                    // from counting as holes.
                    examined += static_cast<uint64_t>(cut - 1 - holeStart);
                    for (long b = holeStart; b <= cut - 2; ++b) {
                        if (row[b] < hole)
                            ++holes;
                    }
                }
            }
        }
        if (framesWithTop > 0) {
            const auto n = static_cast<double>(framesWithTop);
            // Quartiles come from cumulative counts: for 10 frames they are the third and eighth
            // lowest top bands. The distance between them is the stability value, small when the
            // frames agree on their top band.
            const auto q1Count = static_cast<uint64_t>(std::ceil(0.25 * n));
            const auto q3Count = static_cast<uint64_t>(std::ceil(0.75 * n));
            long q1 = B - 1;
            long q3 = B - 1;
            uint64_t running = 0;
            bool q1Found = false;
            for (long b = 0; b < B; ++b) {
                running += topHistogram[static_cast<std::size_t>(b)];
                if (!q1Found && running >= q1Count) {
                    q1 = b;
                    q1Found = true;
                }
                if (running >= q3Count) {
                    q3 = b;
                    break;
                }
            }
            result.cutoffStabilityHz = static_cast<float>(static_cast<double>(q3 - q1) * bandHz);
        }
        result.holeRatio =
            examined > 0 ? static_cast<float>(static_cast<double>(holes) / double(examined)) : 0.0f;
    }

    // High-resolution measurements.
    result.ultrasonicDb = 999.0f;
    if (fs >= o.hires_min_sample_rate && activeCount >= 1) {
        const long u0 = bandCeil(o.ultra_lo_hz, bandHz, bandCount);
        const long u1 =
            bandTrunc(std::min(0.95 * fs / 2.0, double(o.ultra_hi_hz)), bandHz, bandCount);
        if (u1 - u0 >= 2 && u0 >= 0 && u1 <= B) {
            double sum = 0.0;
            for (long b = u0; b < u1; ++b)
                sum += level[static_cast<std::size_t>(b)];
            // Given relative to the quantisation floor, so 0 dB means no more than the rounding
            // noise expected at this bit depth.
            result.ultrasonicDb =
                static_cast<float>(sum / static_cast<double>(u1 - u0) - quantFloor);
        }
        findings.contentEdgeHz = s.highestAbove(floor + o.ultra_content_margin_db, bandHz);
        // Also limited so that the upper window fits below the top band.
        const long highLast = std::min(bandTrunc(30000.0, bandHz, bandCount), B - window - 1);
        const Cliff high =
            findCliff(s, firstCandidate, highLast, window, gap, nullptr,
                      [&](double drop, double below, long a) {
                          // Here the region above is compared with the level below the cliff
                          // instead of the noise floor: with -60 dB below and a 25 dB limit,
                          // everything above must stay at or under -85 dB. A cliff with raised
                          // noise above it can thus still be found.
                          return drop >= o.cliff_drop_db && below - o.cliff_drop_db >= s.maxFrom(a);
                      });
        // Without a match highCliffHz keeps its default of 0.
        if (high.band >= 0)
            findings.highCliffHz = s.cliffFrequency(high, window, bandHz);
    }
    return findings;
}

}  // namespace lumora::la
