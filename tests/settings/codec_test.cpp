/*
 * Checks how setting values are read from a preference store, brought into a valid form and
 * written back. Each codec handles one kind of value: on reading, a missing, mismatched or
 * rejected value gives way to the caller's fallback, while a number out of range is moved to the
 * nearest bound. Normalizing applies such rules without a store, and writing refuses a value of
 * the wrong kind. The last tests go through whole setting definitions, which add a key and a
 * default to this. A memory store with an allow-list of keys and kinds stands behind the tests
 * that read or write.
 */
#include "core/settings/setting_codec.h"
#include "test_strings.h"
#include "core/settings/setting_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora::settings {
namespace {

const QString kKey = QStringLiteral("settings.test");
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A store holding one raw value under kKey, whatever its kind; the allow-list says
// which kind the key should hold, so a mismatch is the store's error.
MemoryPreferenceStore storeWith(StoredType type, std::optional<TypedPreferenceStore::Stored> v) {
    // Without a value the map stays empty: the key is then allowed but holds nothing, which is the
    // "missing" case.
    TypedPreferenceStore::Values values;
    if (v)
        values[kKey] = *v;
    return MemoryPreferenceStore({{kKey, type}}, values);
}

// One row of the table below. The codec is held by its base type, so rows for different kinds of
// value fit in one table. An empty "stored" means that the key was never written. The name also
// becomes part of the test's name, so it must differ from the others even after its blanks are
// replaced.
struct ReadCase {
    const char* name;
    std::shared_ptr<SettingCodec> codec;
    std::optional<TypedPreferenceStore::Stored> stored;
    SettingValue fallback;
    SettingValue expected;
};

class CodecRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CodecRead, NeverFailsAndGivesTheExpectedValue) {
    const ReadCase& c = GetParam();
    // The allow-list takes its kind from the codec, so a stored value of another kind, such as 1.0
    // for the enum codec, is a mismatch the store reports. read() has no way to pass an error on
    // and must turn it into the fallback.
    const MemoryPreferenceStore store = storeWith(c.codec->storedType(), c.stored);
    EXPECT_EQ(c.codec->read(store, kKey, c.fallback), c.expected) << c.name;
}

using S = TypedPreferenceStore::Stored;
const auto boolC = std::make_shared<BoolCodec>();
const auto enumC = std::make_shared<EnumCodec>(
    QStringList{QStringLiteral("nowPlaying"), QStringLiteral("queue"), QStringLiteral("devices")});
// Both bounds are valid values themselves: 1000 is read as 420 and 250 as 280.
const auto widthC = std::make_shared<DoubleCodec>(280.0, 420.0);
// The function answers true for text to be accepted; a false makes the codec use the fallback.
const auto nonEmptyC = std::make_shared<StringCodec>([](const QString& s) { return !s.isEmpty(); });
// The return type is spelled out because a body that only throws would otherwise give void. It
// throws an int, so a handler for std::exception alone would not stop it.
const auto throwingC = std::make_shared<StringCodec>([](const QString&) -> bool { throw 1; });
const auto localeC = std::make_shared<LocaleCodec>();
const auto bandsC = std::make_shared<EqBandsCodec>();
// Ten zeros exactly as the codec writes them, with one decimal each. It serves as the fallback of
// the band rows and as the expected text for encoding zeros.
const QString kFlatBands = QStringLiteral("0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0");

using lumora::test::qs;

