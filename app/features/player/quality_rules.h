#pragma once

// What the quality line and the player bar's quality information show of the playing
// file: the codec, rate, depth and bit rate, a quality tag and one signal badge.

#include "audio/engine/signal_info.h"
#include "domain/audio_format.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::player_views {

// How a signal badge is coloured; the order is the badges' own.
enum class SignalBadgeTone { primary, neutral, error };

// One short label summing up the signal path.
struct SignalBadgeData {
    QString label;
    SignalBadgeTone tone = SignalBadgeTone::neutral;
    bool warning = false;

    friend bool operator==(const SignalBadgeData&, const SignalBadgeData&) = default;
};

// A badge's colour: the primary colour, the secondary text colour or the error colour.
QColor signalBadgeToneColor(SignalBadgeTone tone, const QColor& primary,
                            const QColor& textSecondary, const QColor& error) noexcept;

// Where the bit-perfect badge shows: on the signal card only, on the artwork, or both.
enum class BitPerfectBadgeMode { card, artwork, both };
// A stored mode; unknown text reads as the default, card.
BitPerfectBadgeMode bitPerfectBadgeModeNamed(const QString& name) noexcept;

// "HR" for lossless PCM deeper than 16 bits (16 when unknown) or faster than 48 kHz,
// "SQ" for other lossless PCM, "DSD" for DSD; none for lossy and other codecs, and for
// lossless PCM read without a rate (as the format badge).
std::optional<QString> qualityTag(const AudioFormat& format);

// A DSD rate in MHz cut (not rounded) to one decimal: 2822400 -> "2.8 MHz".
QString dsdMhzText(int rateHz);

// The parts of the quality line, e.g. {"FLAC", "44.1 kHz", "16 bit", "1021 kbps"}; the
// signal's figures win over the file's. The same in every language.
QStringList qualityLineParts(const AudioFormat& format, const std::optional<engine::SignalInfo>& signal,
                             bool includeBitrate);

// The badge the quality line shows: none on the card-only mode, else the last one.
std::optional<SignalBadgeData> qualityLineBadge(const QList<SignalBadgeData>& badges,
                                                BitPerfectBadgeMode mode);
// The badge of the player bar's quality information: the last one, whatever the mode.
std::optional<SignalBadgeData> barBadge(const QList<SignalBadgeData>& badges);

}  // namespace lumora::player_views
