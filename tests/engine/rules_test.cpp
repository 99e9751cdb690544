// Table tests of the pure rules: bit-perfect verdicts, ReplayGain resolution, album
// context, location URIs and the host's audio-device answers.
#include "audio/engine/bit_perfect.h"
#include "audio/engine/location_uri.h"
#include "audio/engine/replay_gain.h"
#include "audio/engine/windows_audio_device.h"
#include "lumora/method_channel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::engine::test {
namespace {

using player::PlayContext;
using player::PlayContextType;
using player::PlayerState;
using player::RepeatMode;

// Checks the engine's rules by feeding them hand-built inputs and comparing the answers with
// expected values. The larger rules run from tables: a helper builds a plain baseline input, a row
// changes the part it is about, and one loop sends each row through the rule and prints its name
// or location on failure. An empty optional is an expected answer in its own right, meaning no
// verdict, no gain, no usable location or no host, and is kept apart from false or zero. The
// device tests reach the host through a method channel registry, where the test either leaves the
// handler out or plays the host itself.
struct BitPerfectCase {
    const char* name;
    BitPerfectInputs in;
    std::optional<bool> expected;
};

// Baseline for the verdict rows: exclusive output with equal rates and channel counts, so only the
// two formats decide unless a row changes more. Fields not set here, such as altered, applicable
// and volume, keep their defaults, and the "same s16" row expects those defaults to allow a true
// verdict.
BitPerfectInputs exclusive(const char* source, const char* output, int sourceRate = 44100,
                           int outputRate = 44100, int channels = 2) {
    BitPerfectInputs in;
    in.exclusive = true;
    in.sourceRate = sourceRate;
    in.outputRate = outputRate;
    in.sourceFormat = QString::fromLatin1(source);
    in.outputFormat = QString::fromLatin1(output);
    in.sourceChannels = channels;
    // Both sides get the same count, so a row that needs a mismatch has to change one side
    // afterwards.
    in.outputChannels = channels;
    return in;
}

TEST(BitPerfect, Verdicts) {
    // The input is taken by value, so the change edits a copy and the edited copy is returned. A
    // row then reads as the baseline plus one deviation, and rows cannot affect each other.
    auto with = [](BitPerfectInputs in, auto change) {
        change(in);
        return in;
    };
    // Three answers are possible. Widening s16 to s32 loses nothing and is true, cutting s24 to
    // s16 is false, and s32 into s24 stays undecided because the name s32 alone does not tell how
    // many bits carry music. Unknown rates, formats or channels also give no verdict, while known
    // but different ones give false. Volume has a tolerance around 1: 0.99995 still passes and 0.5
    // does not.
    const BitPerfectCase cases[] = {
        {"same s16", exclusive("s16", "s16"), true},
        {"s16 into s32", exclusive("s16", "s32"), true},
        {"s32 into s24", exclusive("s32", "s24"), std::nullopt},
        {"s24 into s16", exclusive("s24", "s16"), false},
        {"float into planar float", exclusive("float", "floatp"), true},
        {"double into float", exclusive("double", "float"), true},
        {"doublep into s16", exclusive("doublep", "s16"), false},
        {"s64 into s32", exclusive("s64", "s32"), std::nullopt},
        {"s32 into s64", exclusive("s32", "s64"), true},
        {"passthrough", exclusive("spdif-ac3", "spdif-ac3"), std::nullopt},
        {"rates differ", exclusive("s16", "s16", 44100, 48000), false},
        {"shared", with(exclusive("s16", "s16"), [](auto& i) { i.exclusive = false; }), false},
        {"altered", with(exclusive("s16", "s16"), [](auto& i) { i.altered = true; }), false},
        {"not applicable", with(exclusive("s16", "s16"), [](auto& i) { i.applicable = false; }),
         std::nullopt},
        {"half volume", with(exclusive("s16", "s16"), [](auto& i) { i.volume = 0.5; }), false},
        {"volume near unity", with(exclusive("s16", "s16"), [](auto& i) { i.volume = 0.99995; }),
         true},
        {"output rate unknown",
         with(exclusive("s16", "s16"), [](auto& i) { i.outputRate.reset(); }), std::nullopt},
        {"output format empty",
         with(exclusive("s16", "s16"), [](auto& i) { i.outputFormat = QString(); }), std::nullopt},
        {"channels differ", with(exclusive("s16", "s16"), [](auto& i) { i.outputChannels = 1; }),
         false},
        {"channels unknown",
         with(exclusive("s16", "s16"), [](auto& i) { i.outputChannels.reset(); }), std::nullopt},
    };
    // EXPECT keeps the loop going, so one run reports each wrong row by name.
    for (const BitPerfectCase& c : cases)
        EXPECT_EQ(evaluateBitPerfect(c.in), c.expected) << c.name;
}

TEST(BitPerfect, LibmpvFormatNamesAllHaveADepth) {
    // Every PCM format libmpv names, packed and planar, reads as a known depth.
    for (const char* name : {"u8", "s16", "s32", "s64", "float", "double", "u8p", "s16p", "s32p",
                             "s64p", "floatp", "doublep"}) {
        // Only the presence of a depth is checked here, not its value; a name missing from either
        // lookup fails with that name printed.
        EXPECT_TRUE(formatDepthRange(QLatin1String(name))) << name;
        EXPECT_TRUE(outputFormatDepth(QLatin1String(name))) << name;
    }
    // On the output side a double counts as 32 bits, although the sample type itself is 64 bits
    // wide.
    EXPECT_EQ(outputFormatDepth(QStringLiteral("doublep")), 32);
    // No single depth is given for s32, in line with the undecided "s32 into s24" row above. The
    // s24p line shows that the planar suffix does not hide the number.
    EXPECT_EQ(bitDepthOf(QStringLiteral("s32")), std::nullopt);
    EXPECT_EQ(bitDepthOf(QStringLiteral("s24p")), 24);
    EXPECT_EQ(bitDepthOf(QStringLiteral("s16")), 16);
    EXPECT_EQ(bitDepthOf(std::nullopt), std::nullopt);
}

// Builds a track with ReplayGain values and nothing else of interest. The album pair defaults to
// absent, so a two-argument call gives a track that can only be resolved by its track gain.
Track tagged(std::optional<double> trackGain, std::optional<double> trackPeak,
             std::optional<double> albumGain = std::nullopt,
             std::optional<double> albumPeak = std::nullopt) {
    Track t;
    t.id = QStringLiteral("t");
    // The four values are positional and share one type, so swapping two of them would still
    // compile and quietly change what the rows test.
    t.replayGain = ReplayGainInfo{trackGain, trackPeak, albumGain, albumPeak};
    return t;
}

// One row of the resolution table. The expected value lists the gain to apply, its kind, and the
// gain wanted before the peak limit; the first and last differ only where the limit cuts in. An
// empty expected value means that no ReplayGain applies.
struct ReplayGainRuleCase {
    const char* name;
    Track track;
    ReplayGainSettings settings;
    bool albumContext;
    ReplayGainResolution expected;
};

TEST(ReplayGain, Resolution) {
    // The settings are positional: mode, preamp in dB, clipping prevention, and the fallback gain
    // for tracks without values.
    const ReplayGainSettings track3{ReplayGainMode::track, 3.0, true, 0.0};
    // The DSD track carries the same tags as the first row, so its empty result can only come from
    // the codec.
    Track dsd = tagged(-7.2, 0.9);
    dsd.format.codec = AudioCodec::dsd;
    // The wanted gain is tag plus preamp: -7.2 + 3 = -4.2. With clipping prevention on, it is
    // capped at -20·log10(peak). A peak of 0.9 allows about +0.92 dB, so -7.2 + 8 = 0.8 passes
    // untouched, while a peak of 1.2 allows only -1.584 dB and cuts the wanted -1 + 3 = 2. A peak
    // of 0 has no finite logarithm and sets no cap. The fallback row gives -6 rather than -2, so
    // the preamp of 4 is not added to the fallback.
    const ReplayGainRuleCase cases[] = {
        {"track gain with preamp",
         tagged(-7.2, 0.9),
         track3,
         false,
         {-4.2, ReplayGainKind::track, -4.2}},
        {"peak limit above the gain",
         tagged(-7.2, 0.9),
         {ReplayGainMode::track, 8.0, true, 0.0},
         false,
         {0.8, ReplayGainKind::track, 0.8}},
        {"peak limit applies",
         tagged(-1.0, 1.2),
         track3,
         false,
         {-20.0 * std::log10(1.2), ReplayGainKind::track, 2.0}},
        {"no clipping prevention",
         tagged(-1.0, 1.2),
         {ReplayGainMode::track, 3.0, false, 0.0},
         false,
         {2.0, ReplayGainKind::track, 2.0}},
        {"peak zero", tagged(-1.0, 0.0), track3, false, {2.0, ReplayGainKind::track, 2.0}},
        {"album mode, track gain only",
         tagged(-5.0, std::nullopt),
         {ReplayGainMode::album, 0.0, true, 0.0},
         false,
         {-5.0, ReplayGainKind::track, -5.0}},
        {"album mode",
         tagged(-5.0, std::nullopt, -8.0),
         {ReplayGainMode::album, 0.0, true, 0.0},
         false,
         {-8.0, ReplayGainKind::album, -8.0}},
        {"auto in album context",
         tagged(-5.0, std::nullopt, -8.0),
         {ReplayGainMode::automatic, 0.0, true, 0.0},
         true,
         {-8.0, ReplayGainKind::album, -8.0}},
        {"auto outside",
         tagged(-5.0, std::nullopt, -8.0),
         {ReplayGainMode::automatic, 0.0, true, 0.0},
         false,
         {-5.0, ReplayGainKind::track, -5.0}},
        {"fallback",
         Track{},
         {ReplayGainMode::track, 4.0, true, -6.0},
         false,
         {-6.0, ReplayGainKind::fallback, -6.0}},
        {"off", tagged(-7.2, 0.9), {ReplayGainMode::off, 3.0, true, -6.0}, false, {}},
        {"dsd", dsd, track3, false, {}},
    };
    for (const ReplayGainRuleCase& c : cases) {
        const ReplayGainResolution r =
            resolveReplayGain(c.track, c.settings, c.albumContext, ReplayGainPath::standard);
        // Sums such as -7.2 + 3 are not exact in binary floating point, hence the small tolerance.
        EXPECT_NEAR(r.db, c.expected.db, 1e-9) << c.name;
        EXPECT_EQ(r.kind, c.expected.kind) << c.name;
        // Must stop the test on a mismatch: the lines below dereference the expected value after
        // checking only the actual one.
        ASSERT_EQ(r.wanted.has_value(), c.expected.wanted.has_value()) << c.name;
        if (r.wanted) {
            EXPECT_NEAR(*r.wanted, *c.expected.wanted, 1e-9) << c.name;
        }
    }
    // -1.584 dB is the limit of a 1.2 peak.
    EXPECT_NEAR(-20.0 * std::log10(1.2), -1.584, 0.001);
}

TEST(ReplayGain, AppliedGainIsShownOnlyWhenAnyIsInForce) {
    // No resolution, or a fallback of 0 dB, counts as nothing in force. The last check has an
    // applied gain of 0 but a wanted gain of 2 dB, and it is still reported, with the wanted value
    // rather than the applied one.
    EXPECT_EQ(appliedOf({}), std::nullopt);
    EXPECT_EQ(appliedOf({0.0, ReplayGainKind::fallback, 0.0}), std::nullopt);
    EXPECT_EQ(appliedOf({-6.0, ReplayGainKind::fallback, -6.0}),
              (ReplayGainApplied{ReplayGainKind::fallback, -6.0}));
    EXPECT_EQ(appliedOf({0.0, ReplayGainKind::track, 2.0}),
              (ReplayGainApplied{ReplayGainKind::track, 2.0}));
}

TEST(ReplayGain, LibmpvConfiguration) {
    Track measured = tagged(-9.0, std::nullopt);
    // The source marks this gain as measured, in contrast to the plain tagged track used for the
    // second check.
    measured.replayGain->source = ReplayGainSource::measured;
    const ReplayGainSettings settings{ReplayGainMode::track, 2.0, true, -4.0};
    // A measured gain is handed over through the fallback field. libmpv applies its fallback
    // without the preamp, so the preamp is already added: -9 + 2 = -7 replaces the configured -4.
    EXPECT_EQ(mpvReplayGainConfig(settings, false, measured),
              (MpvReplayGainConfig{MpvReplayGainMode::track, 2.0, true, -7.0}));
    EXPECT_EQ(mpvReplayGainConfig(settings, false, tagged(-9.0, std::nullopt)),
              (MpvReplayGainConfig{MpvReplayGainMode::track, 2.0, true, -4.0}));
    // libmpv knows only track and album modes, so automatic has to be settled beforehand; the true
    // argument is the album context and picks album.
    EXPECT_EQ(
        mpvReplayGainConfig({ReplayGainMode::automatic, 0.0, false, -4.0}, true, std::nullopt),
        (MpvReplayGainConfig{MpvReplayGainMode::album, 0.0, false, -4.0}));
    // Off must not leave libmpv attenuating untagged files with the fallback.
    EXPECT_EQ(mpvReplayGainConfig({ReplayGainMode::off, 1.0, true, -6.0}, false, measured),
              (MpvReplayGainConfig{MpvReplayGainMode::none, 1.0, true, 0.0}));
}

TEST(ReplayGain, AlbumContext) {
    PlayerState s;
    // Each entry pairs a queue id with a track id. The lookup below takes the track id's first
    // letter as its album, so a1 and a2 belong to A and b1 to B.
    s.queue = {{"q1", "a1"}, {"q2", "a2"}, {"q3", "b1"}};
    s.currentIndex = 0;
    s.playContext = PlayContext{PlayContextType::Album, QStringLiteral("A"), std::nullopt};
    const AlbumIdOf albumOf = [](const QString& id) -> std::optional<QString> {
        return id.left(1).toUpper();
    };
    // The current track a1 is followed by a2 from the same album, which makes this an album
    // context.
    EXPECT_TRUE(isAlbumContext(s, albumOf));
    PlayerState shuffled = s;
    shuffled.shuffle = true;
    EXPECT_FALSE(isAlbumContext(shuffled, albumOf));
    PlayerState beforeOther = s;
    // The current track a2 is still from album A, but b1 follows from album B, and that is enough
    // to end the context.
    beforeOther.currentIndex = 1;
    EXPECT_FALSE(isAlbumContext(beforeOther, albumOf));
    PlayerState lastOfAlbum = s;
    lastOfAlbum.queue = {{"q1", "a1"}, {"q2", "a2"}};
    // With no following track there is nothing to contradict the album, so the last track keeps
    // the context, also when it repeats.
    lastOfAlbum.currentIndex = 1;
    EXPECT_TRUE(isAlbumContext(lastOfAlbum, albumOf));
    lastOfAlbum.repeat = RepeatMode::One;
    EXPECT_TRUE(isAlbumContext(lastOfAlbum, albumOf));
    PlayerState playlist = s;
    // The tracks stay the same; only the type of the play context changes, and that alone rules
    // the album out.
    playlist.playContext->type = PlayContextType::Playlist;
    EXPECT_FALSE(isAlbumContext(playlist, albumOf));
    // Unknown tracks map to no album.
    EXPECT_FALSE(isAlbumContext(s, [](const QString&) { return std::optional<QString>(); }));
}

TEST(ReplayGain, MergeIntoTheSignalPath) {
    SignalInfo info;
    // The gain reported in the signal path is -3 dB while the resolved one is -2 dB. The merge
    // adds the kind and the wanted gain from the latter.
    info.replayGainDb = -3.0;
    info.replayGainVia = ReplayGainVia::samples;
    const ReplayGainApplied applied{ReplayGainKind::album, -2.0};
    const auto merged = mergeReplayGain(info, applied);
    EXPECT_EQ(merged->replayGainKind, ReplayGainKind::album);
    EXPECT_EQ(merged->replayGainWantedDb, -2.0);
    // A signal path that reports no gain stays as it is, and an absent path stays absent, so a
    // resolved gain is never shown where none was applied.
    EXPECT_EQ(mergeReplayGain(SignalInfo{}, applied), SignalInfo{});
    EXPECT_EQ(mergeReplayGain(std::nullopt, applied), std::nullopt);
    SignalInfo usb;
    // The exception is exclusive USB output without a reported gain: a wanted +2 dB is then shown
    // as 0 dB by the digital route instead of being left out.
    usb.usbExclusive = true;
    const auto positive = mergeReplayGain(usb, ReplayGainApplied{ReplayGainKind::track, 2.0});
    EXPECT_EQ(positive->replayGainDb, 0.0);
    EXPECT_EQ(positive->replayGainVia, ReplayGainVia::digital);
}

TEST(LocationToUri, Forms) {
    struct Case {
        const char* location;
        std::optional<const char*> uri;
    };
    // Drive paths and network shares have their backslashes turned into slashes, and a share's
    // server becomes the URI host. Outer blanks are trimmed, inner ones encoded, and the drive
    // letter keeps its case. Relative paths, blank input and ftp give no URI.
    const Case cases[] = {
        {"C:\\Music\\a.flac", "file:///C:/Music/a.flac"},
        {"d:/Music/a b.flac", "file:///d:/Music/a%20b.flac"},
        {"\\\\server\\share\\a.flac", "file://server/share/a.flac"},
        {"/home/u/Music/a.flac", "file:///home/u/Music/a.flac"},
        {"  /home/u/x.mp3  ", "file:///home/u/x.mp3"},
        {"http://example.com/a.mp3", "http://example.com/a.mp3"},
        {"https://example.com/a.mp3", "https://example.com/a.mp3"},
        {"content://media/1", "content://media/1"},
        {"ftp://example.com/a.mp3", std::nullopt},
        {"Music/a.flac", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> uri = locationToUri(QString::fromUtf8(c.location));
        // Both sides must agree on presence before the expected text is dereferenced below.
        ASSERT_EQ(uri.has_value(), c.uri.has_value()) << c.location;
        if (uri) {
            // Full encoding keeps a blank as %20; Qt's default form would print it as a plain
            // space and the "a b.flac" row would fail.
            EXPECT_EQ(uri->toString(QUrl::FullyEncoded), QLatin1String(*c.uri)) << c.location;
        }
    }
}

TEST(WindowsAudioDevice, WithoutAHostThereIsNoAnswer) {
    MethodChannelRegistry registry;
    registry.registerChannel(WindowsAudioDevice::channel);
    // Two ways to have no host: no messenger at all, and a registered channel that nobody handles.
    // Both must give the same empty answers. The casts give the braced list one common type.
    for (MethodMessenger* messenger :
         {static_cast<MethodMessenger*>(nullptr), static_cast<MethodMessenger*>(&registry)}) {
        const WindowsAudioDevice device(messenger);
        EXPECT_EQ(device.mixFormat(QStringLiteral("auto")), std::nullopt);
        EXPECT_EQ(device.volume(QStringLiteral("auto")), std::nullopt);
        EXPECT_FALSE(device.setVolume(QStringLiteral("auto"), 0.5));
    }
}

TEST(WindowsAudioDevice, ReadsTheHostsReplies) {
    MethodChannelRegistry registry;
    registry.registerChannel(WindowsAudioDevice::channel);
    // The handler captures this by reference, so assigning a new map changes what the host answers
    // to the next call.
    QVariantMap reply;
    QList<double> sent;
    registry.setHandler(
        WindowsAudioDevice::channel,
        [&](const QString& method, const QVariant& args) -> std::optional<QVariant> {
            // Volume writes are recorded and confirmed; other methods get the current reply.
            if (method == QLatin1String("setVolume")) {
                sent << args.toMap().value(QStringLiteral("scalar")).toDouble();
                return QVariant(true);
            }
            return QVariant(reply);
        });
    const WindowsAudioDevice device(&registry);

    reply = {{"sampleRate", 48000}, {"bits", 32}, {"channels", 2}, {"float", true}};
    EXPECT_EQ(device.mixFormat(QStringLiteral("auto")), (WindowsMixFormat{48000, 32, 2, true}));
    // The rate is not a whole number and the other keys are gone, so no format is given rather
    // than a rounded or partly filled one.
    reply = {{"sampleRate", 48000.5}};
    EXPECT_EQ(device.mixFormat(QStringLiteral("auto")), std::nullopt);
    // An empty reply still counts as an answer for the volume: no hardware control and a level of
    // 0, unlike the missing value when there is no host.
    reply = {};
    EXPECT_EQ(device.volume(QStringLiteral("auto")), (WindowsEndpointVolume{false, 0.0}));
    reply = {{"hardware", true}, {"scalar", 0.25}};
    EXPECT_EQ(device.volume(QStringLiteral("auto")), (WindowsEndpointVolume{true, 0.25}));

    // Values outside 0 to 1 are clamped before they are sent, so the host receives 1.0 for 1.7 and
    // 0.0 for -0.2.
    EXPECT_TRUE(device.setVolume(QStringLiteral("auto"), 1.7));
    EXPECT_TRUE(device.setVolume(QStringLiteral("auto"), -0.2));
    EXPECT_EQ(sent, (QList<double>{1.0, 0.0}));
}

}  // namespace
}  // namespace lumora::engine::test
