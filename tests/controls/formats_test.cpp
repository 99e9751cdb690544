// The text forms and small rules of the shared controls, as tables.
#include "domain/track_duration.h"
#include "ui/controls/control_rules.h"
#include "ui/controls/tabular_text.h"
#include "ui/controls/volume_model.h"
#include "ui/formats/audio_badges.h"
#include "ui/formats/format_duration.h"

#include <QFontMetricsF>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;

// Fractions of a second are cut off, not rounded: 59900ms stays "0:59" and 3599999ms stays
// "59:59", so the hours form begins at exactly 3600s. Negative times, even -1us, read as "0:00".
// Hours have no leading zero and do not wrap into days, as 100h shows.
TEST(FormatDuration, MinutesBelowAnHourAndHoursFromThere) {
    const struct {
        std::chrono::microseconds time;
        const char* text;
    } cases[] = {
        {0us, "0:00"},       {-5s, "0:00"},
        {-1us, "0:00"},      {5s, "0:05"},
        {59900ms, "0:59"},   {187s, "3:07"},
        {3599s, "59:59"},    {3599999ms, "59:59"},
        {3600s, "1:00:00"},  {12h + 3min + 9s, "12:03:09"},
        {100h, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.time), QString::fromUtf8(c.text)) << c.time.count() << " us";
}

// Builds a stereo format for the tables. The optional fields stay empty unless given, so a row can
// tell an absent bit depth from a known one. A row passes {} to skip a field on the way to a later
// one, as the MP3 320 row does for bits and DSD multiple.
AudioFormat format(AudioCodec codec, int rate, std::optional<int> bits = {},
                   std::optional<int> dsd = {}, std::optional<int> kbps = {}) {
    AudioFormat f;
    f.codec = codec;
    f.sampleRate = rate;
    f.bitDepth = bits;
    f.dsdMultiple = dsd;
    f.bitrateKbps = kbps;
    f.channels = 2;
    return f;
}

