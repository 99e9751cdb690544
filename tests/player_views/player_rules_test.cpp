// The player views' pure rules: the key table, the volume step, the failed-track notice,
// the quality line, the badges, the transport sizes, the bar's thresholds, the mini
// player's swipe and its progress line's colours.
#include "features/player/playback_error_notice.h"
#include "test_strings.h"
#include "features/player/player_keys.h"
#include "features/player/player_view_rules.h"
#include "features/player/quality_rules.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace lumora::player_views {
namespace {

using Cmd = PlayerKeyCommand;

using lumora::test::qs;

// Builds the event by hand, with empty text, because the rules are asked directly and no window
// delivers anything. With repeat set it is the auto-repeat of a held key.
QKeyEvent key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false,
              QEvent::Type type = QEvent::KeyPress) {
    return QKeyEvent(type, k, m, QString(), repeat);
}

// -- Keys ----------------------------------------------------------------------------

struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool repeat;
    // The player's state at the moment of the key; the same key can act, pass or be swallowed
    // depending on it.
    PlayerKeyFacts facts;
    // Compared as a whole: the command, its value and whether the key is consumed.
    PlayerKeyAction expected;
};

// The common starting point: a wide window, a current track, volume at one half and a length of
// 200 s. Fields not set here keep their defaults. A duration of 0 stands for a length that is not
// known.
PlayerKeyFacts wideAt(qint64 positionMs, qint64 durationMs = 200000) {
    PlayerKeyFacts f;
    f.wide = true;
    f.hasCurrent = true;
    f.volume = 0.5;
    f.positionMs = positionMs;
    f.durationMs = durationMs;
    return f;
}

// Takes the facts by value, so the variant is a changed copy and the one it was made from stays as
// it was. The change is a plain function pointer, which accepts lambdas without captures only.
PlayerKeyFacts with(PlayerKeyFacts f, void (*change)(PlayerKeyFacts&)) {
    change(f);
    return f;
}

