/*
 * Turns the signal report, the file's format and an optional output route into an ordered list of
 * titled text stages. signalPathStages() builds it front to back: the source, the equaliser on a
 * USB-exclusive path, then one of four output variants picked by what the report and route hold.
 * The ReplayGain stage is inserted last, at an index counted from that layout, so a change to the
 * number or order of stages must be matched there. Apart from a compiled pattern, nothing is kept
 * between calls.
 */
#include "features/devices/signal_path.h"

#include "features/devices/signal_badges.h"
#include "features/player/quality_rules.h"
#include "ui/formats/eq_format.h"
#include "ui/formats/replay_gain_format.h"
#include "ui/output/output_devices.h"

#include <QRegularExpression>

#include <cmath>

namespace lumora::devices {

namespace {

using engine::SignalInfo;

// Printed in the equaliser line rather than read from the settings, so it has to follow any change
// in the number of bands.
constexpr int kEqBands = 10;

QString khz(int hz) {
    return formatKhz(hz) + QStringLiteral(" kHz");
}

QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(" · "));
}

// Any count but 1 or 2 takes the numbered text, 0 included, so sourceLine() asks for a positive
// count before calling.
QString channelsText(const l10n::AppLocalizations& l10n, int n) {
    if (n == 1)
        return l10n.text("signal.channels.mono");
    if (n == 2)
        return l10n.text("signal.channels.stereo");
    return l10n.text("signal.channels.many").arg(n);
}

// The bits of a format as "24-bit", or the format's own name when it carries none.
QString formatText(const QString& format) {
    if (const std::optional<int> bits = sampleFormatBits(format))
        return QStringLiteral("%1-bit").arg(*bits);
    return format;
}

