// The verdict on generated files whose content is known: each row writes a file, runs the
// analysis with the default options and checks what the decision tree must conclude.
#include "audio_fixture.h"
#include "lossless_signals.h"
#include "lumora_analysis.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace lumora::test {
namespace {

// Marks an expectation that a row leaves open. Zero cannot serve for this, because rows do expect
// 0, as in the source rate or the effective bits of silence.
constexpr int kAny = -1;

// The fields after write have defaults, so a row can stop early and leave the rest unchecked. The
// order matters, since the rows are filled by position. For the two flag masks the neutral value
// is 0, which asks for nothing.
struct VerdictCase {
    const char* name;
    std::function<bool(const QString&)> write;
    int32_t code = LA_OK;
    int32_t verdict = kAny;
    int32_t confidence = kAny;
    int32_t source = kAny;
    int32_t sourceRate = kAny;
    uint32_t flagsSet = 0;
    uint32_t flagsClear = 0;
    int32_t effectiveBits = kAny;
};

// Writes each sample to both channels in interleaved order: sample i goes to positions 2i and 2i +
// 1. The result has twice as many values but the same number of frames.
std::vector<double> stereo(const std::vector<double>& mono) {
    std::vector<double> out(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        out[2 * i] = out[2 * i + 1] = mono[i];
    return out;
}

bool fixture(const QString& path, AudioSpec spec) {
    return writeAudio(path, spec);
}

// The table is built on the first call and then shared, so the test list, the test names and the
// test body index the same rows. The returned reference stays valid until the program ends.
const std::vector<VerdictCase>& cases() {
    static const std::vector<VerdictCase> table = {
        {"WhiteNoiseUpTo21500IsGenuine",
         [](const QString& p) {
             // The Nyquist frequency is 22050 Hz, and the default genuine_min_cutoff_ratio of 0.94
             // puts the limit near 20727 Hz. Noise up to 21500 Hz is clear of it.
             return writeSamples(p, stereo(bandNoise(44100, 6, 20, 21500)), 44100, 2,
                                 SampleKind::Pcm16, true);
         },
         LA_OK, LA_GENUINE, LA_CONFIDENCE_HIGH, LA_SOURCE_NONE, 0, 0, LA_FLAG_PADDED_BITS, 16},
        // Noise flat up to the Nyquist frequency leaves no band above a floor that is the
        // signal itself: nothing to judge by.
        {"FlatWhiteNoiseIsInconclusive",
         [](const QString& p) {
             AudioSpec spec;
             spec.signal = AudioSignal::Noise;
             spec.seconds = 5;
             return fixture(p, spec);
         },
         LA_OK, LA_INCONCLUSIVE, LA_CONFIDENCE_LOW, LA_SOURCE_NONE, 0, LA_FLAG_FLOOR_UNREACHED,
         LA_FLAG_CLIFF},
        {"NoiseLowPassedAt16kIsLossyMp3_128",
         [](const QString& p) {
             return writeSamples(p, stereo(bandNoise(44100, 6, 20, 16000)), 44100, 2,
                                 SampleKind::Pcm16, true);
         },
         LA_OK, LA_LOSSY_UPCONVERT, kAny, LA_SOURCE_MP3_128_OR_LESS, 0, LA_FLAG_CLIFF},
        {"NoiseLowPassedAt19kIsLossyMp3_192",
         [](const QString& p) {
             // Three kilohertz more bandwidth than in the row before must change the estimated
             // source but not the verdict. The confidence is left open in both.
             return writeSamples(p, bandNoise(44100, 6, 20, 19000), 44100, 1, SampleKind::Pcm16);
         },
         LA_OK, LA_LOSSY_UPCONVERT, kAny, LA_SOURCE_MP3_192, 0, LA_FLAG_CLIFF},
        {"Hires96kWithNothingAbove22kIsUpsampledFrom44100",
         [](const QString& p) {
             // 21800 Hz lies just below 22050 Hz, the highest frequency a 44.1 kHz recording can
             // hold, so 44100 is the rate to report.
             return writeSamples(p, bandNoise(96000, 6, 20, 21800), 96000, 1, SampleKind::Pcm24,
                                 true);
         },
         LA_OK, LA_UPSAMPLED_HIRES, LA_CONFIDENCE_HIGH, LA_SOURCE_NONE, 44100},
        {"Hires96kStoppingAt23500IsUpsampledFrom48000",
         [](const QString& p) {
             // 23500 Hz is too high for a 44.1 kHz source but still below the 24000 Hz limit of a
             // 48 kHz one. Together with the row above this checks that the two rates are told
             // apart.
             return writeSamples(p, bandNoise(96000, 6, 20, 23500), 96000, 1, SampleKind::Pcm24,
                                 true);
         },
         LA_OK, LA_UPSAMPLED_HIRES, LA_CONFIDENCE_HIGH, LA_SOURCE_NONE, 48000},
        {"Hires96kFullBandIsGenuine",
         [](const QString& p) {
             // Content up to 45000 Hz is beyond what a 48 kHz or even an 88.2 kHz source could
             // hold, so the estimated source rate must be 0.
             return writeSamples(p, bandNoise(96000, 6, 20, 45000), 96000, 1, SampleKind::Pcm24,
                                 true);
         },
         LA_OK, LA_GENUINE, kAny, LA_SOURCE_NONE, 0},
        {"EightZeroLowBitsArePaddedBits",
         [](const QString& p) {
             // The last argument matches the effective bits expected at the end of the row, here 8
             // of 16. That leaves eight zero bits, which just meets the default
             // padded_min_zero_bits of 8.
             return writeSamples(p, bandNoise(44100, 6, 20, 21500), 44100, 1, SampleKind::Pcm16,
                                 false, 8);
         },
         LA_OK, LA_PADDED_BITS, LA_CONFIDENCE_HIGH, kAny, kAny, LA_FLAG_PADDED_BITS, 0, 8},
        {"PaddedButLossyStaysLossy",
         [](const QString& p) {
             // Both findings apply here: 24 - 16 = 8 padded bits and a cutoff at 16 kHz. The lossy
             // verdict wins, and the padding is still reported through its flag and the effective
             // bits.
             return writeSamples(p, bandNoise(44100, 6, 20, 16000, 0.9), 44100, 1,
                                 SampleKind::Pcm24, false, 16);
         },
         LA_OK, LA_LOSSY_UPCONVERT, kAny, LA_SOURCE_MP3_128_OR_LESS, kAny, LA_FLAG_PADDED_BITS, 0,
         16},
        {"FloatWavKeepsDeclaredBits",
         [](const QString& p) {
             // Counting zero low bits makes sense for integer samples only. A float file reports
             // its declared 32 bits and must not carry the padding flag.
             return writeSamples(p, bandNoise(44100, 6, 20, 21500), 44100, 1, SampleKind::Float32);
         },
         LA_OK, LA_GENUINE, kAny, kAny, kAny, LA_FLAG_FLOAT_SOURCE, LA_FLAG_PADDED_BITS, 32},
        {"SilenceIsInconclusive",
         [](const QString& p) {
             // In silence each bit is zero, which could pass for extreme padding. The row expects
             // 0 effective bits without the padding flag.
             AudioSpec spec;
             spec.signal = AudioSignal::Silence;
             spec.seconds = 3;
             return fixture(p, spec);
         },
         LA_OK, LA_INCONCLUSIVE, LA_CONFIDENCE_LOW, LA_SOURCE_NONE, 0, 0, LA_FLAG_PADDED_BITS, 0},
        {"HalfASecondIsTooShort",
         [](const QString& p) {
             AudioSpec spec;
             spec.seconds = 0.5;
             return fixture(p, spec);
         },
         LA_TOO_SHORT},
    };
    return table;
}

// The parameter is a row index, and both the test and the name generator look the row up through
// cases().
class LosslessVerdict : public testing::TestWithParam<std::size_t> {};

TEST_P(LosslessVerdict, MatchesTheContent) {
    const VerdictCase& c = cases()[GetParam()];
    TempDir dir;
    // The same name serves for each format the rows write, and its extension names none of them,
    // so the format has to be recognised from the content.
    const QString path = dir.filePath(QStringLiteral("case.audio"));
    ASSERT_TRUE(c.write(path)) << c.name;
    LaResult result;
    const int32_t code = la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr,
                                    nullptr, nullptr, nullptr, 0, 0);
    ASSERT_EQ(code, c.code);
    // The measured values go into the XML report of the run, also when the test passes, which
    // helps to see how close a case is to its limits.
    RecordProperty("verdict", result.verdict);
    RecordProperty("confidence", result.confidence);
    RecordProperty("source", result.estimatedSource);
    RecordProperty("sourceRate", result.estimatedSourceRate);
    RecordProperty("flags", static_cast<int>(result.flags));
    RecordProperty("cutoffHz", static_cast<int>(result.cutoffHz));
    RecordProperty("effectiveBits", result.effectiveBits);
    // The trace is added to the failures reported from here to the end of the test, so a wrong
    // verdict comes with the measurements behind it.
    SCOPED_TRACE(testing::Message()
                 << "cutoff " << result.cutoffHz << " Hz, floor " << result.noiseFloorDb
                 << " dB, ultrasonic " << result.ultrasonicDb << ", flags " << result.flags);
    if (c.verdict != kAny) {
        EXPECT_EQ(result.verdict, c.verdict);
    }
    if (c.confidence != kAny) {
        EXPECT_EQ(result.confidence, c.confidence);
    }
    if (c.source != kAny) {
        EXPECT_EQ(result.estimatedSource, c.source);
    }
    if (c.sourceRate != kAny) {
        EXPECT_EQ(result.estimatedSourceRate, c.sourceRate);
    }
    // The first check needs the wanted bits to be present together, the second needs the unwanted
    // ones to be absent. Flags that appear in neither mask are ignored.
    EXPECT_EQ(result.flags & c.flagsSet, c.flagsSet);
    EXPECT_EQ(result.flags & c.flagsClear, 0u);
    if (c.effectiveBits != kAny) {
        EXPECT_EQ(result.effectiveBits, c.effectiveBits);
    }
    // These two hold for each row, including the one that ends with LA_TOO_SHORT, so the version
    // and size must be filled on that path too.
    EXPECT_EQ(result.algoVersion, 2);
    EXPECT_EQ(result.size, 1112);
}

// The range excludes its end, so the indices run from 0 to size() - 1 and a new row is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, LosslessVerdict, testing::Range<std::size_t>(0, cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(cases()[info.param].name);
                         });

