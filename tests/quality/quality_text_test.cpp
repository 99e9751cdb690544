// The facts of a check and the words the quality screens use for them, as tables in
// both languages.
#include "features/quality/quality_facts.h"
#include "features/quality/quality_text.h"
#include "ui/theme/app_colors.h"

#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora::quality {
namespace {

using test::qs;

// Built once and only read, so the tests can share them. The builders below make the facts of one
// check each, and the tables put the same facts through both languages, so that a text changed in
// one language alone is noticed.
const l10n::AppLocalizations kEnglish(l10n::Language::english);
const l10n::AppLocalizations kVietnamese(l10n::Language::vietnamese);

// The base of the builders below: 44.1 kHz and 16 bits, all of them used. An ultrasonicDb of 999
// means the band was not measured, which leaves its sentence out of the explanation. Fields not
// set here keep their defaults.
QualityFacts facts(LosslessVerdict verdict, LosslessConfidence confidence) {
    QualityFacts f;
    f.verdict = verdict;
    f.confidence = confidence;
    f.sampleRate = 44100;
    f.bitsPerSample = 16;
    f.effectiveBits = 16;
    f.ultrasonicDb = 999;
    return f;
}

// The cutoff is how far the spectrum reaches. 22050 is half of the 44100 sample rate, the highest
// frequency it can hold.
QualityFacts genuine(double cutoffHz) {
    QualityFacts f = facts(LosslessVerdict::genuine, LosslessConfidence::high);
    f.cutoffHz = cutoffHz;
    return f;
}

// The holes are a fraction of the frames: 0.05 is shown as 5%. The steepness of 38.6 is fixed and
// appears as 39 dB in the explanations.
QualityFacts lossy(LossySource source, double cutoffHz, double holes) {
    QualityFacts f = facts(LosslessVerdict::lossyUpconvert, LosslessConfidence::high);
    f.estimatedSource = source;
    f.cutoffHz = cutoffHz;
    f.steepnessDb = 38.6;
    f.holeRatio = holes;
    return f;
}

// A source rate of 0 means that it is not known, and the texts then name no rate. Flag 32 marks a
// source that itself looks lossy, and 999 an unmeasured ultrasonic band.
QualityFacts upsampled(int sourceRate, double ultrasonicDb, int flags) {
    QualityFacts f = facts(LosslessVerdict::upsampledHires, LosslessConfidence::medium);
    f.sampleRate = 96000;
    f.bitsPerSample = 24;
    f.effectiveBits = 24;
    f.estimatedSourceRate = sourceRate;
    f.ultrasonicDb = ultrasonicDb;
    f.flags = flags;
    return f;
}

// The 16 effective bits come from facts(), so raising the bit depth alone gives 16 used bits of
// 24.
QualityFacts padded() {
    QualityFacts f = facts(LosslessVerdict::paddedBits, LosslessConfidence::high);
    f.bitsPerSample = 24;
    return f;
}

// The sub texts are the summary line, the tag texts the short label. An empty tag means that the
// verdict has none.
struct TextCase {
    const char* name;
    QualityFacts facts;
    const char* subEn;
    const char* subVi;
    const char* tagEn;
    const char* tagVi;
};

TEST(QualityTexts, SummaryLineAndTagOfEachVerdictInBothLanguages) {
    // A whole number of kilohertz has no decimal, as in 19 kHz. 19950 Hz is not whole and rounds
    // to 20.0, so the tag keeps the decimal there, while 20000 Hz reads 20. The up-sampled rows
    // show the file's rate, followed by the source's where it is known.
    const TextCase cases[] = {
        {"genuine 22050", genuine(22050), "Spectrum reaches 22.1 kHz · high confidence",
         "Phổ kéo dài tới 22,1 kHz · tin cậy cao", "", ""},
        {"genuine 20000", genuine(20000), "Spectrum reaches 20 kHz · high confidence",
         "Phổ kéo dài tới 20 kHz · tin cậy cao", "", ""},
        {"mp3 128", lossy(LossySource::mp3_128OrLess, 16000, 0.3),
         "Like MP3 128 kbps or lower · high confidence",
         "Giống MP3 128 kbps trở xuống · tin cậy cao", "~MP3 128 · 16 kHz", "~MP3 128 · 16 kHz"},
        {"mp3 192", lossy(LossySource::mp3_192, 19000, 0), "Like MP3 192 kbps · high confidence",
         "Giống MP3 192 kbps · tin cậy cao", "~MP3 192 · 19 kHz", "~MP3 192 · 19 kHz"},
        {"mp3 320", lossy(LossySource::mp3_256_320OrAac, 19950, 0),
         "Like MP3 256–320 kbps / AAC · high confidence",
         "Giống MP3 256–320 kbps / AAC · tin cậy cao", "~MP3 320 · 20.0 kHz",
         "~MP3 320 · 20,0 kHz"},
        {"unknown lossy", lossy(LossySource::unknownLossy, 19500, 0),
         "Like a lossy file · high confidence", "Giống một file nén · tin cậy cao",
         "~Lossy · 19.5 kHz", "~File nén · 19,5 kHz"},
        {"up-sampled, lossy source", upsampled(0, 999, 32),
         "Up-sampled · source was lossy too · medium confidence",
         "Nâng tần số lấy mẫu · nguồn gốc cũng là file nén · tin cậy trung bình",
         "Fake hi-res · 96 kHz", "Hi-res giả · 96 kHz"},
        {"up-sampled from 44.1", upsampled(44100, 0, 0),
         "Up-sampled from 44.1 kHz · medium confidence",
         "Nâng từ 44,1 kHz · tin cậy trung bình", "Fake hi-res · 96 → 44.1",
         "Hi-res giả · 96 → 44,1"},
        {"padded", padded(), "Only 16 of 24 bits used · high confidence",
         "Chỉ dùng 16 / 24 bit · tin cậy cao", "Fake 24-bit · true 16 bit",
         "24-bit giả · 16 bit thật"},
        {"inconclusive", facts(LosslessVerdict::inconclusive, LosslessConfidence::low),
         "Spectrum is not clear enough · low confidence",
         "Phổ chưa đủ rõ để đánh giá · tin cậy thấp", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qcSubLine(kEnglish, c.facts), qs(c.subEn));
        EXPECT_EQ(qcSubLine(kVietnamese, c.facts), qs(c.subVi));
        EXPECT_EQ(qcShortLabel(kEnglish, c.facts), qs(c.tagEn));
        EXPECT_EQ(qcShortLabel(kVietnamese, c.facts), qs(c.tagVi));
    }
}

// The sentence about holes starts at a ratio of exactly 0.05. The ratio itself decides, not the
// rounded number: 0.049 would also round to 5%, yet is left out. The ultrasonic sentence is
// missing both at 999 and at 0, and 12.5 shows as 13 dB.
TEST(QualityTexts, ExplanationsTakeTheirOptionalSentences) {
    const struct {
        const char* name;
        QualityFacts facts;
        const char* en;
        const char* vi;
    } cases[] = {
        {"holes at 0.05", lossy(LossySource::mp3_128OrLess, 16000, 0.05),
         "The spectrum is cut off steeply at 16 kHz (down 39 dB within 400 Hz) throughout the "
         "track and 5% of frames have spectral holes above 16 kHz, a trace typical of MP3.",
         "Phổ bị cắt dựng đứng ở 16 kHz (giảm 39 dB trong 400 Hz) suốt bài, 5 % khung có lỗ phổ "
         "trên 16 kHz — dấu vết thường thấy của MP3."},
        {"holes at 0.049", lossy(LossySource::mp3_128OrLess, 16000, 0.049),
         "The spectrum is cut off steeply at 16 kHz (down 39 dB within 400 Hz) throughout the "
         "track, a trace typical of MP3.",
         "Phổ bị cắt dựng đứng ở 16 kHz (giảm 39 dB trong 400 Hz) suốt bài, dấu vết thường thấy "
         "của MP3."},
        {"ultrasonic unmeasured, lossy source", upsampled(0, 999, 32),
         "The file is 96 kHz but the band above about 22 kHz is almost empty, a trace of "
         "up-sampling. The source itself also looks lossy.",
         "File 96 kHz nhưng dải trên khoảng 22 kHz gần như trống, dấu vết nâng tần số lấy mẫu. "
         "Nguồn gốc dường như cũng là file nén."},
        {"ultrasonic 0", upsampled(44100, 0, 0),
         "The file is 96 kHz but the music stops where a 44.1 kHz recording would, a trace of "
         "up-sampling.",
         "File 96 kHz nhưng nhạc dừng ở mức của bản 44,1 kHz, dấu vết nâng tần số lấy mẫu."},
        {"ultrasonic 12.5", upsampled(48000, 12.5, 0),
         "The file is 96 kHz but the music stops where a 48 kHz recording would, a trace of "
         "up-sampling. The 25–40 kHz band is only 13 dB above the quantisation floor.",
         "File 96 kHz nhưng nhạc dừng ở mức của bản 48 kHz, dấu vết nâng tần số lấy mẫu. "
         "Dải 25–40 kHz chỉ cao hơn sàn lượng tử 13 dB."},
        {"padded", padded(),
         "Only 16 of the 24 bits carry data; the low bits are always zero, a trace of padding a "
         "16-bit file.",
         "Chỉ 16 trong 24 bit có dữ liệu, các bit thấp luôn bằng 0, dấu vết đệm thêm từ bản "
         "16-bit."},
        {"genuine", genuine(22050),
         "The spectrum reaches 22.1 kHz with no steep cut-off typical of lossy files.",
         "Phổ kéo dài đến 22,1 kHz và không có vách cắt dựng đứng thường thấy ở file nén."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qcExplanation(kEnglish, c.facts), qs(c.en));
        EXPECT_EQ(qcExplanation(kVietnamese, c.facts), qs(c.vi));
    }
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives −3. A small negative that
// rounds to zero loses its sign, so -0.4 is "0 dB". The minus in the texts is the typographic
// sign, not a hyphen.
TEST(QualityTexts, NumbersRoundHalvesAwayAndUseTheLanguagesDecimalSign) {
    const QualityNumbers en(l10n::Language::english);
    const QualityNumbers vi(l10n::Language::vietnamese);
    const struct {
        double db;
        const char* text;
    } dbCases[] = {{-3.4, "−3 dB"}, {0.4, "0 dB"}, {-0.4, "0 dB"},
                   {-59.8, "−60 dB"}, {2.5, "3 dB"}, {-2.5, "−3 dB"}};
    for (const auto& c : dbCases) {
        EXPECT_EQ(en.dbText(c.db), qs(c.text)) << c.db;
        EXPECT_EQ(vi.dbText(c.db), qs(c.text)) << c.db;
    }
    // Hertz become kilohertz with at most one decimal, and whole values have none: 22050 is 22.05
    // and shows as 22.1, while 192000 is 192. Only the decimal sign depends on the language.
    const struct {
        double hz;
        const char* en;
        const char* vi;
    } khzCases[] = {{22050, "22.1", "22,1"}, {20000, "20", "20"}, {44100, "44.1", "44,1"},
                    {16000, "16", "16"},     {0, "0", "0"},       {192000, "192", "192"}};
    for (const auto& c : khzCases) {
        EXPECT_EQ(en.khzNumber(c.hz), qs(c.en)) << c.hz;
        EXPECT_EQ(vi.khzNumber(c.hz), qs(c.vi)) << c.hz;
    }
    EXPECT_EQ(en.khz(22050), qs("22.1 kHz"));
    // Takes a fraction and gives a number without the percent sign: 0.125 is 12.5 percent and
    // rounds to 13.
    EXPECT_EQ(en.percentNumber(0.05), qs("5"));
    EXPECT_EQ(en.percentNumber(0.125), qs("13"));
}

// At 44100 Hz the highest possible frequency is 22050. A cutoff close to it is no cutoff: 21940
// does not count, 21939 does. A zero or negative cutoff, or a sample rate of 0, gives none either.
TEST(QualityFacts, CutoffNeedsRoomBelowTheNyquistFrequency) {
    const struct {
        double cutoffHz;
        int sampleRate;
        bool hasCutoff;
    } cases[] = {
        {21940, 44100, false}, {21939, 44100, true}, {22050, 44100, false},
        {16000, 0, false},     {0, 44100, false},    {-5, 44100, false},
    };
    for (const auto& c : cases) {
        QualityFacts f;
        f.cutoffHz = c.cutoffHz;
        f.sampleRate = c.sampleRate;
        EXPECT_EQ(f.hasCutoff(), c.hasCutoff) << c.cutoffHz << " Hz at " << c.sampleRate;
        // The fraction exists exactly where there is a cutoff, so callers can test either one.
        EXPECT_EQ(f.cutoffFraction().has_value(), c.hasCutoff);
    }
    QualityFacts f;
    f.cutoffHz = 11025;
    f.sampleRate = 44100;
    // The fraction is of half the sample rate, not of the whole: 11025 / 22050 is 0.5.
    EXPECT_DOUBLE_EQ(f.cutoffFraction().value(), 0.5);
}

TEST(QualityFacts, StoredChecksMayLackTheAverageSpectrumFreshOnesNever) {
    StoredQualityCheck stored;
    stored.verdict = LosslessVerdict::paddedBits;
    stored.bitsPerSample = 24;
    stored.effectiveBits = 16;
    // The flag passes through the conversion and is read by sourceLooksLossy().
    stored.flags = 32;
    const QualityFacts fromStored = QualityFacts::fromStored(stored);
    EXPECT_EQ(fromStored.verdict, LosslessVerdict::paddedBits);
    EXPECT_EQ(fromStored.effectiveBits, 16);
    EXPECT_TRUE(fromStored.sourceLooksLossy());
    EXPECT_FALSE(fromStored.ltas.has_value());
    // Once the stored check has a spectrum, the facts carry the same values.
    stored.ltas = QList<double>{-40, -50};
    EXPECT_EQ(QualityFacts::fromStored(stored).ltas, stored.ltas);

    LosslessAnalysis analysis;
    analysis.cutoffHz = 16000;
    analysis.sampleRate = 44100;
    const QualityFacts fresh = QualityFacts::fromAnalysis(analysis);
    // An empty spectrum and a missing one are different: facts from an analysis hold a list even
    // when it has no values, while facts from a stored check may hold none.
    ASSERT_TRUE(fresh.ltas.has_value());
    EXPECT_TRUE(fresh.ltas->isEmpty());
    EXPECT_TRUE(fresh.hasCutoff());
}

TEST(QualityTexts, VerdictColoursFollowTheTheme) {
    // Three different colours, so that a verdict taking the wrong one shows.
    ui::AppColors colors;
    colors.primary = Qt::green;
    colors.textSecondary = Qt::gray;
    colors.accent = Qt::red;
    EXPECT_EQ(qcVerdictColor(colors, LosslessVerdict::genuine), QColor(Qt::green));
    EXPECT_EQ(qcVerdictColor(colors, LosslessVerdict::inconclusive), QColor(Qt::gray));
    // The suspicious verdicts share the accent colour, and going through the list itself includes
    // whichever verdicts it holds.
    for (const LosslessVerdict v : suspiciousVerdicts())
        EXPECT_EQ(qcVerdictColor(colors, v), QColor(Qt::red));
    EXPECT_EQ(qcVerdictTitle(kVietnamese, LosslessVerdict::paddedBits),
              qs("Có dấu hiệu 24-bit giả"));
    EXPECT_EQ(qcVerdictTitle(kEnglish, LosslessVerdict::inconclusive), qs("Inconclusive"));
}

}  // namespace
}  // namespace lumora::quality
