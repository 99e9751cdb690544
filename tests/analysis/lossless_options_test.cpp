// The option table, la_set_option and the argument checks of la_analyze.
#include "audio_fixture.h"
#include "lumora_analysis.h"
#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace lumora::test {
namespace {

// The byte sizes are pinned because callers hand both records over as plain memory. The options
// record adds up as one size field and the 40 options named in the next test, at four bytes each:
// 4 + 40 * 4 = 164. A field added to either record changes these numbers.
TEST(AnalysisOptions, SizesAndVersion) {
    EXPECT_EQ(la_options_size(), 164);
    EXPECT_EQ(la_result_size(), 1112);
    EXPECT_EQ(la_version(), 2);
}

// Index 39 is the last entry and 40 the first one past it, so both sides of the upper bound are
// checked. A negative index gives null as well, down to the smallest int32_t, where negating the
// index to test it would overflow.
TEST(AnalysisOptions, NamesFollowTheTable) {
    EXPECT_STREQ(la_option_name(0), "fft_size");
    EXPECT_STREQ(la_option_name(2), "segment_count");
    EXPECT_STREQ(la_option_name(39), "spec_ceil_db");
    EXPECT_EQ(la_option_name(40), nullptr);
    EXPECT_EQ(la_option_name(-1), nullptr);
    EXPECT_EQ(la_option_name(std::numeric_limits<int32_t>::min()), nullptr);
}

TEST(AnalysisOptions, DefaultsFillEveryField) {
    LaOptions options;
    // Filling the record with 0xAB first makes a skipped field show up as garbage. In zeroed
    // memory a forgotten spec_ceil_db would pass, since its default is 0.
    std::memset(&options, 0xAB, sizeof options);
    la_default_options(&options);
    EXPECT_EQ(options.size, 164);
    EXPECT_EQ(options.fft_size, 8192);
    EXPECT_EQ(options.segment_count, 12);
    EXPECT_EQ(options.min_active_frames, 16);
    EXPECT_FLOAT_EQ(options.max_full_seconds, 600.0f);
    EXPECT_FLOAT_EQ(options.genuine_min_cutoff_ratio, 0.94f);
    EXPECT_FLOAT_EQ(options.padded_min_zero_bits, 8.0f);
    EXPECT_FLOAT_EQ(options.spec_floor_db, -120.0f);
    EXPECT_FLOAT_EQ(options.spec_ceil_db, 0.0f);
    la_default_options(nullptr);  // must not crash
}

// Values arrive as double and are converted to the type of the field. For integer fields the
// fraction is cut towards zero: 4096.75 becomes 4096, and -3.9 becomes -3, where rounding down
// would give -4.
TEST(AnalysisOptions, SetOptionStoresByName) {
    LaOptions options;
    la_default_options(&options);
    EXPECT_EQ(la_set_option(&options, "fft_size", 4096.75), 0);
    EXPECT_EQ(options.fft_size, 4096);
    EXPECT_EQ(la_set_option(&options, "silence_db", -60.0), 0);
    EXPECT_EQ(options.silence_db, -60.0f);
    EXPECT_EQ(la_set_option(&options, "segment_count", -3.9), 0);
    EXPECT_EQ(options.segment_count, -3);
}

TEST(AnalysisOptions, SetOptionRefusesWithoutTouchingTheRecord) {
    LaOptions options;
    la_default_options(&options);
    // The copy is taken after the defaults are set and compared byte for byte after each refusal,
    // so a write to an unrelated field is noticed too.
    LaOptions before;
    std::memcpy(&before, &options, sizeof options);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The rows cover different grounds for refusal: a name in the wrong case or not in the table,
    // a value that is not finite, one too large for the field's type (3e9 is above the int32_t
    // maximum of 2147483647, 1e300 above what a float holds), and one that fits the type but not
    // the option, such as 131072 or -1 for fft_size. The sign alone is no ground, since silence_db
    // takes -60 above while smooth_hz refuses -5.
    struct Refused {
        const char* name;
        double value;
    } refused[] = {
        {"FFT_SIZE", 4096},       {"no_such_option", 1},      {"fft_size", nan},
        {"fft_size", inf},        {"fft_size", 1e12},         {"fft_size", -1},
        {"fft_size", 131072},     {"silence_db", nan},        {"silence_db", -inf},
        {"smooth_hz", 1e300},     {"smooth_hz", -5},          {"segment_count", 1e10},
        {"segment_seconds", 1e9}, {"min_active_frames", 3e9}, {"spec_ceil_db", inf},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(la_set_option(&options, r.name, r.value), -1) << r.name << " " << r.value;
        EXPECT_EQ(std::memcmp(&options, &before, sizeof options), 0) << r.name;
    }
    EXPECT_EQ(la_set_option(nullptr, "fft_size", 4096), -1);
    EXPECT_EQ(la_set_option(&options, nullptr, 4096), -1);
}

// Each test gets its own short tone file, default options and a result record filled with a known
// pattern, so it can tell a refused call, which writes nothing, from one that failed later and
// filled the record.
class AnalyzeArguments : public testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath(QStringLiteral("tone.wav"));
        AudioSpec spec;
        spec.seconds = 1.5;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a file
        // that was not written.
        ASSERT_TRUE(writeAudio(path_, spec));
        la_default_options(&options_);
        // The pattern is not zero, so a call that merely clears the record before refusing is
        // caught as well.
        std::memset(&result_, 0x5A, sizeof result_);
        std::memcpy(&untouched_, &result_, sizeof result_);
    }

    // The encoded path is a temporary that lives until the end of the full expression, so the
    // pointer from constData() stays valid for the whole call. It must not be stored in a variable
    // first.
    int32_t analyze(const LaOptions* options, uint8_t* pixels = nullptr, int w = 0, int h = 0) {
        return la_analyze(QFile::encodeName(path_).constData(), options, &result_, nullptr, nullptr,
                          nullptr, pixels, w, h);
    }

    bool resultUntouched() const { return std::memcmp(&result_, &untouched_, sizeof result_) == 0; }

    TempDir dir_;
    QString path_;
    LaOptions options_{};
    LaResult result_{};
    LaResult untouched_{};
};

