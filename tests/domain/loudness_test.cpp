/*
 * Checks the stored form of loudness histograms, their sums, and the codec and status lookups. A
 * histogram is stored as pairs of step and count for its non-empty bins, each number in groups of
 * seven bits, lowest first, with the high bit set when more follow. Decoding has to give a
 * histogram for malformed input too, dropping what it cannot place.
 */
#include "domain/loudness.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <limits>

namespace lumora {
namespace {

// Taking ints lets a test write values above 0x7F, which would not fit a signed char in a braced
// list.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Bins not named stay zero. The index is not checked, so it must lie within the histogram.
LoudnessHistogram only(std::initializer_list<std::pair<std::size_t, std::uint32_t>> bins) {
    LoudnessHistogram h{};
    for (const auto& [i, c] : bins)
        h[i] = c;
    return h;
}

TEST(LoudnessHist, EncodesStepAndCountPairs) {
    // Steps count from one before the first bin, so bin 0 is step 1 and bin 10 is 0x0B. From 10 to
    // 200 the step is 190, stored as 0xBE 0x01 (62 + 128), and the count 300 as 0xAC 0x02 (44 +
    // 256).
    const struct {
        LoudnessHistogram hist;
        QByteArray encoded;
    } cases[] = {
        {only({}), QByteArray()},
        {only({{0, 1}}), bytes({0x01, 0x01})},
        {only({{10, 3}, {200, 300}}), bytes({0x0B, 0x03, 0xBE, 0x01, 0xAC, 0x02})},
        {only({{374, 5}}), bytes({0xF7, 0x02, 0x05})},
        {only({{0, std::numeric_limits<std::uint32_t>::max()}}),
         bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeLoudnessHist(c.hist), c.encoded);
        EXPECT_EQ(decodeLoudnessHist(c.encoded), c.hist);
    }
}

TEST(LoudnessHist, DecodingIsTotal) {
    // A step past the end stops the decoding: 10 + 368 = 378 has no bin, and the pair after it is
    // dropped too. If the step of 2^64 - 1 wrapped from bin 0 to -1, the next step of 2 would
    // wrongly fill bin 1.
    const struct {
        const char* what;
        QByteArray input;
        LoudnessHistogram expected;
    } cases[] = {
        {"step without count", bytes({0x01}), only({})},
        {"step 0 adds to the same bin", bytes({0x01, 0x02, 0x00, 0x03}), only({{0, 5}})},
        {"step 0 before any bin", bytes({0x00, 0x07, 0x02, 0x01}), only({{1, 1}})},
        {"count cut off keeps its bits", bytes({0x02, 0x85}), only({{1, 5}})},
        {"past the last bin drops the rest", bytes({0x0B, 0x03, 0xF0, 0x02, 0x09, 0x01, 0x01}),
         only({{10, 3}})},
        {"step of 2^63 does not wrap",
         bytes({0x01, 0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0x09, 0x01,
                0x01}),
         only({{0, 4}})},
        {"step of 2^64 - 1 does not wrap",
         bytes({0x01, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x09, 0x02,
                0x01}),
         only({{0, 4}})},
        {"groups past 64 bits add nothing",
         bytes(
             {0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F, 0x06}),
         only({{0, 6}})},
        {"counts saturate", bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x02}),
         only({{0, std::numeric_limits<std::uint32_t>::max()}})},
        {"huge count saturates", bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         only({{0, std::numeric_limits<std::uint32_t>::max()}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeLoudnessHist(c.input), c.expected) << c.what;
}

TEST(LoudnessHist, RandomHistogramsRoundTrip) {
    // The fixed seed makes a failure repeatable.
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        LoudnessHistogram h{};
        // About one bin in four is filled, and the random shift spreads the counts over small and
        // large values, so their encoded lengths vary.
        for (auto& bin : h)
            bin = random.bounded(4) == 0 ? random.generate() >> random.bounded(32) : 0;
        EXPECT_EQ(decodeLoudnessHist(encodeLoudnessHist(h)), h);
    }
}

TEST(LoudnessHist, EncodesEveryEntryOfLongerLists) {
    std::vector<std::uint32_t> long_(400, 0);
    long_[399] = 1;
    // Index 399 is step 400, 0x90 0x03 (16 + 384). The encoder keeps it although the decoder has
    // no such bin and drops it.
    EXPECT_EQ(encodeLoudnessHist(long_), bytes({0x90, 0x03, 0x01}));
    EXPECT_EQ(decodeLoudnessHist(encodeLoudnessHist(long_)), only({}));
}

TEST(LoudnessHist, SumsAnyLengthsIntoTheBins) {
    EXPECT_EQ(sumLoudnessHists({}), only({}));
    const std::vector<std::vector<std::uint32_t>> hists{
        {1, 2},
        std::vector<std::uint32_t>(400, 1),
        {std::numeric_limits<std::uint32_t>::max()},
    };
    const LoudnessHistogram sum = sumLoudnessHists(hists);
    // 1 + 1 + the maximum stays at the maximum instead of wrapping to 1.
    EXPECT_EQ(sum[0], std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(sum[1], 3u);
    EXPECT_EQ(sum[2], 1u);
    EXPECT_EQ(sum[374], 1u);
}

TEST(LoudnessSupport, ByCodec) {
    for (auto codec : {AudioCodec::flac, AudioCodec::wav, AudioCodec::aiff, AudioCodec::mp3,
                       AudioCodec::alac, AudioCodec::aac, AudioCodec::opus, AudioCodec::vorbis})
        EXPECT_TRUE(loudnessSupported(codec)) << codecName(codec).toStdString();
    for (auto codec : {AudioCodec::ape, AudioCodec::dsd, AudioCodec::other})
        EXPECT_FALSE(loudnessSupported(codec)) << codecName(codec).toStdString();
}

TEST(LoudnessStatus, StoredIndices) {
    EXPECT_EQ(loudnessStatusFromIndex(0), LoudnessStatus::ok);
    EXPECT_EQ(loudnessStatusFromIndex(2), LoudnessStatus::failed);
    // An unknown index gives no status rather than the nearest one.
    EXPECT_FALSE(loudnessStatusFromIndex(3).has_value());
    EXPECT_FALSE(loudnessStatusFromIndex(-1).has_value());
}

}  // namespace
}  // namespace lumora
