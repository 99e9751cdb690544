/*
 * Turns a file's format and the live signal's figures into the short texts and the single badge
 * shown for the playing track. The functions keep no state of their own and work only from what
 * they are passed. DSD is split off before the other codecs, because it is described by a multiple
 * of 44.1 kHz and a rate in MHz. A badge list is reduced to its last entry, and the quality line
 * puts a mode check in front of that.
 */
#include "features/player/quality_rules.h"

#include "ui/formats/audio_badges.h"

#include <cmath>

namespace lumora::player_views {

QColor signalBadgeToneColor(SignalBadgeTone tone, const QColor& primary,
                            const QColor& textSecondary, const QColor& error) noexcept {
    switch (tone) {
        case SignalBadgeTone::primary:
            return primary;
        case SignalBadgeTone::neutral:
            return textSecondary;
        case SignalBadgeTone::error:
            return error;
    }
    return textSecondary;
}

BitPerfectBadgeMode bitPerfectBadgeModeNamed(const QString& name) noexcept {
    // The match is exact and case-sensitive, so "Artwork" reads as card.
    if (name == QLatin1String("artwork"))
        return BitPerfectBadgeMode::artwork;
    if (name == QLatin1String("both"))
        return BitPerfectBadgeMode::both;
    return BitPerfectBadgeMode::card;
}

std::optional<QString> qualityTag(const AudioFormat& format) {
    // DSD is answered before the format badge is asked, so its tag does not depend on that badge.
    if (format.codec == AudioCodec::dsd)
        return QStringLiteral("DSD");
    // The tag says what the format badge says: none where the badge is none (lossy, or
    // a file read without a rate).
    if (!ui::qualityBadgeLabel(format))
        return std::nullopt;
    return ui::isHiRes(format) ? QStringLiteral("HR") : QStringLiteral("SQ");
}

QString dsdMhzText(int rateHz) {
    // Integer division does the cutting: 11289600 gives 112 tenths and so "11.2 MHz", where
    // rounding would give 11.3.
    const int tenths = rateHz / 100000;
    return QStringLiteral("%1.%2 MHz").arg(tenths / 10).arg(tenths % 10);
}

QStringList qualityLineParts(const AudioFormat& format, const std::optional<engine::SignalInfo>& signal,
                             bool includeBitrate) {
    if (format.codec == AudioCodec::dsd) {
        const int rate = signal && signal->dsdRate ? *signal->dsdRate : format.sampleRate;
        // The file's own multiple is preferred; otherwise it comes from the rate chosen above,
        // e.g. 5644800 / 44100 = 128 for "DSD128".
        const int multiple = format.dsdMultiple ? *format.dsdMultiple
                                                : static_cast<int>(std::lround(rate / 44100.0));
        QStringList parts{QStringLiteral("DSD%1").arg(multiple)};
        if (rate > 0)
            parts << dsdMhzText(rate);
        return parts << QStringLiteral("1 bit");
    }
    // Each figure is chosen on its own: a signal with a rate but no bit depth is shown with its
    // own rate and the file's depth.
    const int rate = signal && signal->sampleRate ? *signal->sampleRate : format.sampleRate;
    const std::optional<int> bits = signal && signal->bitDepth ? signal->bitDepth : format.bitDepth;
    // The signal's bit rate is rounded to a whole number, e.g. 1020.6 becomes 1021.
    const std::optional<int> kbps =
        signal && signal->bitrateKbps
            ? std::optional<int>(static_cast<int>(std::lround(*signal->bitrateKbps)))
            : format.bitrateKbps;
    QStringList parts{codecLabel(format.codec)};
    if (rate > 0)
        parts << formatKhz(rate) + QStringLiteral(" kHz");
    if (bits)
        parts << QStringLiteral("%1 bit").arg(*bits);
    if (kbps && includeBitrate)
        parts << QStringLiteral("%1 kbps").arg(*kbps);
    return parts;
}

std::optional<SignalBadgeData> qualityLineBadge(const QList<SignalBadgeData>& badges,
                                                BitPerfectBadgeMode mode) {
    if (mode == BitPerfectBadgeMode::card)
        return std::nullopt;
    return barBadge(badges);
}

std::optional<SignalBadgeData> barBadge(const QList<SignalBadgeData>& badges) {
    // last() requires a non-empty list, so this check has to come first.
    if (badges.isEmpty())
        return std::nullopt;
    return badges.last();
}

}  // namespace lumora::player_views