TEST(LosslessAnalysis, LowPassedNoiseHasItsCutoffNear16k) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("lossy.wav"));
    ASSERT_TRUE(writeSamples(path, bandNoise(44100, 6, 20, 16000), 44100, 1, SampleKind::Pcm16));
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_OK);
    // With the default FFT size one bin is 44100 / 8192 = 5.4 Hz wide, so the tolerance allows
    // about 46 bins for the slope of the filter and the smoothing.
    EXPECT_NEAR(result.cutoffHz, 16000.0f, 250.0f);
    EXPECT_GE(result.steepnessDb, 25.0f);
    EXPECT_EQ(result.sampleRate, 44100);
    EXPECT_EQ(result.channels, 1);
    EXPECT_EQ(result.bitsPerSample, 16);
    EXPECT_GT(result.activeFrames, 16);
    // The noise has no pauses, so no frame may be dropped as silent.
    EXPECT_EQ(result.activeFrames, result.totalFrames);
}

TEST(LosslessAnalysis, SilenceHasNoSpectrum) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("silence.wav"));
    AudioSpec spec;
    spec.signal = AudioSignal::Silence;
    spec.seconds = 2;
    ASSERT_TRUE(writeAudio(path, spec));
    LaResult result;
    ASSERT_EQ(la_analyze(QFile::encodeName(path).constData(), nullptr, &result, nullptr, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_OK);
    // Silent frames count towards the total but not as active ones. Two seconds are long enough
    // for LA_OK, so the spectrum is empty for want of signal and not of length.
    EXPECT_EQ(result.activeFrames, 0);
    EXPECT_GT(result.totalFrames, 0);
    EXPECT_EQ(result.hfEnergyDb, -200.0f);
    // With no active frame to average, the whole spectrum must hold the floor value of -200 dB and
    // not zeros, which would read as full level.
    for (float value : result.ltas)
        ASSERT_EQ(value, -200.0f);
}

}  // namespace
}  // namespace lumora::test