// Empty sections are skipped, so leading spaces do not produce an empty word; blank text gives an
// empty string, which sourceLine() leaves out.
QString firstWord(const QString& text) {
    return text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QString sourceLine(const l10n::AppLocalizations& l10n, const SignalPathInputs& in) {
    const AudioFormat& f = in.format;
    QStringList parts;
    // DSD is described from the file's format alone, with a fixed depth of one bit. Without a
    // stored multiple it is worked out from the rate: 2822400 gives DSD64.
    if (f.codec == AudioCodec::dsd) {
        parts << QStringLiteral("DSD%1").arg(f.dsdMultiple.value_or(dsdMultipleOf(f.sampleRate)))
              << player_views::dsdMhzText(f.sampleRate) << QStringLiteral("1-bit");
        if (f.channels > 0)
            parts << channelsText(l10n, f.channels);
        return joined(parts);
    }
    const std::optional<SignalInfo>& s = in.signal;
    if (s && s->codec && !s->codec->isEmpty())
        parts << s->codec->toUpper();
    else if (const QString word = firstWord(f.shortLabel()); !word.isEmpty())
        parts << word;
    // The report's rate wins over the file's: 96000 reported over 48000 in the file shows 96 kHz.
    // A result of 0 means unknown and adds no part.
    const int rate = s && s->sampleRate ? *s->sampleRate : f.sampleRate;
    if (rate > 0)
        parts << khz(rate);
    // Depth comes from the report, then from the file; only when neither has one does the raw
    // sample format name take its place.
    if (s && s->bitDepth)
        parts << QStringLiteral("%1-bit").arg(*s->bitDepth);
    else if (f.bitDepth)
        parts << QStringLiteral("%1-bit").arg(*f.bitDepth);
    else if (s && s->sampleFormat)
        parts << *s->sampleFormat;
    const int channels = s && s->channels ? *s->channels : f.channels;
    if (channels > 0)
        parts << channelsText(l10n, channels);
    // The reported bitrate can be fractional and is rounded to a whole number, 911.6 becoming 912.
    if (s && s->bitrateKbps)
        parts << QStringLiteral("%1 kbps").arg(std::llround(*s->bitrateKbps));
    else if (f.bitrateKbps)
        parts << QStringLiteral("%1 kbps").arg(*f.bitrateKbps);
    return joined(parts);
}

std::optional<SignalStage> eqStage(const l10n::AppLocalizations& l10n, const SignalPathInputs& in) {
    if (!in.eq)
        return std::nullopt;
    QString preset = ui::eqPresetDisplayName(l10n, in.eq->preset, in.userPresets);
    if (in.eq->modified)
        preset += QStringLiteral(" · ") + l10n.text("signal.eq.modified");
    // The band count fills the lowest-numbered marker first. Preset and preamp then go in through
    // one two-argument call, so a user's preset name that contains something like "%2" is not
    // itself taken for a marker.
    return SignalStage{l10n.text("signal.stage.eq"),
                       {l10n.text("signal.eq.line")
                            .arg(kEqBands)
                            .arg(preset, ui::formatEqPreampDb(l10n.language(), in.eq->effectivePreampDb()))},
                       true};
}

// Gives two stages for an exclusive stream, which has no mixer in between, and three for a shared
// one.
QList<SignalStage> desktopStages(const l10n::AppLocalizations& l10n, const SignalPathInputs& in,
                                 const SignalInfo& s) {
    const int source = s.sampleRate ? *s.sampleRate : in.format.sampleRate;
    // With no reported output rate the stream is taken to run at the reported source rate, which
    // the exclusive stage then calls unchanged. If both are missing, the rate parts are left out.
    const std::optional<int> out = s.outputSampleRate ? s.outputSampleRate : s.sampleRate;
    const QString device = ui::outputDeviceLabel(l10n, s);
    // With nothing known the stage gets no lines at all, not one blank line.
    const auto oneLine = [](const QStringList& parts) {
        return parts.isEmpty() ? QStringList() : QStringList{joined(parts)};
    };
    if (s.exclusive) {
        QStringList parts;
        if (out)
            parts << khz(*out);
        if (const std::optional<int> bits =
                s.outputFormat ? sampleFormatBits(*s.outputFormat) : std::nullopt)
            parts << QStringLiteral("%1-bit").arg(*bits);
        // A 44100 source sent at 48000 reads as converted, and one sent at 44100 as unchanged.
        if (out)
            parts << l10n.text(*out == source ? "signal.rateUnchanged" : "signal.rateConverted");
        QStringList deviceLines{device};
        if (s.hardwareVolume.value_or(false))
            deviceLines << l10n.text("signal.hardwareVolume");
        return {{l10n.text("signal.stage.exclusive"), oneLine(parts)},
                {l10n.text("signal.stage.device"), deviceLines}};
    }
    QStringList sends;
    if (out)
        sends << khz(*out);
    if (s.outputFormat)
        sends << formatText(*s.outputFormat);
    QStringList mixer;
    if (s.mixerSampleRate)
        mixer << khz(*s.mixerSampleRate);
    return {{l10n.text("signal.stage.appSends"), oneLine(sends)},
            {l10n.text("signal.stage.mixer"), mixer},
            {l10n.text("signal.stage.device"), {device}}};
}

SignalStage plainOutputStage(const l10n::AppLocalizations& l10n, const SignalPathInputs& in) {
    QStringList lines;
    if (in.signal) {
        QStringList parts;
        if (in.signal->outputSampleRate)
            parts << khz(*in.signal->outputSampleRate);
        if (in.signal->outputFormat)
            parts << *in.signal->outputFormat;
        lines << ui::outputDeviceLabel(l10n, *in.signal);
        if (!parts.isEmpty())
            lines << joined(parts);
    }
    // Empty only when there is no report, since a report adds at least the device label above.
    if (lines.isEmpty())
        lines << l10n.text("signal.outputNotReported");
    return {l10n.text("signal.stage.output"), lines};
}

QList<SignalStage> mobileMixerStages(const l10n::AppLocalizations& l10n, const SignalPathInputs& in,
                                     const audio::AudioRoute& route) {
    const std::optional<SignalInfo>& s = in.signal;
    const bool dsd = in.format.codec == AudioCodec::dsd;
    const int source = s && s->sampleRate ? *s->sampleRate : in.format.sampleRate;
    // 0: unknown. A DSD bit rate reported as the output rate says nothing of the PCM rate.
    int r = s ? s->outputSampleRate.value_or(0) : 0;
    // PCM without a reported output rate is taken to leave the app at its source rate. DSD is kept
    // out of this because its source rate is a bit rate: 2822400 would otherwise pass for a PCM
    // rate.
    if (!dsd && r <= 0)
        r = source;
    if (dsd && r > 999999)
        r = 0;
    const QString outputFormat = s ? s->outputFormat.value_or(QString()) : QString();
    // The fallback of 24 is used only in the text for DSD converted to PCM; a PCM stream with no
    // reported format shows no depth.
    const int bits = sampleFormatBits(outputFormat).value_or(24);

    QString sends;
    if (r <= 0) {
        sends = l10n.text("signal.badge.dsdToPcm");
    } else if (dsd) {
        sends = QStringLiteral("PCM ") + formatKhz(r) + QStringLiteral(" kHz · ") +
                l10n.text("signal.converted").arg(bits);
    } else {
        QStringList parts{khz(r)};
        if (s && s->outputFormat)
            parts << formatText(outputFormat);
        sends = joined(parts);
    }
    // An estimate exists only when the device is expected to run at another rate than r. In every
    // other case, an unknown rate included, the mixer line just says that resampling may happen.
    const std::optional<int> estimate =
        r > 0 ? audio_route_text::estimatedDeviceRate(route, r) : std::nullopt;
    const QString mixer = estimate ? khz(*estimate) : l10n.text("signal.mayResample");
    QStringList device{audio_route_text::displayName(l10n, route)};
    if (route.type == audio::AudioRouteType::usb ||
        route.type == audio::AudioRouteType::usbHeadset) {
        if (const std::optional<QString> capability = audio_route_text::capabilityText(l10n, route))
            device << *capability;
    }
    return {{l10n.text("signal.stage.appSends"), {sends}},
            {l10n.text("signal.stage.androidMixer"), {mixer}},
            {l10n.text("signal.stage.device"), device}};
}

QList<SignalStage> usbStages(const l10n::AppLocalizations& l10n, const SignalInfo& s) {
    const int out = s.outputSampleRate.value_or(s.sampleRate.value_or(0));
    const std::optional<int> bits = sampleFormatBits(s.outputFormat.value_or(QString()));
    QString stream;
    // The mode decides how the same rate is worded: native, DoP, or for any other value PCM
    // converted from DSD. When the output format tells no depth, native assumes 32 bits and the
    // other two 24. Without a mode or a positive rate the stream is listed from whatever parts are
    // known.
    if (s.dsdMode && out > 0) {
        const QString k = formatKhz(out);
        if (*s.dsdMode == QLatin1String("native"))
            stream = QStringLiteral("DSD native · %1 kHz × %2-bit").arg(k).arg(bits.value_or(32));
        else if (*s.dsdMode == QLatin1String("dop"))
            stream = QStringLiteral("DoP · %1 kHz · %2-bit").arg(k).arg(bits.value_or(24));
        else
            stream = QStringLiteral("PCM ") + k + QStringLiteral(" kHz · ") +
                     l10n.text("signal.converted").arg(bits.value_or(24));
    } else {
        QStringList parts;
        if (out > 0)
            parts << khz(out);
        if (s.outputFormat)
            parts << formatText(*s.outputFormat);
        if (s.outputChannels)
            parts << channelsText(l10n, *s.outputChannels);
        stream = joined(parts);
    }
    QStringList device{ui::outputDeviceLabel(l10n, s)};
    // The digital volume is named only when it really lowers the level and no hardware volume is
    // reported; 0 dB adds no line.
    if (!s.hardwareVolumeDb && s.digitalAttenuationDb && *s.digitalAttenuationDb < 0)
        device << l10n.text("signal.digitalVolume")
                      .arg(ui::formatEqDb(l10n.language(), *s.digitalAttenuationDb));
    return {{l10n.text("signal.stage.usb"), {stream}}, {l10n.text("signal.stage.device"), device}};
}

}  // namespace

