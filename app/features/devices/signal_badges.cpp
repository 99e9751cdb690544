/*
 * Chooses the short badges that tell what happens to the sound between the source and the output.
 * baseSignalBadges() picks one of three rule sets: USB exclusive playback, a desktop signal
 * without a route, or a system route. signalBadges() wraps it and may replace the result with a
 * ReplayGain badge when the gain is applied to the samples. The functions in audio_route_text
 * describe a route in words and estimate its device rate, which the route rules use. Nothing is
 * stored, so the same inputs and language give the same badges.
 */
#include "features/devices/signal_badges.h"

#include "domain/audio_format.h"

#include <cmath>

namespace lumora::devices {

namespace {

using audio::AudioRoute;
using audio::AudioRouteType;
using engine::SignalInfo;

SignalBadgeData badge(const l10n::AppLocalizations& l10n, const char* id, SignalBadgeTone tone,
                      bool warning = false) {
    return {l10n.text(id), tone, warning};
}

SignalBadgeData rateChange(const l10n::AppLocalizations& l10n, int from, int to) {
    return {l10n.text("signal.badge.rateChange").arg(formatKhz(from), formatKhz(to)),
            SignalBadgeTone::neutral, false};
}

// A bit-perfect badge stands alone, while the others can add up: an active equalizer with no DSD
// mode and an attenuation of -6 dB gives the equalizer and the digital volume badges. The list is
// empty when none applies.
QList<SignalBadgeData> usbExclusiveBadges(const l10n::AppLocalizations& l10n,
                                          const SignalBadgeInputs& in, const SignalInfo& signal) {
    const double attenuation = signal.digitalAttenuationDb.value_or(0.0);
    const auto digitalVolume = [&] {
        return badge(l10n, "signal.badge.digitalVolume", SignalBadgeTone::error, true);
    };
    QList<SignalBadgeData> out;
    if (signal.dsdMode == QStringLiteral("pcm")) {
        // An unset dsdMode doesn't equal "pcm". The equalizer badge further down needs an active
        // equalizer and no DSD mode at all.
        out << badge(l10n, "signal.badge.dsdToPcm", SignalBadgeTone::neutral);
    } else if (!in.eqActive || signal.dsdMode) {
        if (signal.bitPerfect.value_or(false))
            return {badge(l10n, "signal.badge.bitPerfectExclusive", SignalBadgeTone::primary)};
    } else {
        out << badge(l10n, "signal.badge.eq", SignalBadgeTone::neutral, true);
    }
    if (attenuation < 0)
        out << digitalVolume();
    return out;
}

// The first three checks each return a single badge. In shared mode, a source at 44100 and a mixer
// at 48000 show that rate change; in exclusive mode the output rate is compared instead of the
// mixer's.
QList<SignalBadgeData> desktopBadges(const l10n::AppLocalizations& l10n,
                                     const SignalBadgeInputs& in) {
    if (!in.signal)
        return {};
    const SignalInfo& signal = *in.signal;
    const int s = in.sourceRate;
    const std::optional<int> o = signal.outputSampleRate;
    if (signal.exclusive && signal.bitPerfect.value_or(false))
        return {badge(l10n, "signal.badge.bitPerfectExclusive", SignalBadgeTone::primary)};
    if (signal.exclusive && o && *o != s)
        return {rateChange(l10n, s, *o)};
    if (!signal.exclusive && signal.mixerSampleRate && *signal.mixerSampleRate != s)
        return {rateChange(l10n, s, *signal.mixerSampleRate)};
    // Reached when no rate change was found above, for instance in shared mode with an unknown
    // mixer rate. An output rate of 96000 for a source at 44100 then counts as resampled, and an
    // unknown output rate adds no badge.
    QList<SignalBadgeData> out;
    if (o) {
        out << (*o == s ? badge(l10n, "signal.badge.sameRate", SignalBadgeTone::primary)
                        : badge(l10n, "signal.badge.resampled", SignalBadgeTone::neutral));
    }
    if (signal.bitPerfect.value_or(false))
        out << badge(l10n, "signal.badge.bitPerfect", SignalBadgeTone::primary);
    return out;
}

QList<SignalBadgeData> routeBadges(const l10n::AppLocalizations& l10n, const SignalBadgeInputs& in,
                                   const AudioRoute& route) {
    // DSD is known either from the source or from a reported codec that begins with "dsd" in upper
    // or lower case, and it settles the badge before rates are looked at.
    const bool dsdReported = in.signal && in.signal->codec &&
                             in.signal->codec->toLower().startsWith(QLatin1String("dsd"));
    if (in.dsdSource || dsdReported)
        return {badge(l10n, "signal.badge.dsdToPcm", SignalBadgeTone::neutral)};
    if (!in.usbExclusiveSetting || !in.signal) {
        // The rate the player puts out, if known, is what the device receives; the source rate
        // stands in for it otherwise.
        const int r =
            in.signal && in.signal->outputSampleRate ? *in.signal->outputSampleRate : in.sourceRate;
        const std::optional<int> e = audio_route_text::estimatedDeviceRate(route, r);
        // A missing estimate also covers a USB device that lists the rate as supported. Only a
        // differing estimate names a change: 44100 with an estimate of 48000 shows both rates.
        if (!e || *e == r)
            return {badge(l10n, "signal.badge.mayResample", SignalBadgeTone::neutral)};
        return {rateChange(l10n, r, *e)};
    }
    // The exclusive setting is on and a signal exists, yet baseSignalBadges() sent it here because
    // the signal isn't USB exclusive.
    return {badge(l10n, "signal.badge.standardPath", SignalBadgeTone::neutral)};
}

}  // namespace

QList<SignalBadgeData> baseSignalBadges(const l10n::AppLocalizations& l10n,
                                        const SignalBadgeInputs& in) {
    // Asked before the route, since exclusive USB playback keeps its own rules even while the
    // system reports a route.
    if (in.signal && in.signal->usbExclusive.value_or(false))
        return usbExclusiveBadges(l10n, in, *in.signal);
    if (!in.route)
        return desktopBadges(l10n, in);
    return routeBadges(l10n, in, *in.route);
}

QList<SignalBadgeData> signalBadges(const l10n::AppLocalizations& l10n,
                                    const SignalBadgeInputs& in) {
    QList<SignalBadgeData> base = baseSignalBadges(l10n, in);
    // A gain below 0.05 dB in either direction is treated as none, so 0.04 keeps the base badges
    // and -6 goes on to the check below. USB exclusive signals keep theirs whatever the gain.
    if (!in.signal || in.signal->usbExclusive.value_or(false) ||
        std::abs(in.signal->replayGainDb.value_or(0.0)) < 0.05 ||
        in.signal->replayGainVia != engine::ReplayGainVia::samples)
        return base;
    // Badges carry no id, so they are recognized by their translated label; both sides must use
    // the same l10n.
    const QStringList untouched{l10n.text("signal.badge.mayResample"),
                                l10n.text("signal.badge.sameRate"),
                                l10n.text("signal.badge.bitPerfect")};
    // One badge outside the list keeps the whole base, so a rate change still shows. With same
    // rate and bit perfect, or with no badges at all, the ReplayGain badge takes their place.
    for (const SignalBadgeData& b : base) {
        if (!untouched.contains(b.label))
            return base;
    }
    return {badge(l10n, "signal.badge.replayGain", SignalBadgeTone::neutral, true)};
}

// Rounds to the nearest multiple of 44100, so 2822400 gives 64 and 5644800 gives 128.
int dsdMultipleOf(int rateHz) noexcept {
    return static_cast<int>(std::lround(rateHz / 44100.0));
}

namespace audio_route_text {

QString typeLabel(const l10n::AppLocalizations& l10n, AudioRouteType type) {
    switch (type) {
        case AudioRouteType::usb:
        case AudioRouteType::usbHeadset:
            return l10n.text("signal.route.usb");
        case AudioRouteType::wired:
            return l10n.text("signal.route.wired");
        case AudioRouteType::bluetoothA2dp:
        case AudioRouteType::bluetoothLe:
            return l10n.text("signal.route.bluetooth");
        case AudioRouteType::speaker:
            return l10n.text("signal.route.speaker");
        case AudioRouteType::hdmi:
            return l10n.text("signal.route.hdmi");
        case AudioRouteType::other:
            break;
    }
    return l10n.text("signal.route.other");
}

// The speaker shows its label alone even if the route has a name. Other named routes show the name
// with the type in brackets, and an unnamed USB route gets a text of its own.
QString displayName(const l10n::AppLocalizations& l10n, const AudioRoute& route) {
    const QString label = typeLabel(l10n, route.type);
    if (route.type == AudioRouteType::speaker)
        return label;
    if (!route.name.isEmpty())
        return route.name + QStringLiteral(" (") + label + QLatin1Char(')');
    if (route.type == AudioRouteType::usb || route.type == AudioRouteType::usbHeadset)
        return l10n.text("signal.route.unnamedUsb");
    return label;
}

std::optional<QString> capabilityText(const l10n::AppLocalizations& l10n, const AudioRoute& route) {
    // Without a maximum rate there is no text at all, even if a bit depth is known.
    const std::optional<int> rate = route.maxSampleRate();
    if (!rate)
        return std::nullopt;
    QString text = l10n.text("signal.route.supportsUpTo").arg(formatKhz(*rate));
    if (const std::optional<int> bits = route.maxBitDepth())
        text += QStringLiteral(" · %1-bit").arg(*bits);
    return text;
}

// For USB routes that list their rates, a listed rate needs no conversion and gives no estimate.
// Otherwise the reported rate wins if it is listed, then the first listed rate not below the
// wanted one. With 44100 and 96000 listed and none reported, 48000 gives 96000, and 192000 falls
// through to the last entry, also 96000. Other routes just return the reported rate.
std::optional<int> estimatedDeviceRate(const AudioRoute& route, int rateHz) {
    // A device rate below 1 means the route didn't report one.
    const std::optional<int> reported =
        route.deviceSampleRate >= 1 ? std::optional<int>(route.deviceSampleRate) : std::nullopt;
    const bool usb = route.type == AudioRouteType::usb || route.type == AudioRouteType::usbHeadset;
    if (!usb || route.sampleRates.isEmpty())
        return reported;
    if (route.sampleRates.contains(rateHz))
        return std::nullopt;
    if (reported && route.sampleRates.contains(*reported))
        return reported;
    // Taking the first match gives the nearest higher rate only if sampleRates is in ascending
    // order, and the fallback to the last entry counts on the same order.
    for (int listed : route.sampleRates) {
        if (listed >= rateHz)
            return listed;
    }
    return route.sampleRates.last();
}

}  // namespace audio_route_text

}  // namespace lumora::devices
