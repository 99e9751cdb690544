/*
 * Checks how loudness values are read from tags, from the text up to the file structure. The first
 * tests parse single gain and peak strings, the next ones pick values from named fields, and the
 * last build MP4 files in memory and walk their boxes through a ByteSource. Input that can't be
 * used gives an empty result, so the tests check that a value exists before they dereference it.
 */
#include "byte_builder.h"
#include "data/local/scan/replay_gain_tags.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora::scan {
namespace {

using test::freeformItem;
using test::mp4Box;
using test::mp4WithItems;

struct GainCase {
    const char* text;
    std::optional<double> expected;
};

class GainText : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainText, ParsesOrRefuses) {
    const auto& c = GetParam();
    const auto gain = parseReplayGainDb(QString::fromUtf8(c.text));
    ASSERT_EQ(gain.has_value(), c.expected.has_value()) << c.text;
    if (gain) {
        EXPECT_DOUBLE_EQ(*gain, *c.expected) << c.text;
    }
}

// The unit is optional in any case, a comma works as the decimal point, and spaces around the
// number are ignored. The limit of 30 dB either way is inclusive: 30 passes and 31 is refused, as
// are inf and nan, which a plain number parser might accept.
INSTANTIATE_TEST_SUITE_P(Table, GainText,
                         ::testing::Values(GainCase{"+3.50 dB", 3.5}, GainCase{"-6,2 db", -6.2},
                                           GainCase{"-7.32dB", -7.32}, GainCase{" -7.32 ", -7.32},
                                           GainCase{"30", 30.0}, GainCase{"-30 dB", -30.0},
                                           GainCase{"31 dB", std::nullopt},
                                           GainCase{"inf", std::nullopt},
                                           GainCase{"nan", std::nullopt},
                                           GainCase{"abc", std::nullopt},
                                           GainCase{"", std::nullopt}, GainCase{"1e1", 10.0}));

TEST(R128Gain, IsQ78RelativeToMinus23) {
    EXPECT_DOUBLE_EQ(*parseR128Gain(QStringLiteral("-2560")), -5.0);
    EXPECT_DOUBLE_EQ(*parseR128Gain(QStringLiteral("0")), 5.0);
    EXPECT_FALSE(parseR128Gain(std::nullopt));
    EXPECT_FALSE(parseR128Gain(QStringLiteral("1.5")));
    EXPECT_FALSE(parseR128Gain(QStringLiteral("9000")));  // 40 dB
}

// Zero is outside the range and ten is inside it.
TEST(Peak, MustLieInZeroToTen) {
    EXPECT_DOUBLE_EQ(*parseReplayGainPeak(QStringLiteral(" 0,988 ")), 0.988);
    EXPECT_DOUBLE_EQ(*parseReplayGainPeak(QStringLiteral("10")), 10.0);
    EXPECT_FALSE(parseReplayGainPeak(QStringLiteral("0")));
    EXPECT_FALSE(parseReplayGainPeak(QStringLiteral("-1")));
    EXPECT_FALSE(parseReplayGainPeak(QStringLiteral("10.01")));
    EXPECT_FALSE(parseReplayGainPeak(QStringLiteral("inf")));
}

TEST(FromFields, DedicatedListsTriedInOrderThenMap) {
    ReplayGainLists lists;
    // An entry that fails to parse doesn't end the search: "abc" is passed over for "-4 dB", and
    // the peak 11 is over the limit, so 0.5 is taken.
    lists.trackGain = {QStringLiteral("abc"), QStringLiteral("-4 dB")};
    lists.trackPeak = {QStringLiteral("11"), QStringLiteral("0.5")};
    const auto info = replayGainFromFields({}, lists);
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(*info->trackGain, -4.0);
    EXPECT_DOUBLE_EQ(*info->trackPeak, 0.5);
    EXPECT_FALSE(info->albumGain);
    EXPECT_EQ(info->source, ReplayGainSource::tag);
}