TEST(PlayerKeys, TheKeyTable) {
    const PlayerKeyFacts base = wideAt(60000);
    const PlayerKeyFacts listening = with(base, [](PlayerKeyFacts& f) { f.listeningMode = true; });
    // Full screen is built on listening mode, so both flags are set. Escape then has two things it
    // could leave, and the table expects full screen to go first.
    const PlayerKeyFacts full = with(listening, [](PlayerKeyFacts& f) { f.fullscreen = true; });
    // Listening mode is on here too, so when F11 and Escape pass in the narrow rows the width is
    // the reason, and not a mode that is off.
    const PlayerKeyFacts narrow = with(listening, [](PlayerKeyFacts& f) { f.wide = false; });
    const PlayerKeyFacts typing = with(base, [](PlayerKeyFacts& f) { f.typing = true; });
    const PlayerKeyFacts button = with(base, [](PlayerKeyFacts& f) { f.onButton = true; });
    const PlayerKeyFacts empty = with(base, [](PlayerKeyFacts& f) { f.hasCurrent = false; });
    // Built on full screen, where Escape and F11 would act; the open screen is the one difference
    // that makes them pass. Space still toggles playback.
    const PlayerKeyFacts underScreen = with(full, [](PlayerKeyFacts& f) { f.screenOpen = true; });
    const PlayerKeyFacts unknownLength = wideAt(60000, 0);
    const auto ctrl = Qt::ControlModifier;
    const auto meta = Qt::MetaModifier;
    const auto shift = Qt::ShiftModifier;
    const auto alt = Qt::AltModifier;
    // The default action: no command, and the key is left for others to handle.
    const PlayerKeyAction pass{};
    // An action that consumes the key. With Cmd::none the key is swallowed without doing a thing,
    // as for the repeats of a held Ctrl+Right, which must neither skip again nor reach another
    // handler.
    auto take = [](Cmd c, double v = 0) { return PlayerKeyAction{c, v, true}; };

    // Volume moves by 0.1 from 0.5, to 0.6 or 0.4. Seeking moves by 10000 ms: 60000 becomes 70000,
    // 4000 would become -6000 and stops at 0, and 195000 would become 205000 and stops at the
    // length, 200000. With a length of 0 there is no upper stop. Ctrl and Meta are interchangeable
    // in the rows that try both, while adding Shift or Alt to Ctrl+Right makes it pass.
    const KeyRow rows[] = {
        {"ctrl+shift+f", Qt::Key_F, ctrl | shift, false, base, take(Cmd::toggleListeningMode)},
        {"meta+shift+f", Qt::Key_F, meta | shift, false, base, take(Cmd::toggleListeningMode)},
        {"ctrl+shift+f repeat", Qt::Key_F, ctrl | shift, true, base, pass},
        {"ctrl+shift+f narrow", Qt::Key_F, ctrl | shift, false, narrow, pass},
        {"f11 outside the mode", Qt::Key_F11, {}, false, base, pass},
        {"f11 in the mode", Qt::Key_F11, {}, false, listening, take(Cmd::toggleFullscreen)},
        {"f11 repeat", Qt::Key_F11, {}, true, listening, pass},
        {"f11 narrow", Qt::Key_F11, {}, false, narrow, pass},
        {"escape outside the mode", Qt::Key_Escape, {}, false, base, pass},
        {"escape in the mode", Qt::Key_Escape, {}, false, listening, take(Cmd::leaveListeningMode)},
        {"escape in full screen", Qt::Key_Escape, {}, false, full, take(Cmd::leaveFullscreen)},
        {"escape narrow", Qt::Key_Escape, {}, false, narrow, pass},
        {"escape under a screen", Qt::Key_Escape, {}, false, underScreen, pass},
        {"f11 under a screen", Qt::Key_F11, {}, false, underScreen, pass},
        {"ctrl+shift+f under a screen", Qt::Key_F, ctrl | shift, false, underScreen, pass},
        {"space under a screen", Qt::Key_Space, {}, false, underScreen, take(Cmd::togglePlay)},
        {"space", Qt::Key_Space, {}, false, base, take(Cmd::togglePlay)},
        {"space repeat", Qt::Key_Space, {}, true, base, pass},
        {"space on a button", Qt::Key_Space, {}, false, button, pass},
        {"space typing", Qt::Key_Space, {}, false, typing, pass},
        {"space narrow", Qt::Key_Space, {}, false, narrow, take(Cmd::togglePlay)},
        {"shift+space", Qt::Key_Space, shift, false, base, pass},
        {"ctrl+right", Qt::Key_Right, ctrl, false, base, take(Cmd::next)},
        {"ctrl+right repeat", Qt::Key_Right, ctrl, true, base, take(Cmd::none)},
        {"ctrl+left", Qt::Key_Left, ctrl, false, base, take(Cmd::previous)},
        {"meta+left repeat", Qt::Key_Left, meta, true, base, take(Cmd::none)},
        {"ctrl+right typing", Qt::Key_Right, ctrl, false, typing, pass},
        {"ctrl+up", Qt::Key_Up, ctrl, false, base, take(Cmd::setVolume, 0.6)},
        {"ctrl+up repeat", Qt::Key_Up, ctrl, true, base, take(Cmd::setVolume, 0.6)},
        {"ctrl+down", Qt::Key_Down, ctrl, true, base, take(Cmd::setVolume, 0.4)},
        {"ctrl+s", Qt::Key_S, ctrl, false, base, take(Cmd::toggleLike)},
        {"ctrl+s repeat", Qt::Key_S, ctrl, true, base, take(Cmd::none)},
        {"ctrl+s nothing current", Qt::Key_S, ctrl, false, empty, take(Cmd::none)},
        {"ctrl+a", Qt::Key_A, ctrl, false, base, pass},
        {"shift+right", Qt::Key_Right, shift, false, base, take(Cmd::seek, 70000)},
        {"shift+right repeat", Qt::Key_Right, shift, true, base, take(Cmd::seek, 70000)},
        {"shift+left at 4 s", Qt::Key_Left, shift, true, wideAt(4000), take(Cmd::seek, 0)},
        {"shift+right 5 s before the end", Qt::Key_Right, shift, false, wideAt(195000),
         take(Cmd::seek, 200000)},
        {"shift+right unknown length", Qt::Key_Right, shift, false, unknownLength,
         take(Cmd::seek, 70000)},
        {"shift+up", Qt::Key_Up, shift, false, base, pass},
        {"ctrl+shift+right", Qt::Key_Right, ctrl | shift, false, base, pass},
        {"alt+left", Qt::Key_Left, alt, false, base, pass},
        {"alt+right", Qt::Key_Right, alt, false, base, pass},
        {"ctrl+alt+right", Qt::Key_Right, ctrl | alt, false, base, pass},
        {"plain right", Qt::Key_Right, {}, false, base, pass},
    };
    for (const KeyRow& row : rows) {
        const QKeyEvent event = key(row.key, row.modifiers, row.repeat);
        EXPECT_EQ(playerKeyAction(event, row.facts), row.expected) << row.name;
    }
}

