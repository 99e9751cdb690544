/*
 * Checks how audio formats become text: sample rates in kHz, short labels for a codec with its
 * parameters, and codec names that convert back to the same codec. The first two tests loop over
 * tables of inputs and exact strings, naming the failing row in the message, while the last walks
 * the enum itself.
 */
#include "domain/audio_format.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumora {
namespace {

// The decimal depends on the exact rate, not on the rounded result: 47999 is 47.999 kHz and gives
// "48.0", while 48000 gives "48".
TEST(FormatKhz, WholeRatesHaveNoDecimalOthersExactlyOne) {
    const struct {
        int hz;
        const char* text;
    } cases[] = {
        {44100, "44.1"}, {48000, "48"},   {88200, "88.2"}, {96000, "96"}, {352800, "352.8"},
        {22050, "22.1"}, {11025, "11.0"}, {47999, "48.0"}, {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatKhz(c.hz), QString::fromLatin1(c.text)) << c.hz;
}

// The mp3 row with 24 and 96000 shows that a bitrate codec ignores depth and rate. DSD without a
// multiple falls back to DSD64 whatever its rate.
TEST(AudioFormat, ShortLabelFollowsTheCodecFamily) {
    const auto none = std::nullopt;
    const struct {
        AudioCodec codec;
        std::optional<int> bitDepth;
        int sampleRate;
        std::optional<int> dsdMultiple;
        std::optional<int> bitrate;
        const char* label;
    } cases[] = {
        {AudioCodec::flac, 24, 96000, none, none, "FLAC 24/96"},
        {AudioCodec::alac, 16, 44100, none, none, "ALAC 16/44.1"},
        {AudioCodec::wav, none, 48000, none, none, "WAV 48"},
        // No rate read (a damaged file): no rate shown.
        {AudioCodec::ape, 16, 0, none, none, "APE"},
        {AudioCodec::flac, 16, 0, none, none, "FLAC"},
        {AudioCodec::flac, none, 0, none, none, "FLAC"},
        {AudioCodec::aiff, 24, 22050, none, none, "AIFF 24/22.1"},
        {AudioCodec::dsd, none, 5644800, 128, none, "DSD128"},
        {AudioCodec::dsd, none, 11289600, none, none, "DSD64"},
        {AudioCodec::mp3, none, 44100, none, 320, "MP3 320"},
        {AudioCodec::mp3, 24, 96000, none, 320, "MP3 320"},
        {AudioCodec::aac, none, 44100, none, none, "AAC"},
        {AudioCodec::opus, none, 48000, none, 160, "Opus 160"},
        {AudioCodec::vorbis, none, 44100, none, 192, "Vorbis 192"},
        {AudioCodec::other, none, 44100, none, 256, "Audio 256"},
    };
    for (const auto& c : cases) {
        // The table's column order differs from the initializer's, so rate and depth, and bitrate
        // and multiple, swap places here.
        AudioFormat f{c.codec, c.sampleRate, c.bitDepth, c.bitrate, 2, c.dsdMultiple};
        EXPECT_EQ(f.shortLabel(), QString::fromLatin1(c.label)) << c.label;
    }
}

TEST(AudioCodec, NamesRoundTripAndUnknownNamesGiveNothing) {
    // Relies on other being the last enumerator; a codec added after it would go untested.
    for (int i = 0; i <= static_cast<int>(AudioCodec::other); ++i) {
        const auto codec = static_cast<AudioCodec>(i);
        EXPECT_EQ(codecFromName(codecName(codec)), codec);
    }
    EXPECT_EQ(codecLabel(AudioCodec::other), QStringLiteral("Audio"));
    EXPECT_EQ(codecLabel(AudioCodec::opus), QStringLiteral("Opus"));
    EXPECT_FALSE(codecFromName(QStringLiteral("FLAC")).has_value());
    EXPECT_FALSE(codecFromName(QString()).has_value());
}

}  // namespace
}  // namespace lumora