// For lossless PCM either a high rate or a high depth is enough for hi-res: 48000 Hz at 16 bits is
// not, 48100 Hz at 16 bits is, and so is 44100 Hz at 24 bits. A missing depth counts as 16 in the
// quality badge. Lossy codecs never qualify in these rows, not even MP3 at 96000 Hz with 24 bits.
// DSD without a stated multiple takes it from the rate: 2822400 / 44100 = 64.
TEST(QualityBadges, HiResRuleAndLabels) {
    const struct {
        AudioFormat format;
        bool hiRes;
        const char* quality;  // nullptr: no quality badge
        const char* shortLabel;
    } cases[] = {
        {format(AudioCodec::flac, 48000, 16), false, "16/48", "FLAC 16/48"},
        {format(AudioCodec::flac, 48100, 16), true, "16/48.1", "FLAC 16/48.1"},
        {format(AudioCodec::flac, 44100, 24), true, "24/44.1", "FLAC 24/44.1"},
        {format(AudioCodec::flac, 44100), false, "16/44.1", "FLAC 44.1"},
        {format(AudioCodec::flac, 88200, 24), true, "24/88.2", "FLAC 24/88.2"},
        {format(AudioCodec::wav, 96000, 24), true, "24/96", "WAV 24/96"},
        {format(AudioCodec::aiff, 44100, 16), false, "16/44.1", "AIFF 16/44.1"},
        {format(AudioCodec::alac, 192000, 24), true, "24/192", "ALAC 24/192"},
        {format(AudioCodec::ape, 44100, 24), true, "24/44.1", "APE 24/44.1"},
        {format(AudioCodec::ape, 44100, 16), false, "16/44.1", "APE 16/44.1"},
        // A file read without a rate has no quality badge.
        {format(AudioCodec::flac, 0, 16), false, nullptr, "FLAC"},
        {format(AudioCodec::wav, 0), false, nullptr, "WAV"},
        {format(AudioCodec::dsd, 2822400), true, "DSD64", "DSD64"},
        {format(AudioCodec::dsd, 5644800, {}, 128), true, "DSD128", "DSD128"},
        {format(AudioCodec::mp3, 44100, {}, {}, 320), false, nullptr, "MP3 320"},
        {format(AudioCodec::mp3, 96000, 24), false, nullptr, "MP3"},
        {format(AudioCodec::aac, 48000, {}, {}, 256), false, nullptr, "AAC 256"},
        {format(AudioCodec::opus, 48000), false, nullptr, "Opus"},
        {format(AudioCodec::vorbis, 44100), false, nullptr, "Vorbis"},
        {format(AudioCodec::other, 192000, 32), false, nullptr, "Audio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortLabel);
        EXPECT_EQ(isHiRes(c.format), c.hiRes);
        const auto label = qualityBadgeLabel(c.format);
        // Comparing whole optionals makes a missing label a plain test failure, with no
        // dereference of an empty value.
        if (c.quality)
            EXPECT_EQ(label, std::optional<QString>(QString::fromLatin1(c.quality)));
        else
            EXPECT_EQ(label, std::nullopt);

        // The value wrapper must agree with the free functions on the same format. It has no
        // optional to return, so an absent quality badge comes out as an empty string, and
        // hasQualityBadge() tells the two cases apart.
        const AudioFormatValue value(c.format);
        EXPECT_TRUE(value.valid());
        EXPECT_EQ(value.hiRes(), c.hiRes);
        EXPECT_EQ(value.hasQualityBadge(), c.quality != nullptr);
        EXPECT_EQ(value.qualityLabel(), c.quality ? QString::fromLatin1(c.quality) : QString());
        EXPECT_EQ(value.shortLabel(), c.format.shortLabel());
    }
}

TEST(QualityBadges, AValueWithoutAFormatShowsNothing) {
    const AudioFormatValue none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.hiRes());
    EXPECT_FALSE(none.hasQualityBadge());
    EXPECT_TRUE(none.shortLabel().isEmpty());

    // An unknown codec name yields an invalid value even with a sensible rate and depth. In the
    // calls below, -1 marks a number that is not known: DSD with only a rate still gets its
    // multiple from that rate.
    const Formats formats;
    EXPECT_FALSE(formats.audioFormat(QStringLiteral("nonsense"), 44100, 16, -1, -1).valid());
    const AudioFormatValue dsd = formats.audioFormat(QStringLiteral("dsd"), 2822400, -1, -1, -1);
    EXPECT_EQ(dsd.qualityLabel(), QStringLiteral("DSD64"));
    const AudioFormatValue flac = formats.audioFormat(QStringLiteral("flac"), 96000, 24, -1, -1);
    EXPECT_EQ(flac.shortLabel(), QStringLiteral("FLAC 24/96"));
    EXPECT_TRUE(flac.hiRes());
}

// A column of track times holds every time a track can have, as its digits are drawn; the
// tracks keep no longer time than that.
TEST(TrackTimes, TheColumnHoldsEveryTimeATrackCanKeep) {
    using namespace std::chrono;
    // The list climbs through one, two and three digits of hours and ends at the longest time a
    // track may keep, so raising that limit also tests whether the column still holds it.
    const milliseconds times[] = {milliseconds(0),  minutes(59) + seconds(59),
                                  hours(9) + minutes(59) + seconds(59), hours(10),
                                  hours(99) + minutes(59) + seconds(59), hours(596),
                                  kLongestTrackDuration};
    // Glyph widths do not scale evenly with font size, so the fit is checked at several sizes.
    for (int pixels : {9, 12, 13, 17, 26}) {
        QFont font;
        font.setPixelSize(pixels);
        const double width = trackDurationWidth(font);
        const QFontMetricsF metrics(font);
        for (milliseconds time : times) {
            EXPECT_LE(layoutTabular(formatDuration(time), metrics).width, width)
                << formatDuration(time).toStdString() << " at " << pixels << " px";
        }
        // The column is exactly as wide as "999:59:59", rounded up to a whole pixel. The check
        // above only asks for enough room; this one also keeps the column from growing wider than
        // needed.
        EXPECT_EQ(width, std::ceil(layoutTabular(QStringLiteral("999:59:59"), metrics).width));
        // A second argument wider than the time text becomes the width.
        EXPECT_EQ(trackDurationWidth(font, width + 10), width + 10);
    }

    // A time outside the range becomes 0 and is not clamped to the limit: the limit itself is
    // kept, one millisecond more gives 0. Negative input gives 0 as well. This is what lets the
    // column above rely on a longest time.
    const struct {
        std::int64_t read, kept;
    } durations[] = {{-1, 0},
                     {0, 0},
                     {36'000'000, 36'000'000},
                     {kLongestTrackDuration.count(), kLongestTrackDuration.count()},
                     {kLongestTrackDuration.count() + 1, 0},
                     {INT64_MAX, 0}};
    for (const auto& d : durations)
        EXPECT_EQ(keptDurationMs(d.read), d.kept) << d.read;
}