// Rows differ in whether a bad value is corrected or dropped. For the width codec minus infinity
// still has a nearest bound and becomes 280, but NaN has none and gives the fallback 300. Bands
// lose their blanks and are limited to 12 either way, so " 1.5 , -20" becomes "1.5,-12.0". A wrong
// number of parts, an empty part, a word, NaN, infinity or an overflow such as 1e999 drops the
// whole text, not just one band. For the locale codec "system" and an unsupported language both
// end as the empty value.
INSTANTIATE_TEST_SUITE_P(
    Table, CodecRead,
    ::testing::Values(ReadCase{.name = "bool stored",
                               .codec = boolC,
                               .stored = S{false},
                               .fallback = true,
                               .expected = false},
                      ReadCase{.name = "bool missing",
                               .codec = boolC,
                               .stored = std::nullopt,
                               .fallback = true,
                               .expected = true},
                      ReadCase{.name = "string under a bool key",
                               .codec = boolC,
                               .stored = S{qs("yes")},
                               .fallback = true,
                               .expected = true},
                      ReadCase{.name = "enum exact name",
                               .codec = enumC,
                               .stored = S{qs("queue")},
                               .fallback = qs("nowPlaying"),
                               .expected = qs("queue")},
                      ReadCase{.name = "enum other case",
                               .codec = enumC,
                               .stored = S{qs("Queue")},
                               .fallback = qs("nowPlaying"),
                               .expected = qs("nowPlaying")},
                      ReadCase{.name = "enum unknown name",
                               .codec = enumC,
                               .stored = S{qs("lyrics")},
                               .fallback = qs("nowPlaying"),
                               .expected = qs("nowPlaying")},
                      ReadCase{.name = "enum as number",
                               .codec = enumC,
                               .stored = S{1.0},
                               .fallback = qs("nowPlaying"),
                               .expected = qs("nowPlaying")},
                      ReadCase{.name = "double above range",
                               .codec = widthC,
                               .stored = S{1000.0},
                               .fallback = 300.0,
                               .expected = 420.0},
                      ReadCase{.name = "double below range",
                               .codec = widthC,
                               .stored = S{250.0},
                               .fallback = 300.0,
                               .expected = 280.0},
                      ReadCase{.name = "double in range",
                               .codec = widthC,
                               .stored = S{333.5},
                               .fallback = 300.0,
                               .expected = 333.5},
                      ReadCase{.name = "double NaN",
                               .codec = widthC,
                               .stored = S{kNaN},
                               .fallback = 300.0,
                               .expected = 300.0},
                      ReadCase{.name = "double infinite",
                               .codec = widthC,
                               .stored = S{-kInf},
                               .fallback = 300.0,
                               .expected = 280.0},
                      ReadCase{.name = "double as bool",
                               .codec = widthC,
                               .stored = S{true},
                               .fallback = 300.0,
                               .expected = 300.0},
                      ReadCase{.name = "string valid",
                               .codec = nonEmptyC,
                               .stored = S{qs("rock")},
                               .fallback = qs("flat"),
                               .expected = qs("rock")},
                      ReadCase{.name = "string rejected",
                               .codec = nonEmptyC,
                               .stored = S{qs("")},
                               .fallback = qs("flat"),
                               .expected = qs("flat")},
                      ReadCase{.name = "validator throws",
                               .codec = throwingC,
                               .stored = S{qs("x")},
                               .fallback = qs("flat"),
                               .expected = qs("flat")},
                      ReadCase{.name = "locale vi",
                               .codec = localeC,
                               .stored = S{qs("vi")},
                               .fallback = SettingValue{},
                               .expected = qs("vi")},
                      ReadCase{.name = "locale system",
                               .codec = localeC,
                               .stored = S{qs("system")},
                               .fallback = SettingValue{},
                               .expected = SettingValue{}},
                      ReadCase{.name = "locale other language",
                               .codec = localeC,
                               .stored = S{qs("fr")},
                               .fallback = SettingValue{},
                               .expected = SettingValue{}},
                      ReadCase{.name = "bands with blanks and out of range",
                               .codec = bandsC,
                               .stored = S{qs(" 1.5 , -20,0,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = qs("1.5,-12.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0")},
                      ReadCase{.name = "bands nine parts",
                               .codec = bandsC,
                               .stored = S{qs("0,0,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands eleven parts",
                               .codec = bandsC,
                               .stored = S{qs("0,0,0,0,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands empty part",
                               .codec = bandsC,
                               .stored = S{qs("0,,0,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands word",
                               .codec = bandsC,
                               .stored = S{qs("0,loud,0,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands NaN",
                               .codec = bandsC,
                               .stored = S{qs("0,0,NaN,0,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands infinity",
                               .codec = bandsC,
                               .stored = S{qs("0,0,0,Infinity,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands overflow",
                               .codec = bandsC,
                               .stored = S{qs("0,0,0,1e999,0,0,0,0,0,0")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands},
                      ReadCase{.name = "bands empty text",
                               .codec = bandsC,
                               .stored = S{qs("")},
                               .fallback = kFlatBands,
                               .expected = kFlatBands}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "bool stored"
        // becomes "bool_stored". Two names that became equal this way would be refused as
        // duplicates.
        std::string n = info.param.name;
        // The cast below matters because std::isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(CodecRead, KeyOutsideTheAllowListGivesTheFallback) {
    const MemoryPreferenceStore store({{kKey, StoredType::Bool}});
    // The store knows only kKey, so asking for another key is an error there. read() hides it
    // behind the fallback, just as it does for a missing value.
    EXPECT_EQ(BoolCodec().read(store, QStringLiteral("settings.other"), true), SettingValue(true));
}

// normalize() takes the value and the fallback directly and gives back what would be valid to
// store, by the same rules as reading.
TEST(CodecNormalize, ClampsRejectsAndEncodes) {
    EXPECT_EQ(widthC->normalize(500.0, 300.0), SettingValue(420.0));
    EXPECT_EQ(widthC->normalize(kNaN, 300.0), SettingValue(300.0));
    // A null QString is empty too, so the validator turns it down.
    EXPECT_EQ(nonEmptyC->normalize(QString(), qs("flat")), SettingValue(qs("flat")));
    EXPECT_EQ(enumC->normalize(qs("lyrics"), qs("nowPlaying")), SettingValue(qs("nowPlaying")));
    // The last band, 99, is limited to 12, and whole numbers gain a decimal, so "1" becomes "1.0".
    // Equal settings thus end up as equal text.
    EXPECT_EQ(bandsC->normalize(qs("1,2,3,4,5,6,7,8,9,99"), kFlatBands),
              SettingValue(qs("1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0,12.0")));
    // Text is not converted, even when it spells a bool: "true" gives the fallback false.
    EXPECT_EQ(boolC->normalize(qs("true"), false), SettingValue(false));
}

// An empty value means that no language was chosen. It is stored as the word "system", so the key
// does hold something; the table above shows the way back, where "system" is read as the empty
// value.
TEST(CodecWrite, LocaleStoresSystemForNoLanguage) {
    MemoryPreferenceStore store({{kKey, StoredType::String}});
    ASSERT_TRUE(localeC->write(store, kKey, SettingValue{}));
    // The arrow reaches into the result of the read, and value() then takes the text out of the
    // optional inside it.
    EXPECT_EQ(store.readString(kKey)->value(), qs("system"));
    ASSERT_TRUE(localeC->write(store, kKey, qs("vi")));
    EXPECT_EQ(localeC->read(store, kKey, SettingValue{}), SettingValue(qs("vi")));
}

TEST(CodecWrite, ValueOfTheWrongKindIsAnErrorNotAWrite) {
    MemoryPreferenceStore store({{kKey, StoredType::Bool}});
    // Reading forgives a wrong kind, but writing does not: it reports false and does not fall back
    // to some other value.
    EXPECT_FALSE(boolC->write(store, kKey, qs("true")));
    // The read itself succeeds and finds no value, which shows that the refused write left nothing
    // behind.
    EXPECT_FALSE(store.readBool(kKey)->has_value());
}

TEST(EqBands, EncodeUsesShortestFormsAndExponentsForTinyValues) {
    // Each number takes the fewest digits that still tell it apart, but a whole number keeps its
    // ".0". The change to an exponent lies between the two tiny values: 0.000001 is written out,
    // 1e-7 is not.
    EXPECT_EQ(EqBandsCodec::encode({0.0, 12.0, -3.5, 1e-7, 0.1, -12.0, 1.25, 0.000001, 2.0, 0.0}),
              qs("0.0,12.0,-3.5,1e-7,0.1,-12.0,1.25,0.000001,2.0,0.0"));
    EXPECT_EQ(EqBandsCodec::encode(std::vector<double>(10, 0.0)), kFlatBands);
    // Reading is more generous than writing: a plus sign, a missing zero before the point and an
    // exponent in either case are accepted, so ".5" is 0.5 and "1E1" is 10.
    const auto decoded = EqBandsCodec::decode(qs("+1.5e0,.5,-0.25,0,0,0,0,0,0,1E1"));
    // Decoding gives no value for bad text, so this has to hold before the result is dereferenced
    // below.
    ASSERT_TRUE(decoded);
    // Exact comparison works here because 1.5, 0.5 and -0.25 have exact binary forms.
    EXPECT_EQ(*decoded, (std::vector<double>{1.5, 0.5, -0.25, 0, 0, 0, 0, 0, 0, 10.0}));
}

// The gapless setting has no key to be stored under. Its write reports success without storing, so
// callers need no special case, and a later read still gives the default true although false was
// written.
TEST(SettingDefinition, WriteWithoutKeyLeavesTheStoreUntouched) {
    MemoryPreferenceStore store({{kKey, StoredType::Bool}});
    const SettingDef& gapless = setting(SettingRow::gapless);
    EXPECT_TRUE(gapless.write(store, false));
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(gapless.read(store), SettingValue(true));
}

// A palette id that is not known differs from a value of the wrong kind: the write succeeds and
// puts the default "sea_chart" in its place. The store therefore never receives the unknown id.
TEST(SettingDefinition, RejectedPaletteIdStoresTheDefault) {
    const SettingDef& palette = setting(SettingRow::palette);
    // The allow-list is built from the definition's own key, since the store would treat a
    // different one as an error.
    MemoryPreferenceStore store({{palette.key, StoredType::String}});
    ASSERT_TRUE(palette.write(store, qs("no_such_palette")));
    EXPECT_EQ(store.readString(palette.key)->value(), qs("sea_chart"));
    // A known id passes unchanged, which shows that the default above came from the rejection and
    // is not written every time.
    ASSERT_TRUE(palette.write(store, qs("ink_gold")));
    EXPECT_EQ(palette.read(store), SettingValue(qs("ink_gold")));
}

}  // namespace
}  // namespace lumora::settings