TEST(FromFields, KeysAreTrimmedAndCaseFolded) {
    const auto info =
        replayGainFromFields({{QStringLiteral("REPLAYGAIN_TRACK_GAIN "), QStringLiteral("-1.5 dB")},
                              {QStringLiteral("replaygain_album_gain"), QStringLiteral("-2 dB")},
                              {QStringLiteral("REPLAYGAIN_ALBUM_PEAK"), QStringLiteral("0.9")}});
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(*info->trackGain, -1.5);
    EXPECT_DOUBLE_EQ(*info->albumGain, -2.0);
    EXPECT_DOUBLE_EQ(*info->albumPeak, 0.9);
}

// The presence of the text field doesn't decide, only whether it parses: "x" lets the R128 value
// through as -5, while "-1" wins over it.
TEST(FromFields, R128OnlyWhenNoTextGainParses) {
    auto info =
        replayGainFromFields({{QStringLiteral("R128_TRACK_GAIN"), QStringLiteral("-2560")},
                              {QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("x")}});
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(*info->trackGain, -5.0);
    info = replayGainFromFields({{QStringLiteral("R128_TRACK_GAIN"), QStringLiteral("-2560")},
                                 {QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-1")}});
    EXPECT_DOUBLE_EQ(*info->trackGain, -1.0);
}

TEST(FromFields, PeaksAloneGiveNothing) {
    EXPECT_FALSE(
        replayGainFromFields({{QStringLiteral("replaygain_track_peak"), QStringLiteral("0.9")}}));
}

// The org.other item has the right name but the wrong owner. It stands before the valid track
// gain, so a reader that ignored the owner would meet -9 first.
TEST(Mp4Freeform, ReadsItunesItemsInAnyCase) {
    const QByteArray file =
        mp4WithItems(mp4Box("\xa9nam", mp4Box("data", QByteArray(8, '\0') + "Palace")) +
                     freeformItem("com.Apple.iTunes", "replaygain_album_gain", "-3.1 dB") +
                     freeformItem("org.other", "replaygain_track_gain", "-9 dB") +
                     freeformItem("com.apple.iTunes", "replaygain_track_gain", "-1.25 dB"));
    const auto info = readMp4ReplayGain(ByteSource::ofBuffer(file));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(*info->albumGain, -3.1);
    EXPECT_DOUBLE_EQ(*info->trackGain, -1.25);
}

TEST(Mp4Freeform, SkipsLargeItemsAndKeepsItemsBeforeDamage) {
    // The padding is all spaces, which the gain parser would trim, so the missing track gain below
    // shows that the item was skipped for its size and not for its text.
    const QByteArray big =
        freeformItem("com.apple.iTunes", "replaygain_track_gain", "-2 dB" + QByteArray(5000, ' '));
    const QByteArray good = freeformItem("com.apple.iTunes", "replaygain_album_gain", "-3 dB");
    // A trailing item claiming far more bytes than its parent holds.
    const QByteArray damaged = test::be32Bytes(0x7fffffff) + QByteArray("----");
    // The good item stands between the two others: the walk has to step over the large one to
    // reach it, and then keep it when the damaged one ends the walk.
    const auto info = readMp4ReplayGain(ByteSource::ofBuffer(mp4WithItems(big + good + damaged)));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->trackGain);
    EXPECT_DOUBLE_EQ(*info->albumGain, -3.0);
}

TEST(Mp4Freeform, FollowsSixtyFourBitAndToEndSizes) {
    const QByteArray item = freeformItem("com.apple.iTunes", "replaygain_track_gain", "-6 dB");
    const QByteArray ilst = mp4Box("ilst", item);
    const QByteArray meta = mp4Box("meta", QByteArray(4, '\0') + ilst);
    const QByteArray udta = mp4Box("udta", meta);
    // moov with a 64-bit size, preceded by a free box with a 64-bit size too.
    const QByteArray free =
        test::be32Bytes(1) + QByteArray("free") + test::be64Bytes(24) + QByteArray(8, 'x');
    // A 32-bit size of 1 means the real size follows the type as 64 bits, which makes the header
    // 16 bytes long. That size includes the header, hence 16 plus the content here and 24 for the
    // free box with its 8 bytes.
    const QByteArray moov = test::be32Bytes(1) + QByteArray("moov") +
                            test::be64Bytes(static_cast<std::uint64_t>(16 + udta.size())) + udta;
    auto info = readMp4ReplayGain(ByteSource::ofBuffer(free + moov));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(*info->trackGain, -6.0);
    // Size 0: the box runs to the end of its parent.
    const QByteArray open = test::be32Bytes(0) + QByteArray("moov") + udta;
    info = readMp4ReplayGain(ByteSource::ofBuffer(mp4Box("ftyp", "M4A ") + open));
    ASSERT_TRUE(info);
}

TEST(Mp4Freeform, ReadErrorGivesNothing) {
    const QByteArray file =
        mp4WithItems(freeformItem("com.apple.iTunes", "replaygain_track_gain", "-1"));
    ByteSource source = ByteSource::ofBuffer(file);
    // Copied before source.read is replaced, or the new function would end up calling itself.
    auto inner = source.read;
    int reads = 0;
    source.read = [&](std::int64_t pos, std::int64_t n) {
        // Four reads succeed and the fifth throws, so the failure comes in the middle of the walk;
        // the exception must not leave the reader.
        if (++reads > 4)
            throw std::runtime_error("gone");
        return inner(pos, n);
    };
    EXPECT_FALSE(readMp4ReplayGain(source));
}

// The first two sizes turn negative as signed 64-bit numbers. The sizes 8 and 15 are smaller than
// the 16-byte header itself, so a walk that trusted them would step back into the header it has
// just read.
TEST(Mp4Freeform, HugeSizesNeitherOverflowNorLoop) {
    for (std::uint64_t size :
         {std::uint64_t{0xffffffffffffffffULL}, std::uint64_t{0x8000000000000000ULL},
          std::uint64_t{8}, std::uint64_t{15}}) {
        const QByteArray file =
            test::be32Bytes(1) + QByteArray("moov") + test::be64Bytes(size) + QByteArray(32, '\0');
        EXPECT_FALSE(readMp4ReplayGain(ByteSource::ofBuffer(file))) << size;
        EXPECT_FALSE(mp4HasAlac(ByteSource::ofBuffer(file)));
    }
}

QByteArray trakWithSampleEntry(const char* type) {
    const QByteArray entry = mp4Box(type, QByteArray(28, '\0'));
    // The sample description opens with four bytes of version and flags and an entry count of 1;
    // the codec is the type of the entry box that follows.
    const QByteArray stsd = mp4Box("stsd", QByteArray(4, '\0') + test::be32Bytes(1) + entry);
    return mp4Box("trak", mp4Box("mdia", mp4Box("minf", mp4Box("stbl", stsd))));
}

// The AAC file has the bytes "alac" in its title, even inside "Palace", so a plain byte search
// would wrongly report ALAC.
TEST(Alac, DecidedBySampleDescriptionNotByBytes) {
    const QByteArray title =
        mp4Box("udta", mp4Box("meta", QByteArray(4, '\0') + mp4Box("ilst", "alac Palace")));
    const QByteArray aac =
        mp4Box("ftyp", "M4A ") + mp4Box("moov", trakWithSampleEntry("mp4a") + title);
    const QByteArray alac = mp4Box("ftyp", "M4A ") + mp4Box("moov", trakWithSampleEntry("alac"));
    EXPECT_FALSE(mp4HasAlac(ByteSource::ofBuffer(aac)));
    EXPECT_TRUE(mp4HasAlac(ByteSource::ofBuffer(alac)));
}

}  // namespace
}  // namespace lumora::scan
