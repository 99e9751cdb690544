// The signal path's stages, the signal badges, the audio route texts and the merged output
// list: tables of the cases they are meant to tell apart.
#include "test_strings.h"

#include "features/devices/output_device_model.h"
#include "features/devices/signal_badges.h"
#include "features/devices/signal_path.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora::devices {
namespace {

using audio::AudioRoute;
using audio::AudioRouteType;
using audio::UsbDac;
using engine::ReplayGainKind;
using engine::ReplayGainVia;
using engine::SignalInfo;
using l10n::AppLocalizations;
using l10n::Language;
using lumora::test::qs;

// The texts are made per language without the language controller, so a table can hold cases of
// both languages side by side.
const AppLocalizations kEnglish(Language::english);
const AppLocalizations kVietnamese(Language::vietnamese);
// Negative values are printed with the real minus sign U+2212. It looks much like a hyphen in a
// failure message but does not compare equal to one.
const QString kMinus(QChar(0x2212));

// The file's own data. Its 900 kbps differs on purpose from the 1023.6 in the shared report, so
// the source line shows which of the two was used.
AudioFormat flac44() {
    AudioFormat f;
    f.codec = AudioCodec::flac;
    f.sampleRate = 44100;
    f.bitDepth = 16;
    f.bitrateKbps = 900;
    f.channels = 2;
    return f;
}

AudioFormat flac44At(int rate) {
    AudioFormat f = flac44();
    f.sampleRate = rate;
    return f;
}

// 2822400 Hz is 64 times 44100, hence DSD64. No bit depth and no bitrate are set, yet the source
// line must still say 1-bit and leave the bitrate out.
AudioFormat dsd64() {
    AudioFormat f;
    f.codec = AudioCodec::dsd;
    f.sampleRate = 2822400;
    f.channels = 2;
    return f;
}

// A report from the shared path: the file is 44.1 kHz, the program sends 48 kHz float and the
// mixer runs at the same 48 kHz. The bitrate 1023.6 is shown rounded, as 1024 kbps.
SignalInfo sharedReport() {
    SignalInfo s;
    s.codec = qs("flac");
    s.sampleRate = 44100;
    s.bitDepth = 16;
    s.channels = 2;
    s.bitrateKbps = 1023.6;
    s.outputSampleRate = 48000;
    s.outputFormat = qs("floatp");
    s.mixerSampleRate = 48000;
    s.outputDeviceName = qs("Built-in Audio");
    return s;
}

// A report from the exclusive path with input and output both at 44100 Hz, which gives "rate
// unchanged". It has no bitrate, so the source line falls back to the file's 900 kbps, and no
// mixer rate, as no mixer takes part.
SignalInfo exclusiveReport() {
    SignalInfo s;
    s.codec = qs("flac");
    s.sampleRate = 44100;
    s.bitDepth = 16;
    s.channels = 2;
    s.outputSampleRate = 44100;
    s.outputFormat = qs("s16");
    s.exclusive = true;
    s.hardwareVolume = true;
    s.outputDeviceName = qs("USB DAC");
    return s;
}

// A USB device that lists 44.1, 48 and 96 kHz. The argument is the rate it says it runs at, and 0
// stands for no such report, which leaves only the list to go by.
AudioRoute usbRoute(int reported) {
    AudioRoute r;
    r.name = qs("E30");
    r.type = AudioRouteType::usb;
    r.sampleRates = {44100, 48000, 96000};
    r.bitDepths = {16, 24};
    r.deviceSampleRate = reported;
    return r;
}

// Builds the inputs from what a case needs. An argument left out stays empty, which means no route
// or no equaliser rather than a default one.
SignalPathInputs inputs(const AudioFormat& format, std::optional<SignalInfo> signal,
                        std::optional<AudioRoute> route = std::nullopt,
                        std::optional<engine::EqSettings> eq = std::nullopt) {
    SignalPathInputs in;
    in.format = format;
    in.signal = std::move(signal);
    in.route = std::move(route);
    in.eq = std::move(eq);
    return in;
}

QList<SignalStage> stages(const AppLocalizations& l10n, const SignalPathInputs& in) {
    return signalPathStages(l10n, in);
}

TEST(SignalPath, StagesFollowTheOutputPathInBothLanguages) {
    // This report has a gain and nothing about the output. The output stage then exists with an
    // empty line, unlike the "Output not reported" of a case without any report.
    SignalInfo gain;
    gain.replayGainDb = -6.5;
    gain.replayGainVia = ReplayGainVia::samples;
    // The file asked for 8 dB less but 6.5 less was applied. The stage then shows both values with
    // an arrow, wanted first.
    SignalInfo limited = gain;
    limited.replayGainWantedDb = -8.0;
    SignalInfo album = gain;
    album.replayGainKind = ReplayGainKind::album;
    // A gain of 0.04 dB would read as zero at one decimal, so the stage is left out altogether.
    SignalInfo small;
    small.replayGainDb = 0.04;
    small.replayGainVia = ReplayGainVia::samples;
    SignalInfo shared = sharedReport();
    shared.replayGainDb = -3.0;
    shared.replayGainVia = ReplayGainVia::samples;
    // The gain is applied by the DAC here, so its stage stands after the USB engine and before the
    // device. A gain in the samples stands right after the source.
    SignalInfo usb;
    usb.usbExclusive = true;
    usb.outputSampleRate = 96000;
    usb.outputFormat = qs("s32");
    usb.outputChannels = 2;
    usb.outputDeviceName = qs("E30");
    // Lowering the volume in the samples is no stage of its own. It becomes a second line under
    // the device.
    usb.digitalAttenuationDb = -3.5;
    usb.replayGainDb = -2.0;
    usb.replayGainVia = ReplayGainVia::hardware;
    // Every part of the equaliser's line comes from here: the count of 10 from the band list, then
    // the preset, the modified mark and the preamp. Vietnamese writes the preamp as 4,5 with a
    // comma.
    engine::EqSettings eq;
    eq.enabled = true;
    eq.preset = qs("rock");
    eq.bands = {5, 4, 2, -1, -2, -1, 2, 4, 5, 5};
    eq.autoPreamp = false;
    eq.preampDb = -4.5;
    eq.modified = true;
    // The system default as libmpv describes it.
    SignalInfo systemDefault = sharedReport();
    // With the automatic id, the engine's English name must not reach the user. Both languages
    // show their own words for the system default.
    systemDefault.outputDeviceName = qs("Autoselect device");
    systemDefault.outputDeviceId = qs("auto");
    // DoP carries 16 DSD bits in each 24-bit PCM word, so 2822400 / 16 gives the 176400 Hz set
    // here. The stage says 24-bit although no output format is reported.
    SignalInfo usbDsd;
    usbDsd.usbExclusive = true;
    usbDsd.dsdMode = qs("dop");
    usbDsd.outputSampleRate = 176400;
    usbDsd.outputDeviceName = qs("E30");

    // The language is part of each case, so the same inputs can stand twice with the texts of both
    // languages.
    struct Case {
        const char* name;
        AppLocalizations l10n;
        SignalPathInputs in;
        QList<SignalStage> expected;
    };
    // The last two cases have a route but no report, so the path is worked out from what the
    // device lists. It takes 48 kHz as it is, and the mixer stage only warns. It does not list
    // 88.2 kHz, so the mixer stage names the next listed rate, 96 kHz.
    const Case cases[] = {
        {"shared through the mixer",
         kEnglish,
         inputs(flac44(), sharedReport()),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 1024 kbps")}},
          {qs("App sends"), {qs("48 kHz · 32-bit")}},
          {qs("System mixer (shared)"), {qs("48 kHz")}},
          {qs("Device"), {qs("Built-in Audio")}}}},
        {"shared, Vietnamese",
         kVietnamese,
         inputs(flac44(), sharedReport()),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 1024 kbps")}},
          {qs("Ứng dụng gửi"), {qs("48 kHz · 32-bit")}},
          {qs("Bộ trộn hệ thống (chia sẻ)"), {qs("48 kHz")}},
          {qs("Thiết bị"), {qs("Built-in Audio")}}}},
        {"the system default by the program's name for it",
         kEnglish,
         inputs(flac44(), systemDefault),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 1024 kbps")}},
          {qs("App sends"), {qs("48 kHz · 32-bit")}},
          {qs("System mixer (shared)"), {qs("48 kHz")}},
          {qs("Device"), {qs("Automatic (system default)")}}}},
        {"the system default, Vietnamese",
         kVietnamese,
         inputs(flac44(), systemDefault),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 1024 kbps")}},
          {qs("Ứng dụng gửi"), {qs("48 kHz · 32-bit")}},
          {qs("Bộ trộn hệ thống (chia sẻ)"), {qs("48 kHz")}},
          {qs("Thiết bị"), {qs("Tự động (mặc định của hệ thống)")}}}},
        {"exclusive at the file's rate with a hardware volume",
         kEnglish,
         inputs(flac44(), exclusiveReport()),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("Lumora (ALSA exclusive)"), {qs("44.1 kHz · 16-bit · rate unchanged")}},
          {qs("Device"), {qs("USB DAC"), qs("Device hardware volume")}}}},
        {"exclusive, Vietnamese",
         kVietnamese,
         inputs(flac44(), exclusiveReport()),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("Lumora (ALSA độc quyền)"), {qs("44.1 kHz · 16-bit · không đổi tần số")}},
          {qs("Thiết bị"), {qs("USB DAC"), qs("Âm lượng phần cứng của thiết bị")}}}},
        {"before the engine reports",
         kEnglish,
         inputs(flac44(), std::nullopt),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("Output"), {qs("Output not reported")}}}},
        {"before the engine reports, Vietnamese",
         kVietnamese,
         inputs(flac44(), std::nullopt),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("Đầu ra"), {qs("Chưa có thông tin đầu ra")}}}},
        {"a gain applied in the samples",
         kEnglish,
         inputs(flac44(), gain),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("ReplayGain"), {qs("Track · ") + kMinus + qs("6.5 dB")}},
          {qs("Output"), {QString()}}}},
        {"a gain limited to prevent clipping",
         kEnglish,
         inputs(flac44(), limited),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("ReplayGain"),
           {qs("Track · ") + kMinus + qs("8 dB → ") + kMinus + qs("6.5 dB (clipping prevention)")}},
          {qs("Output"), {QString()}}}},
        {"an album gain in Vietnamese",
         kVietnamese,
         inputs(flac44(), album),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("ReplayGain"), {qs("Album · ") + kMinus + qs("6,5 dB")}},
          {qs("Đầu ra"), {QString()}}}},
        {"a gain too small to show",
         kEnglish,
         inputs(flac44(), small),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("Output"), {QString()}}}},
        {"a gain on the shared path stands after the source",
         kEnglish,
         inputs(flac44(), shared),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 1024 kbps")}},
          {qs("ReplayGain"), {qs("Track · ") + kMinus + qs("3 dB")}},
          {qs("App sends"), {qs("48 kHz · 32-bit")}},
          {qs("System mixer (shared)"), {qs("48 kHz")}},
          {qs("Device"), {qs("Built-in Audio")}}}},
        {"a DSD64 file",
         kEnglish,
         inputs(dsd64(), std::nullopt),
         {{qs("Source"), {qs("DSD64 · 2.8 MHz · 1-bit · Stereo")}},
          {qs("Output"), {qs("Output not reported")}}}},
        {"the USB engine with the equaliser and a gain at the DAC",
         kEnglish,
         inputs(flac44(), usb, std::nullopt, eq),
         {{qs("Source"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("EQ"), {qs("10 bands · Rock · modified · preamp ") + kMinus + qs("4.5 dB")}, true},
          {qs("Lumora USB (exclusive)"), {qs("96 kHz · 32-bit · Stereo")}},
          {qs("ReplayGain"), {qs("Track · ") + kMinus + qs("2 dB · via DAC volume")}},
          {qs("Device"), {qs("E30"), qs("Digital volume ") + kMinus + qs("3.5 dB")}}}},
        {"the USB engine with the equaliser in the language's decimals",
         kVietnamese,
         inputs(flac44(), usb, std::nullopt, eq),
         {{qs("Nguồn"), {qs("FLAC · 44.1 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("EQ"), {qs("10 dải · Rock · đã chỉnh · preamp ") + kMinus + qs("4,5 dB")}, true},
          {qs("Lumora USB (độc quyền)"), {qs("96 kHz · 32-bit · Stereo")}},
          {qs("ReplayGain"), {qs("Bài · ") + kMinus + qs("2 dB · qua âm lượng DAC")}},
          {qs("Thiết bị"), {qs("E30"), qs("Âm lượng số ") + kMinus + qs("3,5 dB")}}}},
        {"the USB engine sending DoP",
         kEnglish,
         inputs(dsd64(), usbDsd),
         {{qs("Source"), {qs("DSD64 · 2.8 MHz · 1-bit · Stereo")}},
          {qs("Lumora USB (exclusive)"), {qs("DoP · 176.4 kHz · 24-bit")}},
          {qs("Device"), {qs("E30")}}}},
        {"a USB route taking 48 kHz as it is",
         kEnglish,
         inputs(flac44At(48000), std::nullopt, usbRoute(0)),
         {{qs("Source"), {qs("FLAC · 48 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("App sends"), {qs("48 kHz")}},
          {qs("Android mixer"), {qs("Android may resample (system mixer)")}},
          {qs("Device"), {qs("E30 (USB)"), qs("Supports up to 96 kHz · 24-bit")}}}},
        {"a USB route running 88.2 kHz at 96 kHz",
         kEnglish,
         inputs(flac44At(88200), std::nullopt, usbRoute(0)),
         {{qs("Source"), {qs("FLAC · 88.2 kHz · 16-bit · Stereo · 900 kbps")}},
          {qs("App sends"), {qs("88.2 kHz")}},
          {qs("Android mixer"), {qs("96 kHz")}},
          {qs("Device"), {qs("E30 (USB)"), qs("Supports up to 96 kHz · 24-bit")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so a missing, extra or misplaced stage fails as surely as a
        // wrong text.
        EXPECT_EQ(stages(c.l10n, c.in), c.expected);
    }
}

TEST(SignalPath, SampleFormatBitsAreTheCardsOwnRule) {
    // One trailing p, for planar samples, is accepted and changes nothing, so s32p is 32 like s32
    // would be. A second p makes the name unknown. For double and u8 no depth is given rather than
    // a guessed one.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"s16", 16},          {"s24", 24},
        {"s32p", 32},         {"floatp", 32},
        {"float", 32},        {"double", std::nullopt},
        {"u8", std::nullopt}, {"s16pp", std::nullopt},
    };
    for (const auto& [format, bits] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(sampleFormatBits(qs(format)), bits);
    }
}

TEST(SignalPath, AHardwareGainCountsAsLimitedFromHalfADecibelOn) {
    // The applied gain is 6 dB down. A wanted value 0.5 dB lower still counts as the same, and one
    // 0.51 dB lower counts as limited, so the difference has to exceed half a decibel.
    for (const auto& [wanted, limited] : {std::pair{-6.5, false}, std::pair{-6.51, true}}) {
        SignalInfo s;
        s.replayGainDb = -6.0;
        s.replayGainWantedDb = wanted;
        s.replayGainVia = ReplayGainVia::hardware;
        const QString text = loudnessStageText(kEnglish, s).value_or(QString());
        // The arrow between wanted and applied gain appears only in the limited form, so its
        // presence is enough to tell the two apart.
        EXPECT_EQ(text.contains(qs("→")), limited) << text.toStdString();
    }
}

QList<SignalBadgeData> badges(const AppLocalizations& l10n, const SignalBadgeInputs& in) {
    return signalBadges(l10n, in);
}

TEST(SignalBadges, SumUpThePath) {
    // The badges that several cases expect are named once, so the table reads as results and a
    // changed tone or label is corrected in one place.
    const SignalBadgeData sameRate{qs("Same rate"), SignalBadgeTone::primary, false};
    const SignalBadgeData replayGain{qs("ReplayGain"), SignalBadgeTone::neutral, true};
    const SignalBadgeData bitPerfect{qs("◆ Bit-perfect"), SignalBadgeTone::primary, false};
    const SignalBadgeData dsdToPcm{qs("⇄ DSD → PCM"), SignalBadgeTone::neutral, false};
    const SignalBadgeData digital{qs("Digital volume"), SignalBadgeTone::error, true};
    const SignalBadgeData mayResample{qs("⇄ May resample"), SignalBadgeTone::neutral, false};
    const auto rate = [](const char* label) {
        return SignalBadgeData{qs(label), SignalBadgeTone::neutral, false};
    };
    // Builds a report from default values and lets the case set only the fields it is about, so
    // everything not mentioned counts as unknown.
    const auto report = [](std::function<void(SignalInfo&)> f) {
        SignalInfo s;
        f(s);
        return std::optional<SignalInfo>(s);
    };
    // Returns a function that puts a gain into a report. It is passed to report() directly when
    // the gain is all there is, or called inside another lambda that sets more fields.
    const auto samplesGain = [](double db) {
        return [db](SignalInfo& s) {
            s.replayGainDb = db;
            s.replayGainVia = ReplayGainVia::samples;
        };
    };

    struct Case {
        const char* name;
        // The rows fill this by position: DSD source, equaliser on, route, report, source rate
        // and, in one case, that the USB engine is chosen.
        SignalBadgeInputs in;
        QList<SignalBadgeData> expected;
        // Stands last with a default, so only the Vietnamese case has to name a language.
        AppLocalizations l10n = kEnglish;
    };
    // Without a report the route decides. For 88.2 kHz, a device running at 48 kHz gives 88.2 →
    // 48; with no reported rate the next listed one gives 88.2 → 96. 192 kHz is above the whole
    // list and ends at its last entry, 96. With neither a report nor a route there are no badges.
    const Case cases[] = {
        {"no report yet", {false, false, std::nullopt, std::nullopt, 44100}, {}},
        {"shared, mixer at 48 kHz",
         {false, false, std::nullopt, report([](SignalInfo& s) { s.mixerSampleRate = 48000; }),
          44100},
         {rate("⇄ 44.1 → 48 kHz")}},
        {"shared at the file's rate",
         {false, false, std::nullopt, report([](SignalInfo& s) {
              // Mixer and output both match the file's 44100 Hz, which is what the badge for the
              // same rate needs here.
              s.mixerSampleRate = 44100;
              s.outputSampleRate = 44100;
          }),
          44100},
         {sameRate}},
        {"shared at the file's rate, Vietnamese",
         {false, false, std::nullopt, report([](SignalInfo& s) {
              s.mixerSampleRate = 44100;
              s.outputSampleRate = 44100;
          }),
          44100},
         {{qs("Cùng tần số lấy mẫu"), SignalBadgeTone::primary, false}},
         kVietnamese},
        {"same rate with a gain in the samples",
         {false, false, std::nullopt, report([&](SignalInfo& s) {
              s.mixerSampleRate = 44100;
              s.outputSampleRate = 44100;
              // The rates still match, but a gain of 3 dB changes the samples, so the ReplayGain
              // badge takes the place of the one for the same rate.
              samplesGain(-3.0)(s);
          }),
          44100},
         {replayGain}},
        {"same rate with a tiny gain",
         {false, false, std::nullopt, report([&](SignalInfo& s) {
              // Only the output rate is known here, and it is enough. The 0.04 dB gain is too
              // small to count, so the badge stays.
              s.outputSampleRate = 44100;
              samplesGain(0.04)(s);
          }),
          44100},
         {sameRate}},
        {"exclusive and bit-perfect, gain or not",
         {false, false, std::nullopt, report([&](SignalInfo& s) {
              // The engine's own word that the output is bit-perfect decides. The gain set below
              // neither removes that badge nor adds another.
              s.exclusive = true;
              s.bitPerfect = true;
              s.outputSampleRate = 44100;
              samplesGain(-3.0)(s);
          }),
          44100},
         {bitPerfect}},
        {"exclusive at 96 kHz",
         {false, false, std::nullopt, report([](SignalInfo& s) {
              // The exclusive path has no mixer, so the second rate in the label is the output's
              // 96000 Hz.
              s.exclusive = true;
              s.outputSampleRate = 96000;
          }),
          44100},
         {rate("⇄ 44.1 → 96 kHz")}},
        {"shared with nothing known and a gain",
         {false, false, std::nullopt, report(samplesGain(-3.0)), 44100},
         {replayGain}},
        {"resampled keeps its badge with a gain",
         {false, false, std::nullopt, report([&](SignalInfo& s) {
              // The output differs from the file but the mixer's rate is unknown, so the badge
              // says only that the sound is resampled, without figures. The gain gets no badge
              // next to it.
              s.outputSampleRate = 48000;
              samplesGain(-3.0)(s);
          }),
          44100},
         {rate("Resampled")}},
        {"shared and reported bit-perfect",
         {false, false, std::nullopt, report([](SignalInfo& s) {
              // On the shared path the bit-perfect badge has no diamond and stands beside the
              // same-rate badge instead of replacing it.
              s.outputSampleRate = 44100;
              s.bitPerfect = true;
          }),
          44100},
         {sameRate, {qs("Bit-perfect"), SignalBadgeTone::primary, false}}},
        {"USB with the equaliser and attenuation",
         {false, true, std::nullopt, report([](SignalInfo& s) {
              // Both changes to the samples are reported, the equaliser first and the digital
              // volume after it.
              s.usbExclusive = true;
              s.digitalAttenuationDb = -3.0;
          }),
          44100},
         {{qs("EQ"), SignalBadgeTone::neutral, true}, digital}},
        {"USB converting DSD",
         {false, true, std::nullopt, report([](SignalInfo& s) {
              // The equaliser is on in this case too, but the conversion from DSD to PCM takes its
              // place. The digital volume is still added.
              s.usbExclusive = true;
              s.dsdMode = qs("pcm");
              s.digitalAttenuationDb = -3.0;
          }),
          44100},
         {dsdToPcm, digital}},
        {"USB untouched but not bit-perfect",
         {false, false, std::nullopt, report([](SignalInfo& s) { s.usbExclusive = true; }), 44100},
         {}},
        {"USB bit-perfect",
         {false, false, std::nullopt, report([](SignalInfo& s) {
              // The case before has no bit-perfect report and therefore no badge: the USB engine
              // alone promises nothing.
              s.usbExclusive = true;
              s.bitPerfect = true;
          }),
          44100},
         {bitPerfect}},
        {"a route playing a reported DSD codec",
         {false, false, usbRoute(48000), report([](SignalInfo& s) { s.codec = qs("DSD64"); }),
          44100},
         {dsdToPcm}},
        {"a route estimating 48 kHz for 88.2 kHz",
         {false, false, usbRoute(48000), std::nullopt, 88200},
         {rate("⇄ 88.2 → 48 kHz")}},
        {"a route estimating 96 kHz without a reported rate",
         {false, false, usbRoute(0), std::nullopt, 88200},
         {rate("⇄ 88.2 → 96 kHz")}},
        {"a route with the last listed rate for 192 kHz",
         {false, false, usbRoute(0), std::nullopt, 192000},
         {rate("⇄ 192 → 96 kHz")}},
        {"a route taking the stream as it is",
         {false, false, usbRoute(48000), std::nullopt, 48000},
         {mayResample}},
        {"a route while the USB engine is chosen but not playing",
         {false, false, usbRoute(48000), report([](SignalInfo&) {}), 48000, true},
         {rate("Standard path")}},
        {"a DSD source on a route",
         {true, false, usbRoute(48000), std::nullopt, 2822400},
         {dsdToPcm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the badges is part of the comparison, as they are shown in that order.
        EXPECT_EQ(badges(c.l10n, c.in), c.expected);
    }
}

TEST(AudioRouteTexts, NameDescribeAndEstimate) {
    // The speaker is given a name that must not appear; the built-in speaker is always described
    // by its kind.
    AudioRoute speaker;
    speaker.type = AudioRouteType::speaker;
    speaker.name = qs("Pixel");
    // With the name, the rates and the depths taken away, a USB device gets a general name and no
    // line about what it supports.
    AudioRoute unnamedUsb = usbRoute(0);
    unnamedUsb.name.clear();
    unnamedUsb.sampleRates.clear();
    unnamedUsb.bitDepths.clear();
    AudioRoute bluetooth;
    // Bluetooth LE is described with the same words as other Bluetooth headphones, after the
    // device's own name.
    bluetooth.type = AudioRouteType::bluetoothLe;
    bluetooth.name = qs("Buds");
    AudioRoute hdmi;
    hdmi.type = AudioRouteType::hdmi;
    struct Case {
        AudioRoute route;
        AppLocalizations l10n;
        const char* name;
        // Empty when no capability text is expected, which differs from expecting an empty text.
        std::optional<const char*> capability;
    };
    const Case cases[] = {
        {speaker, kEnglish, "Phone speaker", std::nullopt},
        {speaker, kVietnamese, "Loa điện thoại", std::nullopt},
        {usbRoute(0), kEnglish, "E30 (USB)", "Supports up to 96 kHz · 24-bit"},
        {usbRoute(0), kVietnamese, "E30 (USB)", "Hỗ trợ tới 96 kHz · 24-bit"},
        {unnamedUsb, kEnglish, "USB audio device", std::nullopt},
        {bluetooth, kVietnamese, "Buds (Tai nghe Bluetooth)", std::nullopt},
        {hdmi, kEnglish, "HDMI", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(audio_route_text::displayName(c.l10n, c.route), qs(c.name));
        const auto capability = audio_route_text::capabilityText(c.l10n, c.route);
        // Fatal, so that the case's text is not read below when only one side has a value.
        ASSERT_EQ(capability.has_value(), c.capability.has_value());
        if (capability) {
            EXPECT_EQ(*capability, qs(*c.capability));
        }
    }

    // This route reports a running rate but sets no list of rates, so the estimate has only that
    // one number.
    AudioRoute wired;
    wired.type = AudioRouteType::wired;
    wired.deviceSampleRate = 48000;
    struct Estimate {
        AudioRoute route;
        int rate;
        std::optional<int> expected;
    };
    // A rate on the device's list needs no conversion, so there is no estimate, even when the
    // device now runs at 44100. Otherwise the reported rate is taken, then the next listed rate
    // above the stream's, and then the last one listed: 88200 gives 96000, and so does 192000. A
    // device that tells nothing gets no estimate.
    const Estimate estimates[] = {
        {usbRoute(48000), 88200, 48000},        {usbRoute(0), 88200, 96000},
        {usbRoute(0), 192000, 96000},           {usbRoute(0), 48000, std::nullopt},
        {usbRoute(44100), 48000, std::nullopt}, {wired, 44100, 48000},
        {unnamedUsb, 44100, std::nullopt},
    };
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.rate);
        EXPECT_EQ(audio_route_text::estimatedDeviceRate(e.route, e.rate), e.expected);
    }
}

TEST(DsdTexts, MultiplesAndMegahertzAreCutNotRounded) {
    // The higher rates show the cutting: 11.2896 MHz would round to 11.3 and 22.5792 to 22.6. The
    // multiple is the rate divided by 44100, so 5644800 gives 128.
    const std::tuple<int, int, const char*> cases[] = {
        {2822400, 64, "2.8 MHz"},
        {5644800, 128, "5.6 MHz"},
        {11289600, 256, "11.2 MHz"},
        {22579200, 512, "22.5 MHz"},
    };
    for (const auto& [rate, multiple, mhz] : cases) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(dsdMultipleOf(rate), multiple);
        EXPECT_EQ(player_views::dsdMhzText(rate), qs(mhz));
    }
}

// An empty key and ids of 0 mean that the DAC has none, so a case that gives only a name tests the
// comparison by name.
UsbDac dac(const char* name, const char* key = "", int vendor = 0, int product = 0) {
    UsbDac d;
    d.name = qs(name);
    d.key = qs(key);
    d.vendorId = vendor;
    d.productId = product;
    return d;
}

AudioRoute route(AudioRouteType type, const char* name) {
    AudioRoute r;
    r.type = type;
    r.name = qs(name);
    return r;
}

// Writes each output as its kind's number, its name and "+route" when a route belongs to it. In
// the expected texts 0 is a DAC, 1 wired, 2 Bluetooth, 3 HDMI and 4 the speaker, so reordering the
// kinds changes them all.
QStringList described(const QList<OutputDevice>& outputs) {
    QStringList out;
    for (const OutputDevice& o : outputs)
        out << QStringLiteral("%1:%2%3")
                   .arg(static_cast<int>(o.kind))
                   .arg(o.name, o.route ? QStringLiteral("+route") : QString());
    return out;
}

TEST(OutputModel, MergesDacsAndRoutesWithoutDuplicates) {
    using T = AudioRouteType;
    struct Case {
        const char* name;
        // The connected DAC is given apart from the list, because it can be open while the list
        // does not have it. It must then still appear.
        bool connected;
        const char* dacName;
        QList<UsbDac> dacs;
        QList<AudioRoute> routes;
        QStringList expected;
    };
    // DACs are the same by key, by vendor and product, or by name without regard to case, and the
    // first one stays. Route names are also trimmed, so "  topping e30 " joins "Topping E30". A
    // USB route that matches no name joins a DAC only when there is just one. A USB headset
    // becomes a wired output, a second speaker is dropped, and a route of the kind "other" gives
    // no entry.
    const Case cases[] = {
        {"one entry per key", false, "", {dac("A", "k1"), dac("B", "k1")}, {}, {qs("0:A")}},
        {"one entry per vendor and product",
         false,
         "",
         {dac("A", "", 8369, 8), dac("B", "", 8369, 8)},
         {},
         {qs("0:A")}},
        {"names tell keyless DACs apart",
         false,
         "",
         {dac("A"), dac("B"), dac("a")},
         {},
         {qs("0:A"), qs("0:B")}},
        {"a USB route joins the DAC it names",
         false,
         "",
         {dac("Topping E30"), dac("Other")},
         {route(T::usb, "  topping e30 ")},
         {qs("0:Topping E30+route"), qs("0:Other")}},
        {"an unnamed USB route joins the only DAC",
         false,
         "",
         {dac("Topping E30")},
         {route(T::usb, "USB Audio")},
         {qs("0:Topping E30+route")}},
        {"with two DACs it is a third",
         false,
         "",
         {dac("A"), dac("B")},
         {route(T::usb, "USB Audio")},
         {qs("0:A"), qs("0:B"), qs("0:USB Audio+route")}},
        {"a headset nothing names is wired",
         false,
         "",
         {dac("A")},
         {route(T::usbHeadset, "Headset")},
         {qs("0:A"), qs("1:Headset+route")}},
        {"one speaker, Bluetooth by name",
         false,
         "",
         {},
         {route(T::speaker, "One"), route(T::speaker, "Two"), route(T::bluetoothA2dp, "Buds"),
          route(T::bluetoothLe, "Other buds"), route(T::bluetoothLe, " BUDS ")},
         {qs("2:Buds+route"), qs("2:Other buds+route"), qs("4:One+route")}},
        {"sorted by kind after the DACs",
         false,
         "",
         {dac("A")},
         {route(T::speaker, "Speaker"), route(T::hdmi, "TV"), route(T::bluetoothA2dp, "Buds"),
          route(T::wired, "Jack"), route(T::other, "Something")},
         {qs("0:A"), qs("1:Jack+route"), qs("2:Buds+route"), qs("3:TV+route"),
          qs("4:Speaker+route")}},
        {"a connected DAC nothing lists", true, "Dragonfly", {}, {}, {qs("0:Dragonfly")}},
        {"the desktop", false, "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison includes the order: DACs as they were listed, then the routes by kind.
        EXPECT_EQ(described(mergeOutputs(c.connected, qs(c.dacName), c.dacs, c.routes)),
                  c.expected);
    }
}

TEST(OutputModel, TheCurrentOutputFollowsTheUsbEngineOrTheRoute) {
    using T = AudioRouteType;
    // The merged order gives the indexes used below: 0 is A, 1 Topping E30, 2 Buds and 3 Phone.
    // The speaker is passed first but sorted last.
    const QList<OutputDevice> outputs =
        mergeOutputs(false, QString(), {dac("A"), dac("Topping E30")},
                     {route(T::speaker, "Phone"), route(T::bluetoothA2dp, "Buds")});
    // A list without any DAC, for the case in which the USB engine is active but has no entry to
    // point at.
    const QList<OutputDevice> noDac =
        mergeOutputs(false, QString(), {}, {route(T::speaker, "Phone")});
    struct Case {
        const char* name;
        QList<OutputDevice> outputs;
        const char* dacName;
        std::optional<AudioRoute> current;
        bool usbActive;
        // Empty when no output can be named as the current one, which leaves every row unselected.
        std::optional<int> expected;
    };
    // While the USB engine is active the route is ignored: the DAC is found by name, trimmed and
    // without case, or else the first DAC is taken. Otherwise a speaker matches by kind whatever
    // its name, Bluetooth by name across its two types, and a USB route takes the first DAC. An
    // unknown Bluetooth name matches nothing, so the wrong headphones are not marked.
    const Case cases[] = {
        {"the DAC by name", outputs, " topping E30", std::nullopt, true, 1},
        {"else the first DAC", outputs, "", route(T::speaker, "x"), true, 0},
        {"no DAC while USB is active", noDac, "", route(T::speaker, "Phone"), true, std::nullopt},
        {"the speaker by kind", outputs, "", route(T::speaker, "Other name"), false, 3},
        {"Bluetooth by name", outputs, "", route(T::bluetoothLe, "BUDS"), false, 2},
        {"an unknown Bluetooth device", outputs, "", route(T::bluetoothLe, "Car"), false,
         std::nullopt},
        {"a USB route is any DAC", outputs, "", route(T::usb, "whatever"), false, 0},
        {"no route", outputs, "", std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(currentOutputIndex(c.outputs, qs(c.dacName), c.current, c.usbActive), c.expected);
    }
}

}  // namespace
}  // namespace lumora::devices
