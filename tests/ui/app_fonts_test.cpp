/*
 * Checks that the application's fonts register with Qt and that text asking for them is really
 * drawn with them, not with a fallback. The fixture registers the fonts; its tests then ask for a
 * family by name and look at the physical font Qt picked, through QRawFont or the glyph runs of a
 * laid-out text. Registering a missing file is tested apart, with the log's sink redirected into a
 * list.
 */
#include "ui/theme/app_fonts.h"
#include "core/app_logger.h"
#include "ui/theme/app_typography.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <vector>

namespace lumora::ui {
namespace {

const QString kBrand = QString::fromLatin1(kBrandFontFamily);

class AppFonts : public ::testing::Test {
protected:
    // Runs before the first test of the suite, so the families are known whichever of its tests is
    // run.
    static void SetUpTestSuite() { loadAppFonts(); }
};

// Every letter of Vietnamese: the twelve vowels under each of the six tones, in both
// cases, and đ/Đ, composed as text is written (NFC).
QStringList vietnameseLetters() {
    // Each vowel must be a single composed character here, as the loop takes the string one QChar
    // at a time.
    const QString vowels = QStringLiteral("aăâeêioôơuưy");
    // 0 is the tone without a mark; the others are combining marks that NFC folds into the base: ă
    // with U+0301 becomes the single U+1EAF.
    const char16_t tones[] = {0, 0x0300, 0x0301, 0x0309, 0x0303, 0x0323};
    QStringList letters;
    for (QChar vowel : vowels) {
        for (const QChar base : {vowel, vowel.toUpper()}) {
            for (char16_t tone : tones) {
                QString letter(base);
                if (tone)
                    letter += QChar(tone);
                letters << letter.normalized(QString::NormalizationForm_C);
            }
        }
    }
    // đ carries no tone, so it joins outside the loops, which makes 12 * 2 * 6 + 2 = 146 letters.
    letters << QStringLiteral("đ") << QStringLiteral("Đ");
    return letters;
}

TEST_F(AppFonts, EveryFaceRegisters) {
    const AppFontsReport& report = loadAppFonts();
    EXPECT_TRUE(report.ok()) << report.failed.join(QStringLiteral(", ")).toStdString();
    // The number matches the next test's five weights in two slants, plus the two icon families.
    EXPECT_EQ(report.loaded.size(), 12);
    const QStringList families = QFontDatabase::families();
    for (const char* family : {kBrandFontFamily, kIconFontFamily, kIconOutlinedFontFamily})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    EXPECT_EQ(&loadAppFonts(), &report);  // once per process
}

TEST_F(AppFonts, EachWeightAndSlantResolvesToItsOwnFace) {
    for (int weight : {400, 500, 600, 700, 800}) {
        for (bool italic : {false, true}) {
            SCOPED_TRACE(testing::Message() << weight << (italic ? " italic" : ""));
            QFont font(kBrand);
            font.setPixelSize(20);
            font.setWeight(static_cast<QFont::Weight>(weight));
            font.setItalic(italic);
            // Font matching quietly picks another weight or family when a face is missing. The raw
            // font shows what was picked, so a lost 600 would appear as some other weight.
            const QRawFont raw = QRawFont::fromFont(font);
            ASSERT_TRUE(raw.isValid());
            EXPECT_EQ(raw.familyName(), kBrand);
            EXPECT_EQ(raw.weight(), weight);
            EXPECT_EQ(raw.style() == QFont::StyleItalic, italic);
        }
    }
}

TEST_F(AppFonts, EveryVietnameseLetterIsInTheBrandFont) {
    const QStringList letters = vietnameseLetters();
    ASSERT_EQ(letters.size(), 12 * 2 * 6 + 2);
    const QString sample = QStringLiteral("Ắ Ặ Ầ ẩ ẫ ế ệ ồ ổ ỡ ợ ứ ự ỳ ỷ ỹ đ Đ ơ ư ă â ê ô");
    for (int weight : {400, 800}) {
        QFont font(kBrand);
        font.setPixelSize(16);
        font.setWeight(static_cast<QFont::Weight>(weight));
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_EQ(raw.familyName(), kBrand);  // not a fallback that happens to have them
        for (const QString& letter : letters) {
            SCOPED_TRACE(letter.toStdString());
            ASSERT_EQ(letter.size(), 1);  // one precomposed code point
            EXPECT_TRUE(raw.supportsCharacter(letter.front()));
        }
        for (QChar c : sample)
            EXPECT_TRUE(raw.supportsCharacter(c)) << QString(c).toStdString();
    }
}

// Shapes the text as drawing it would, so that ligatures apply, and counts the glyphs that result.
// An expectation that fails in here counts against the calling test.
int glyphCount(const QString& family, const QString& text) {
    QFont font(family);
    font.setPixelSize(24);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        EXPECT_EQ(run.rawFont().familyName(), family);
        for (quint32 glyph : run.glyphIndexes()) {
            EXPECT_NE(glyph, 0u);  // never the missing-glyph box
            ++count;
        }
    }
    return count;
}

TEST_F(AppFonts, IconNamesBecomeOneGlyphThroughLigatures) {
    // Without its ligature play_arrow would give ten glyphs, one for each character.
    for (const char* family : {kIconFontFamily, kIconOutlinedFontFamily}) {
        SCOPED_TRACE(family);
        for (const char* name : {"play_arrow", "favorite", "favorite_border", "queue_music"})
            EXPECT_EQ(glyphCount(QString::fromLatin1(family), QString::fromLatin1(name)), 1)
                << name;
    }
    // Filled and outlined draw the same name differently.
    QFont filled(QString::fromLatin1(kIconFontFamily));
    QFont outlined(QString::fromLatin1(kIconOutlinedFontFamily));
    EXPECT_NE(QRawFont::fromFont(filled).familyName(), QRawFont::fromFont(outlined).familyName());
}

TEST(AppFontFiles, AFaceThatFailsIsAWarning) {
    std::vector<AppLogger::Entry> entries;
    appLogger().setSink([&](const AppLogger::Entry& e) { entries.push_back(e); });
    const QString missing = QStringLiteral(":/lumora/fonts/Missing.ttf");
    const AppFontsReport report = registerFontFiles({missing});
    // The sink holds a reference to entries, so it is removed before a failed assertion can leave
    // the test.
    appLogger().setSink({});
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.failed, QStringList{missing});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, AppLogger::Level::Warning);
    EXPECT_EQ(entries[0].message, QStringLiteral("Could not load the application fonts"));
    EXPECT_TRUE(entries[0].error.contains(missing));
}

}  // namespace
}  // namespace lumora::ui
