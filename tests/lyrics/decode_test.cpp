#include "data/lyrics/legacy_decoder_io.h"
#include "data/lyrics/lyrics_decode.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <optional>

namespace lumora {
namespace {

QByteArray bytes(std::initializer_list<unsigned char> list) {
    QByteArray out;
    for (unsigned char b : list)
        out.append(static_cast<char>(b));
    return out;
}

// Text encoded with one of ICU's converters, the way a legacy editor would save it.
QByteArray encode(const char* converterName, const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << converterName;
    QByteArray out(text.size() * 4 + 8, '\0');
    const int32_t n = ucnv_fromUChars(converter, out.data(), int32_t(out.size()),
                                      reinterpret_cast<const UChar*>(text.utf16()),
                                      int32_t(text.size()), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.truncate(n);
    return out;
}

struct StrictCase {
    const char* name;
    QByteArray input;
    std::optional<QString> expected;
};

class StrictDecoding : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictDecoding, GivesTheTextOrNothing) {
    const StrictCase& c = GetParam();
    EXPECT_EQ(decodeLyricsStrict(c.input), c.expected);
}

const QString kMixed = QStringLiteral("Hi \u4F60\u597D \U0001F3B5");

INSTANTIATE_TEST_SUITE_P(
    Boms, StrictDecoding,
    ::testing::Values(
        StrictCase{"empty", QByteArray(), QString()},
        StrictCase{"utf8_plain", QStringLiteral("Xin ch\u00E0o").toUtf8(),
                   QStringLiteral("Xin ch\u00E0o")},
        StrictCase{"utf8_bom", bytes({0xEF, 0xBB, 0xBF}) + kMixed.toUtf8(), kMixed},
        StrictCase{"utf8_bom_only", bytes({0xEF, 0xBB, 0xBF}), QString()},
        StrictCase{"utf8_bom_malformed", bytes({0xEF, 0xBB, 0xBF, 'a', 0xFF}), std::nullopt},
        StrictCase{"utf16le_bom", bytes({0xFF, 0xFE, 'H', 0, 'i', 0, 0x60, 0x4F}),
                   QStringLiteral("Hi\u4F60")},
        StrictCase{"utf16be_bom", bytes({0xFE, 0xFF, 0, 'H', 0, 'i', 0x4F, 0x60}),
                   QStringLiteral("Hi\u4F60")},
        StrictCase{"utf16le_surrogate_pair", bytes({0xFF, 0xFE, 0x3C, 0xD8, 0xB5, 0xDF}),
                   QStringLiteral("\U0001F3B5")},
        // The last odd byte is dropped, everything before it stays.
        StrictCase{"utf16le_odd_length", bytes({0xFF, 0xFE, 'H', 0, 'i', 0, 'x'}),
                   QStringLiteral("Hi")},
        StrictCase{"utf16be_odd_length", bytes({0xFE, 0xFF, 0, 'H', 0}), QStringLiteral("H")},
        StrictCase{"utf16_bom_only", bytes({0xFF, 0xFE}), QString()},
        StrictCase{"utf16_lone_surrogate_kept", bytes({0xFF, 0xFE, 0x00, 0xD8}),
                   QString(QChar(0xD800))},
        StrictCase{"utf8_overlong", bytes({0xC0, 0xAF}), std::nullopt},
        StrictCase{"utf8_encoded_surrogate", bytes({0xED, 0xA0, 0x80}), std::nullopt},
        StrictCase{"utf8_above_unicode", bytes({0xF4, 0x90, 0x80, 0x80}), std::nullopt},
        StrictCase{"utf8_truncated", bytes({'a', 0xE4, 0xBD}), std::nullopt},
        StrictCase{"latin1_byte", bytes({'c', 'a', 'f', 0xE9}), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct BytesCase {
    const char* name;
    QByteArray input;
    QString expected;
};

class ByteDecoding : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ByteDecoding, FollowsUnicodeThenGb18030ThenBig5ThenLatin1) {
    const BytesCase& c = GetParam();
    EXPECT_EQ(decodeLyricsBytes(c.input), c.expected);
}

const QString kChinese = QStringLiteral("\u6211\u7231\u4F60\uFF0C\u4E16\u754C");  // simplified
const QString kTraditional = QStringLiteral("\u611B\u60C5");                      // 愛情

INSTANTIATE_TEST_SUITE_P(
    LegacyFiles, ByteDecoding,
    ::testing::Values(
        BytesCase{"utf8_wins", kMixed.toUtf8(), kMixed},
        BytesCase{"gb18030_generated", encode("GB18030", QStringLiteral("[00:01.00]") + kChinese),
                  QStringLiteral("[00:01.00]") + kChinese},
        // 你好 in GBK, a subset of GB18030.
        BytesCase{"gbk_fixed", bytes({0xC4, 0xE3, 0xBA, 0xC3}), QStringLiteral("\u4F60\u597D")},
        // A four-byte GB18030 sequence: 81 30 86 30 is U+00B8.
        BytesCase{"gb18030_four_byte", bytes({'x', 0x81, 0x30, 0x86, 0x30}),
                  QStringLiteral("x\u00B8")},
        // Every two-byte Big5 code is also a valid GB18030 code, so a Big5 file is read
        // as GB18030 unless it holds a byte GB18030 lacks; 0x80 is such a byte and code
        // page 950 keeps it as U+0080.
        BytesCase{"big5_not_gb18030", encode("windows-950", kTraditional) + bytes({0x80}),
                  kTraditional + QChar(0x80)},
        // 愛情 saved as Big5 is two valid GB18030 codes, so the order reads 稲薄.
        BytesCase{"big5_also_gb18030", bytes({0xB7, 0x52, 0xB1, 0xA1}),
                  QStringLiteral("\u7A32\u8584")},
        // Windows-1252 files: "café" ends in a lone E9, which no code page pairs, so it
        // falls through to ISO 8859-1 and reads right.
        BytesCase{"cp1252_cafe_latin1", bytes({'c', 'a', 'f', 0xE9}), QStringLiteral("caf\u00E9")},
        // "naïve": EF 76 is a valid GB18030 pair, so the order yields a Han character.
        BytesCase{"cp1252_naive_read_as_gb18030", bytes({'n', 'a', 0xEF, 'v', 'e'}),
                  QStringLiteral("na\u98D7e")},
        // "€5": GB18030 refuses 0x80 but code page 950 accepts it, as U+0080 rather than €.
        BytesCase{"cp1252_euro_read_as_big5", bytes({0x80, '5'}), QString(QChar(0x80)) + u'5'},
        // 0xFF 0x20 is valid in neither code page: one character per byte.
        BytesCase{"latin1_fallback", bytes({0xFF, 0x20, 0xA0}), QStringLiteral("\u00FF \u00A0")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyCodePages, RefuseEmptyTruncatedAndInvalidInput) {
    EXPECT_EQ(decodeWindowsCodePages(QByteArray()), std::nullopt);
    EXPECT_EQ(convertLegacyCodePage(LegacyCodePage::gb18030, bytes({0xC4})), std::nullopt);
    EXPECT_EQ(convertLegacyCodePage(LegacyCodePage::big5, bytes({0xB7})), std::nullopt);
    EXPECT_EQ(convertLegacyCodePage(LegacyCodePage::gb18030, bytes({0x81, 0x30, 0x86})),
              std::nullopt);
    EXPECT_EQ(decodeWindowsCodePages(bytes({0xFF, 0x20, 0xA0})), std::nullopt);
}

TEST(LegacyCodePages, TryGb18030BeforeBig5) {
    const QByteArray big5 = encode("windows-950", kTraditional);
    ASSERT_TRUE(convertLegacyCodePage(LegacyCodePage::big5, big5));
    EXPECT_EQ(*convertLegacyCodePage(LegacyCodePage::big5, big5), kTraditional);
    EXPECT_EQ(decodeWindowsCodePages(big5), convertLegacyCodePage(LegacyCodePage::gb18030, big5));
}

}  // namespace
}  // namespace lumora