// The height is the cover size plus 6 plus 49.45 times the text scale, so only the last part
// grows: 118 + 6 + 49.45 = 173.45 at scale 1.0, and 118 + 6 + 74.175 = 198.175 at 1.5. The sums
// are not exact in binary, hence the tolerance.
TEST(CardMetrics, CardHeightAndShelfSpacing) {
    EXPECT_NEAR(mediaCardHeight(118, 1.0), 173.45, 1e-9);
    EXPECT_NEAR(mediaCardHeight(160, 1.0), 215.45, 1e-9);
    EXPECT_NEAR(mediaCardHeight(118, 1.5), 118 + 6 + 1.5 * 49.45, 1e-9);
    // Inset and padding add up to 16 in each row, so the cards start at the same place whatever
    // their inset. Spacing is 12 less the inset on both sides, but not below zero: inset 4 leaves
    // 12 - 8 = 4, and inset 8 would give -4 and yields 0.
    const struct {
        double inset, padding, spacing;
    } shelves[] = {{0, 16, 12}, {4, 12, 4}, {6, 10, 0}, {8, 8, 0}};
    for (const auto& s : shelves) {
        EXPECT_DOUBLE_EQ(shelfListPadding(s.inset), s.padding) << s.inset;
        EXPECT_DOUBLE_EQ(shelfItemSpacing(s.inset), s.spacing) << s.inset;
    }
    // The list adds the inset of 8 above and below the card, which makes the 16.
    EXPECT_NEAR(shelfListHeight(118, 8, 1.0), 173.45 + 16, 1e-9);
}

// The first argument is whether the chip is selected, the second whether it may be deselected. The
// second matters only for a selected chip; an empty result means the tap asks for no change.
TEST(Chips, ATapSelectsAndDeselectsOnlyWhenAllowed) {
    EXPECT_EQ(chipTapRequest(false, false), std::optional<bool>(true));
    EXPECT_EQ(chipTapRequest(false, true), std::optional<bool>(true));
    EXPECT_EQ(chipTapRequest(true, true), std::optional<bool>(false));
    EXPECT_EQ(chipTapRequest(true, false), std::nullopt);
    // The wrapper carries the same three answers as an int: -1 for no request, 0 for deselect, 1
    // for select.
    const ControlRules rules;
    EXPECT_EQ(rules.chipTap(true, false), -1);
    EXPECT_EQ(rules.chipTap(true, true), 0);
    EXPECT_EQ(rules.chipTap(false, false), 1);
}

// Qt reports the main Return key and the keypad's Enter as different keys, so both need to be
// accepted.
TEST(Activation, EnterAndSpaceActivate) {
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
        EXPECT_TRUE(isActivationKey(key)) << key;
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_A), int(Qt::Key_Escape), int(Qt::Key_Right)})
        EXPECT_FALSE(isActivationKey(key)) << key;
}

// The keypad flag is ignored, but other extra modifiers turn the request down: Shift+F10 with Ctrl
// opens nothing, nor does Menu with Ctrl.
TEST(Activation, TheMenuKeyAndShiftF10OpenAMenu) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool menu;
    } cases[] = {
        {Qt::Key_Menu, Qt::NoModifier, true},
        {Qt::Key_F10, Qt::ShiftModifier, true},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::KeypadModifier, true},
        {Qt::Key_F10, Qt::NoModifier, false},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::Key_Menu, Qt::ControlModifier, false},
        {Qt::Key_Return, Qt::ShiftModifier, false},
    };
    const ControlRules rules;
    for (const auto& c : cases) {
        EXPECT_EQ(isMenuKey(c.key, c.modifiers), c.menu) << c.key << " " << c.modifiers;
        EXPECT_EQ(rules.isMenuKey(c.key, int(c.modifiers)), c.menu);
    }
}