TEST_F(AnalyzeArguments, BadArgumentsLeaveTheResultUntouched) {
    EXPECT_EQ(la_analyze(nullptr, nullptr, &result_, nullptr, nullptr, nullptr, nullptr, 0, 0),
              LA_BAD_ARGUMENT);
    EXPECT_EQ(la_analyze("x", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0),
              LA_BAD_ARGUMENT);
    // One byte more than the real size is enough for a refusal. The size is put back before the
    // next step, so that the later refusals have a single cause.
    options_.size = 165;
    EXPECT_EQ(analyze(&options_), LA_BAD_ARGUMENT);
    options_.size = 164;
    // 3000 is no power of two, while 131072 and 1024 are powers of two that are still refused, one
    // as too large and the other as too small. Zero and a negative size complete the list.
    for (int32_t fft : {3000, 131072, 1024, 0, -8192}) {
        options_.fft_size = fft;
        EXPECT_EQ(analyze(&options_), LA_BAD_ARGUMENT) << fft;
    }
    options_.fft_size = 8192;
    uint8_t pixels[16];
    // A size of 0 by 0 is accepted when the pixel pointer is null, as the other tests do. With a
    // buffer given, both sides must be positive.
    EXPECT_EQ(analyze(&options_, pixels, 0, 4), LA_BAD_ARGUMENT);
    EXPECT_EQ(analyze(&options_, pixels, 4, -1), LA_BAD_ARGUMENT);
    // One comparison at the end covers the calls above that were given result_, because a write by
    // an earlier one would still be visible here.
    EXPECT_TRUE(resultUntouched());
}