TEST(PlayerKeys, ReleasesAreNeverConsumed) {
    for (int k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_F11, Qt::Key_Escape}) {
        // Ctrl+Right is consumed as a press in the table above, so here the event type alone can
        // make it pass.
        const QKeyEvent release = key(k, Qt::ControlModifier, false, QEvent::KeyRelease);
        EXPECT_FALSE(playerKeyAction(release, wideAt(0)).consumed) << k;
    }
}

// The comparisons are exact on purpose. Taking 0.1 from 1.0 ten times in plain doubles leaves
// about 1.4e-16, not 0, and adding it ten times to 0 ends just under 1. The step has to remove
// that error, or the volume would stop a hair away from silence and from full.
TEST(PlayerKeys, TenVolumeStepsDownFromFullLandOnExactlyZero) {
    double volume = 1.0;
    for (int i = 0; i < 10; ++i)
        volume = steppedVolume(volume, -0.1);
    EXPECT_EQ(volume, 0.0);
    for (int i = 0; i < 10; ++i)
        volume = steppedVolume(volume, 0.1);
    EXPECT_EQ(volume, 1.0);
}

TEST(PlayerKeys, SeekTargetsStayWithinTheTrack) {
    // This is the raw target of stepping back 10 s from 4 s: 4000 - 10000 = -6000.
    EXPECT_EQ(clampedSeekTarget(-6000, 200000), 0);
    EXPECT_EQ(clampedSeekTarget(205000, 200000), 200000);
    // A duration of 0 means the length is not known, so the target is kept; clamping to 0 would
    // send the listener back to the start.
    EXPECT_EQ(clampedSeekTarget(205000, 0), 205000);
    EXPECT_EQ(clampedSeekTarget(5000, 200000), 5000);
}

// -- The failed-track notice ---------------------------------------------------------