// Right-to-left layout swaps Left and Right but leaves Up as an increase. The keypad flag does not
// count as a modifier here, and 0 means the key is not a step for the slider.
TEST(Activation, AFocusedSliderStepsByTheUnmodifiedArrows) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool rightToLeft;
        int step;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, false, 1},
        {Qt::Key_Up, Qt::NoModifier, false, 1},
        {Qt::Key_Left, Qt::NoModifier, false, -1},
        {Qt::Key_Down, Qt::KeypadModifier, false, -1},
        {Qt::Key_Right, Qt::NoModifier, true, -1},
        {Qt::Key_Left, Qt::NoModifier, true, 1},
        {Qt::Key_Up, Qt::NoModifier, true, 1},
        // Shift seeks and Ctrl sets the volume wherever the focus is.
        {Qt::Key_Right, Qt::ShiftModifier, false, 0},
        {Qt::Key_Up, Qt::ControlModifier, false, 0},
        {Qt::Key_Space, Qt::NoModifier, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sliderKeyStep(c.key, c.modifiers, c.rightToLeft), c.step)
            << c.key << " " << c.modifiers << " " << c.rightToLeft;
}

// The label names what a press will do, not the current state. The ids are C strings, so their
// text is compared and not their addresses.
TEST(PlayButtonLabel, PauseWhilePlaying) {
    EXPECT_STREQ(playButtonLabelId(true), "controls.pause");
    EXPECT_STREQ(playButtonLabelId(false), "controls.play");
}

// The icon follows the exact volume, not the rounded percentage: 0.665 and 0.67 both read "67%",
// yet only 0.67 gets "volume_up". Mute overrides the volume for icon and text, while the tooltip
// follows the mute flag alone, so a volume of 0.0 that is not muted still offers "controls.mute".
TEST(VolumeControl, IconsTooltipAndValueFollowVolumeAndMute) {
    const struct {
        double volume;
        bool muted;
        const char* icon;
        const char* tooltip;
        const char* value;
    } cases[] = {
        {0.0, false, "volume_off", "controls.mute", "0%"},
        {0.01, false, "volume_mute", "controls.mute", "1%"},
        {0.33, false, "volume_mute", "controls.mute", "33%"},
        {0.34, false, "volume_down", "controls.mute", "34%"},
        {0.665, false, "volume_down", "controls.mute", "67%"},
        {0.67, false, "volume_up", "controls.mute", "67%"},
        {1.0, false, "volume_up", "controls.mute", "100%"},
        {0.8, true, "volume_off", "controls.unmute", "0%"},
        {0.0, true, "volume_off", "controls.unmute", "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << (c.muted ? " muted" : ""));
        VolumeModel model;
        model.setVolume(c.volume);
        model.setMuted(c.muted);
        EXPECT_EQ(model.iconName(), QLatin1String(c.icon));
        EXPECT_EQ(model.muteTooltipId(), QLatin1String(c.tooltip));
        EXPECT_EQ(model.valueText(), QLatin1String(c.value));
    }
}

TEST(VolumeControl, UnmutingBringsTheVolumeBackAndStepsStayInRange) {
    VolumeModel model;
    // The spy records only signals sent after it is made, so it must exist before the first setter
    // runs.
    QSignalSpy changed(&model, &VolumeModel::changed);
    model.setVolume(0.95);
    model.setMuted(true);
    // While muted, steps start from the shown 0, not from the stored 0.95: up gives 0.1, and down
    // stops at 0. Both calls only compute a target and leave the model as it was.
    EXPECT_DOUBLE_EQ(model.shownVolume(), 0.0);
    EXPECT_DOUBLE_EQ(model.increasedVolume(), 0.1);
    EXPECT_DOUBLE_EQ(model.decreasedVolume(), 0.0);
    // The stored 0.95 is back, so a step up would reach 1.05 and stops at 1.0, while a step down
    // gives 0.85.
    model.setMuted(false);
    EXPECT_EQ(model.iconName(), QStringLiteral("volume_up"));
    EXPECT_DOUBLE_EQ(model.increasedVolume(), 1.0);
    EXPECT_NEAR(model.decreasedVolume(), 0.85, 1e-12);
    // One signal for the volume and one for each mute change; reading the steps sends none.
    // Setting the mute state it already has sends none either, so the count stays at 3.
    EXPECT_EQ(changed.count(), 3);
    model.setMuted(false);
    EXPECT_EQ(changed.count(), 3);
}

}  // namespace
}  // namespace lumora::ui