TEST_F(AnalyzeArguments, HandWrittenNonFiniteOrHugeOptionsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Pointers to members let one loop break a different float field each time. These values are
    // written straight into the record, past the checks of la_set_option, so la_analyze has to
    // find them itself.
    float LaOptions::*fields[] = {&LaOptions::max_full_seconds, &LaOptions::segment_seconds,
                                  &LaOptions::smooth_hz,        &LaOptions::silence_db,
                                  &LaOptions::cliff_window_hz,  &LaOptions::spec_floor_db};
    for (auto field : fields) {
        // 3.0e38f is finite, just below the float maximum of about 3.4e38, so a test for NaN and
        // infinity alone would let it through.
        for (float bad : {nan, inf, -inf, 3.0e38f}) {
            // Restoring the defaults each time leaves exactly one bad field per call.
            la_default_options(&options_);
            options_.*field = bad;
            EXPECT_EQ(analyze(&options_), LA_BAD_ARGUMENT);
        }
    }
    la_default_options(&options_);
    // The number fits an int32_t, so the refusal has to come from a limit on the option and not
    // from its type.
    options_.segment_count = 2000000000;
    EXPECT_EQ(analyze(&options_), LA_BAD_ARGUMENT);
    EXPECT_TRUE(resultUntouched());
}

TEST_F(AnalyzeArguments, OpenFailuresMapToResultCodes) {
    const QByteArray missing = QFile::encodeName(dir_.filePath(QStringLiteral("missing.wav")));
    EXPECT_EQ(la_analyze(missing.constData(), nullptr, &result_, nullptr, nullptr, nullptr, nullptr,
                         0, 0),
              LA_CANNOT_OPEN);
    // Unlike a bad argument, a failed open does fill the record: the size is set, the verdict is
    // inconclusive and the energy stands at its lowest value of -200 dB. This replaces the 0x5A
    // pattern from SetUp.
    EXPECT_EQ(result_.size, 1112);
    EXPECT_EQ(result_.verdict, LA_INCONCLUSIVE);
    EXPECT_EQ(result_.hfEnergyDb, -200.0f);
    EXPECT_EQ(result_.sampleRate, 0);
    const QString tiny = dir_.write(QStringLiteral("tiny.wav"), QByteArray("RIF"));
    EXPECT_EQ(la_analyze(QFile::encodeName(tiny).constData(), nullptr, &result_, nullptr, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_UNSUPPORTED_FORMAT);
    // The length is passed explicitly because the bytes contain zeros, where a plain C string
    // would end. It counts 4 for RIFF, 4 for the size field, 4 for WAVE and 8 for the filler. With
    // its WAVE header the file is recognised, unlike the three bytes above, and fails only in
    // decoding.
    const QString broken =
        dir_.write(QStringLiteral("broken.wav"), QByteArray("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    EXPECT_EQ(la_analyze(QFile::encodeName(broken).constData(), nullptr, &result_, nullptr, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_DECODE_ERROR);
    // A directory exists but cannot be read as a file, and it gives the same code as a missing
    // one.
    EXPECT_EQ(la_analyze(QFile::encodeName(dir_.path()).constData(), nullptr, &result_, nullptr,
                         nullptr, nullptr, nullptr, 0, 0),
              LA_CANNOT_OPEN);
}

TEST_F(AnalyzeArguments, PresetCancelStopsBeforeReading) {
    // The flag is already set when the call starts. The format fields below are filled all the
    // same, which shows that the file is opened and its header read before the flag takes effect,
    // while analysedSeconds stays at exactly 0.
    const int32_t cancel = 1;
    EXPECT_EQ(la_analyze(QFile::encodeName(path_).constData(), nullptr, &result_, &cancel, nullptr,
                         nullptr, nullptr, 0, 0),
              LA_CANCELLED);
    EXPECT_EQ(result_.sampleRate, 44100);
    EXPECT_EQ(result_.channels, 2);
    EXPECT_EQ(result_.bitsPerSample, 16);
    EXPECT_NEAR(result_.durationSeconds, 1.5f, 1e-4f);
    EXPECT_EQ(result_.analysedSeconds, 0.0f);
    EXPECT_EQ(result_.verdict, LA_INCONCLUSIVE);
}

}  // namespace
}  // namespace lumora::test