std::optional<int> sampleFormatBits(const QString& format) {
    // Anchored at both ends, so only "s", digits and an optional "p" match: "s16" gives 16, while
    // "s16le" falls through to none.
    static const QRegularExpression pattern(QStringLiteral("^s(\\d+)p?$"));
    if (const QRegularExpressionMatch m = pattern.match(format); m.hasMatch())
        return m.captured(1).toInt();
    if (format.startsWith(QLatin1String("float")))
        return 32;
    return std::nullopt;
}

std::optional<QString> loudnessStageText(const l10n::AppLocalizations& l10n, const SignalInfo& s) {
    if (!s.replayGainDb)
        return std::nullopt;
    const double applied = *s.replayGainDb;
    const bool hardware = s.replayGainVia == engine::ReplayGainVia::hardware;
    // A gain applied at the device's volume moves in its steps.
    const bool limited = s.replayGainWantedDb && std::abs(*s.replayGainWantedDb - applied) >=
                                                     (hardware ? 0.51 : 0.05) - 1e-9;
    // A gain near zero is hidden unless it fell short: 0 dB applied where 3 dB was wanted still
    // shows, as both values with an arrow.
    if (std::abs(applied) < 0.05 && !limited)
        return std::nullopt;
    const auto f = [&](double v) { return ui::formatReplayGainDb(l10n.language(), v); };
    const QString value = limited ? f(*s.replayGainWantedDb) + QStringLiteral(" dB → ") +
                                        f(applied) + QStringLiteral(" dB")
                                  : f(applied) + QStringLiteral(" dB");
    const char* kind = s.replayGainKind == engine::ReplayGainKind::album ? "signal.replayGain.album"
                       : s.replayGainKind == engine::ReplayGainKind::fallback
                           ? "signal.replayGain.default"
                           : "signal.replayGain.track";
    // Clipping is given as the reason only for a limited gain applied in the samples; the hardware
    // and digital suffixes appear whether or not the gain was limited.
    QString suffix;
    if (hardware)
        suffix = l10n.text("signal.replayGain.viaDac");
    else if (s.replayGainVia == engine::ReplayGainVia::digital)
        suffix = l10n.text("signal.replayGain.digital");
    else if (s.replayGainVia == engine::ReplayGainVia::samples && limited)
        suffix = l10n.text("signal.replayGain.clipping");
    return l10n.text(kind) + QStringLiteral(" · ") + value + suffix;
}