TEST(PlaybackErrorText, ByTitleFileAndLanguage) {
    const l10n::AppLocalizations en(l10n::Language::english);
    const l10n::AppLocalizations vi(l10n::Language::vietnamese);
    struct Row {
        // A reference, so en and vi have to outlive the rows.
        const l10n::AppLocalizations& texts;
        const char* title;
        const char* location;
        // When it is true, a DFF file gets the ordinary text, since the advice to use USB mode
        // would no longer explain the failure.
        bool usbReady;
        const char* expected;
    };
    // The DFF text depends on the file's extension in either case, and it takes the place of the
    // title. An empty title gives the sentence without a name. The title "50%1 off" holds a
    // placeholder of its own, which has to come out as written; a further round of arg() on the
    // finished text would replace it.
    const Row rows[] = {
        {en, "Mưa", "/m/a.flac", false, "Couldn't play \"Mưa\". Skipped."},
        {vi, "Mưa", "/m/a.flac", false, "Không phát được \"Mưa\". Đã bỏ qua."},
        {en, "", "", false, "Couldn't play a track. Skipped."},
        {vi, "", "", false, "Không phát được một bài hát. Đã bỏ qua."},
        {en, "Track", "/m/Track.DFF", false, "DFF files play only through USB exclusive mode."},
        {vi, "Track", "/m/Track.dff", false, "File DFF chỉ phát được qua USB độc quyền."},
        {en, "Track", "/m/Track.DFF", true, "Couldn't play \"Track\". Skipped."},
        {en, "50%1 off", "/m/x.dsf", false, "Couldn't play \"50%1 off\". Skipped."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(playbackErrorText(row.texts, qs(row.title), qs(row.location), row.usbReady),
                  qs(row.expected))
            << row.title << " " << row.location;
    }
}

// -- Quality -------------------------------------------------------------------------

AudioFormat fmt(AudioCodec codec, int rate, std::optional<int> bits = {},
                std::optional<int> kbps = {}, std::optional<int> multiple = {}) {
    // Values left out stay empty, which the rules must tell apart from a number. The channel count
    // is the same in every format, as no row here turns on it.
    AudioFormat f;
    f.codec = codec;
    f.sampleRate = rate;
    f.bitDepth = bits;
    f.bitrateKbps = kbps;
    f.dsdMultiple = multiple;
    f.channels = 2;
    return f;
}

TEST(QualityRules, Tags) {
    struct Row {
        AudioFormat format;
        std::optional<QString> tag;
    };
    // For the lossless codecs, HR starts just above 48000 Hz or above 16 bit, and either is
    // enough: 48000/16 is SQ, 48001/16 is HR by its rate and 44100/24 is HR by its depth. A
    // missing depth leaves the rate to decide. The lossy codecs get no tag even at 96000/24, and
    // DSD has its own tag.
    const Row rows[] = {
        {fmt(AudioCodec::flac, 48000, 16), qs("SQ")},
        {fmt(AudioCodec::flac, 48001, 16), qs("HR")},
        {fmt(AudioCodec::wav, 44100, 24), qs("HR")},
        {fmt(AudioCodec::alac, 96000), qs("HR")},
        {fmt(AudioCodec::aiff, 44100), qs("SQ")},
        {fmt(AudioCodec::ape, 44100, 16), qs("SQ")},
        // Read without a rate (damaged, or not what its name says): no tag, as no badge.
        {fmt(AudioCodec::flac, 0), std::nullopt},
        {fmt(AudioCodec::wav, 0, 24), std::nullopt},
        {fmt(AudioCodec::dsd, 2822400), qs("DSD")},
        {fmt(AudioCodec::mp3, 96000, 24), std::nullopt},
        {fmt(AudioCodec::aac, 44100), std::nullopt},
        {fmt(AudioCodec::opus, 48000), std::nullopt},
        {fmt(AudioCodec::vorbis, 44100), std::nullopt},
        {fmt(AudioCodec::other, 192000, 24), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(qualityTag(row.format), row.tag) << toString(row.format).toStdString();
}

// The last two rates tell cutting from rounding: 11289600 Hz is 11.2896 MHz and 22579200 Hz is
// 22.5792 MHz, which would round to 11.3 and 22.6.
TEST(QualityRules, DsdRatesAreCutToATenthOfAMegahertz) {
    EXPECT_EQ(dsdMhzText(2822400), qs("2.8 MHz"));
    EXPECT_EQ(dsdMhzText(5644800), qs("5.6 MHz"));
    EXPECT_EQ(dsdMhzText(11289600), qs("11.2 MHz"));
    EXPECT_EQ(dsdMhzText(22579200), qs("22.5 MHz"));
}

TEST(QualityRules, LineParts) {
    engine::SignalInfo badgeless;
    badgeless.sampleRate = 96000;
    badgeless.bitDepth = 24;
    // Has a fraction so that the row shows rounding: 2303.6 is written as 2304.
    badgeless.bitrateKbps = 2303.6;
    engine::SignalInfo dsd128;
    // 128 * 44100 = 5644800 Hz, which gives both the name DSD128 and the text 5.6 MHz, though the
    // file's own format in that row has a rate of 0.
    dsd128.dsdRate = 128 * 44100;
    struct Row {
        const char* name;
        AudioFormat format;
        std::optional<engine::SignalInfo> signal;
        bool includeBitrate;
        QStringList expected;
    };
    // A signal's values replace the file's: 44.1 kHz, 16 bit and 900 kbps give way to 96 kHz, 24
    // bit and 2304 kbps. A whole number of kilohertz has no decimals and others have one, rounded,
    // so 11025 gives 11.0 and 22050 gives 22.1. Parts that are unknown or 0 are left out instead
    // of being written as 0. DSD leaves its bit rate out even where the file has one, as with
    // 5645.
    const Row rows[] = {
        {"hi-res flac, no signal",
         fmt(AudioCodec::flac, 96000, 24, 2400),
         std::nullopt,
         true,
         {qs("FLAC"), qs("96 kHz"), qs("24 bit"), qs("2400 kbps")}},
        {"room for a badge",
         fmt(AudioCodec::flac, 96000, 24, 2400),
         std::nullopt,
         false,
         {qs("FLAC"), qs("96 kHz"), qs("24 bit")}},
        {"the signal wins",
         fmt(AudioCodec::flac, 44100, 16, 900),
         badgeless,
         true,
         {qs("FLAC"), qs("96 kHz"), qs("24 bit"), qs("2304 kbps")}},
        {"mp3",
         fmt(AudioCodec::mp3, 44100, std::nullopt, 320),
         std::nullopt,
         true,
         {qs("MP3"), qs("44.1 kHz"), qs("320 kbps")}},
        {"11025 Hz",
         fmt(AudioCodec::wav, 11025, 16),
         std::nullopt,
         true,
         {qs("WAV"), qs("11.0 kHz"), qs("16 bit")}},
        {"22050 Hz",
         fmt(AudioCodec::wav, 22050, 16),
         std::nullopt,
         true,
         {qs("WAV"), qs("22.1 kHz"), qs("16 bit")}},
        {"dsd128 from the signal",
         fmt(AudioCodec::dsd, 0),
         dsd128,
         true,
         {qs("DSD128"), qs("5.6 MHz"), qs("1 bit")}},
        {"dsd64 from the file",
         fmt(AudioCodec::dsd, 2822400, 1, 5645, 64),
         std::nullopt,
         true,
         {qs("DSD64"), qs("2.8 MHz"), qs("1 bit")}},
        {"no rate read",
         fmt(AudioCodec::flac, 0, 16),
         std::nullopt,
         true,
         {qs("FLAC"), qs("16 bit")}},
        {"other codec",
         fmt(AudioCodec::other, 48000),
         std::nullopt,
         true,
         {qs("Audio"), qs("48 kHz")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(qualityLineParts(row.format, row.signal, row.includeBitrate), row.expected)
            << row.name;
}

TEST(QualityRules, TheLineShowsABadgeOutsideCardModeAndTheBarAlways) {
    // Two badges, so that the rows show which one is chosen: both places take the last.
    const QList<SignalBadgeData> badges{{qs("Resampled"), SignalBadgeTone::neutral, false},
                                        {qs("Bit-perfect"), SignalBadgeTone::primary, false}};
    const SignalBadgeData last = badges.last();
    struct Row {
        BitPerfectBadgeMode mode;
        QList<SignalBadgeData> badges;
        std::optional<SignalBadgeData> line;
        std::optional<SignalBadgeData> bar;
    };
    const Row rows[] = {
        {BitPerfectBadgeMode::card, badges, std::nullopt, last},
        {BitPerfectBadgeMode::artwork, badges, last, last},
        {BitPerfectBadgeMode::both, badges, last, last},
        {BitPerfectBadgeMode::both, {}, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        // The mode affects the line alone. In card mode the line has no badge while the bar still
        // shows the last one, and an empty list gives neither place a badge.
        EXPECT_EQ(qualityLineBadge(row.badges, row.mode), row.line) << int(row.mode);
        EXPECT_EQ(barBadge(row.badges), row.bar) << int(row.mode);
    }
    EXPECT_EQ(bitPerfectBadgeModeNamed(qs("both")), BitPerfectBadgeMode::both);
    EXPECT_EQ(bitPerfectBadgeModeNamed(qs("artwork")), BitPerfectBadgeMode::artwork);
    // A name that is not known falls back to card mode, so an odd stored value still gives a
    // usable setting.
    EXPECT_EQ(bitPerfectBadgeModeNamed(qs("nonsense")), BitPerfectBadgeMode::card);

    // Three different colours, so a tone that is given the wrong one is noticed.
    const QColor primary(Qt::blue), secondary(Qt::gray), error(Qt::red);
    EXPECT_EQ(signalBadgeToneColor(SignalBadgeTone::primary, primary, secondary, error), primary);
    EXPECT_EQ(signalBadgeToneColor(SignalBadgeTone::neutral, primary, secondary, error), secondary);
    EXPECT_EQ(signalBadgeToneColor(SignalBadgeTone::error, primary, secondary, error), error);
}

// -- Sizes and thresholds ------------------------------------------------------------

TEST(PlayerViewRules, TransportSizesFollowTheIconSize) {
    // In both rows the second size is the icon plus 12. The last one agrees with the icon divided
    // by 0.62 and rounded, as the constant below is worked out from 36: 23 / 0.62 is 37.1, so 37,
    // and 31 / 0.62 is 50.
    EXPECT_EQ(transportSizes(23), (TransportSizes{23, 35, 9, 37}));
    EXPECT_EQ(transportSizes(31), (TransportSizes{31, 43, 12, 50}));
    EXPECT_EQ(kPlayerControlsPlaySize, std::round(36 / 0.62));
}

TEST(PlayerViewRules, RightControlsDropOutInOrder) {
    struct Row {
        double area;
        double window;
        bool hasFormat;
        RightControlsLayout expected;
    };
    // The rows sit on the edges: 400 with 1100 still has everything, and 399 with 1099 keeps the
    // second flag alone. That one depends on the area, as 240 has it and 239 does not in the same
    // window. Without a format the first flag is off however much room there is.
    const Row rows[] = {
        {500, 1280, true, {true, true, true}},   {400, 1100, true, {true, true, true}},
        {399, 1099, true, {false, true, false}}, {500, 1280, false, {false, true, true}},
        {240, 800, true, {false, true, false}},  {239, 800, true, {false, false, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(rightControlsLayout(row.area, row.window, row.hasFormat), row.expected)
            << row.area << " " << row.window;
}

TEST(PlayerViewRules, SwipesSkipFromThreeHundredPixelsASecondMirroredRightToLeft) {
    struct Row {
        double velocity;
        bool rtl;
        SwipeCommand expected;
    };
    // The threshold of 300 is inclusive in both directions. Left to right, a positive velocity
    // goes to the previous track and a negative one to the next; right to left swaps the two, but
    // the threshold stays.
    const Row rows[] = {
        {0, false, SwipeCommand::none},        {299, false, SwipeCommand::none},
        {-299.9, false, SwipeCommand::none},   {300, false, SwipeCommand::previous},
        {-300, false, SwipeCommand::next},     {300, true, SwipeCommand::next},
        {-1200, true, SwipeCommand::previous}, {299, true, SwipeCommand::none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(swipeCommand(row.velocity, row.rtl), row.expected) << row.velocity << row.rtl;
}

TEST(PlayerViewRules, TheProgressLineKeepsItsContrastOnTheCard) {
    const QColor text(0xF2, 0xF2, 0xF2);
    const QColor background(0x12, 0x12, 0x12);
    const QColor primary(0x4F, 0x8C, 0xFF);

    // A dark card: the light text colour stands out more; the primary stands out enough.
    const QColor darkCard(0x20, 0x20, 0x28);
    // The contrast colour is the one of the two candidates that stands out more against the card.
    EXPECT_EQ(progressContrastColor(text, background, darkCard), text);
    // Shows that the next check takes the intended branch: from a ratio of 2.0 the fill may keep
    // the primary colour.
    EXPECT_GE(contrastRatio(primary, darkCard), 2.0);
    EXPECT_EQ(progressFillColor(primary, text, darkCard), primary);
    // The track under the fill: the contrast colour, 30 % opaque.
    const QColor track = progressTrackColor(text);
    // rgb() leaves the alpha out, so this compares the hue alone and the next line checks the
    // opacity.
    EXPECT_EQ(track.rgb(), text.rgb());
    EXPECT_NEAR(track.alphaF(), 0.3, 1e-3);

    // A card close to the primary: the fill takes the contrast colour.
    const QColor blueCard(0x45, 0x80, 0xF0);
    // Below 2.0 the primary would be hard to see on this card, so the fill has to switch.
    EXPECT_LT(contrastRatio(primary, blueCard), 2.0);
    const QColor contrast = progressContrastColor(text, background, blueCard);
    EXPECT_EQ(progressFillColor(primary, contrast, blueCard), contrast);

    // A light card: the dark background colour is further away.
    EXPECT_EQ(progressContrastColor(text, background, QColor(0xE0, 0xE0, 0xE0)), background);
    // A tie goes to the text colour.
    EXPECT_EQ(progressContrastColor(Qt::white, Qt::white, Qt::gray), QColor(Qt::white));

    // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for equal
    // colours.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

TEST(PlayerViewRules, TheMiniCardTakesTheArtworkColourOnlyWhenAsked) {
    const QColor back(0, 0, 0), art(200, 100, 0), raised(40, 40, 40);
    // With the first argument false the artwork has no effect, even though a colour for it is
    // given.
    EXPECT_EQ(miniCardColor(false, back, art, true, raised), raised);
    // The fourth argument sets the artwork's share of the mix. When true it is 55 %: over black,
    // 200 gives 110 and 100 gives 55. When false, below, it is 35 %: over white, 55 gives 255 -
    // 0.35 * 200 = 185 and 155 gives 220.
    EXPECT_EQ(miniCardColor(true, back, art, true, raised), QColor(110, 55, 0));
    EXPECT_EQ(miniCardColor(true, QColor(255, 255, 255), QColor(55, 255, 155), false, raised),
              QColor(185, 255, 220));
}

TEST(PlayerViewRules, PlaybackFraction) {
    // A length of 0 or less gives 0 and no division, so the progress line stays empty for a track
    // whose length is not known.
    EXPECT_EQ(playbackFraction(5000, 0), 0.0);
    EXPECT_EQ(playbackFraction(5000, -1), 0.0);
    EXPECT_EQ(playbackFraction(5000, 10000), 0.5);
    // A position past the end, 12000 of 10000, gives 1 and not 1.2, which would draw the line
    // beyond its track; the negative one below gives 0.
    EXPECT_EQ(playbackFraction(12000, 10000), 1.0);
    EXPECT_EQ(playbackFraction(-10, 10000), 0.0);
}

}  // namespace
}  // namespace lumora::player_views