QList<SignalStage> signalPathStages(const l10n::AppLocalizations& l10n,
                                    const SignalPathInputs& in) {
    QList<SignalStage> stages{{l10n.text("signal.stage.source"), {sourceLine(l10n, in)}}};
    const bool usbExclusive = in.signal && in.signal->usbExclusive.value_or(false);
    // Equaliser settings passed in for any other path are ignored, so the stage cannot appear
    // where the USB engine is not playing exclusively.
    const std::optional<SignalStage> eq = usbExclusive ? eqStage(l10n, in) : std::nullopt;
    if (eq)
        stages << *eq;

    // The order of the tests matters: USB exclusive wins even when a route is present, and a route
    // wins over the desktop variants. Without a route, a report that is neither exclusive nor has
    // a mixer rate gets the single output stage.
    if (usbExclusive)
        stages << usbStages(l10n, *in.signal);
    else if (!in.route && in.signal && (in.signal->exclusive || in.signal->mixerSampleRate))
        stages << desktopStages(l10n, in, *in.signal);
    else if (!in.route)
        stages << plainOutputStage(l10n, in);
    else
        stages << mobileMixerStages(l10n, in, *in.route);

    if (in.signal) {
        if (const std::optional<QString> loudness = loudnessStageText(l10n, *in.signal)) {
            // The gain normally sits right after the source, or after the equaliser when there is
            // one. A gain applied by USB hardware comes one later, between the USB stage and the
            // device: with an equaliser that is index 3 of source, equaliser, USB, device. The
            // list already holds enough stages for each of these indexes.
            int at = eq ? 2 : 1;
            if (usbExclusive && in.signal->replayGainVia == engine::ReplayGainVia::hardware)
                ++at;
            stages.insert(at, SignalStage{l10n.text("signal.stage.replayGain"), {*loudness}});
        }
    }
    return stages;
}

}  // namespace lumora::devices
