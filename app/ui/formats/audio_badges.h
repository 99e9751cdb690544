#pragma once

#include "domain/audio_format.h"

#include <QObject>
#include <QString>

#include <optional>

namespace lumora::ui {

// Lossless PCM deeper than 16 bits (16 when unknown) or faster than 48 kHz, and every
// DSD format. Lossy and other codecs never are.
bool isHiRes(const AudioFormat& format) noexcept;

// The quality badge's text: "24/96" for lossless PCM (16 bits when unknown), "DSD128"
// for DSD (64 when the multiple is unknown); none for lossy and other codecs, and for
// lossless PCM without a known rate.
std::optional<QString> qualityBadgeLabel(const AudioFormat& format);

// An AudioFormat as QML reads it (`audioFormat`): what the format and quality badges
// show, decided here. Item models hand it out as a role; Format.audioFormat() builds one.
class AudioFormatValue {
    Q_GADGET
    Q_PROPERTY(QString shortLabel READ shortLabel FINAL)
    Q_PROPERTY(QString qualityLabel READ qualityLabel FINAL)
    Q_PROPERTY(bool hasQualityBadge READ hasQualityBadge FINAL)
    Q_PROPERTY(bool hiRes READ hiRes FINAL)
    Q_PROPERTY(bool valid READ valid FINAL)

public:
    AudioFormatValue() = default;
    explicit AudioFormatValue(AudioFormat format) : format_(format), valid_(true) {}

    const AudioFormat& format() const noexcept { return format_; }
    bool valid() const noexcept { return valid_; }

    // Empty for a value that holds no format.
    QString shortLabel() const { return valid_ ? format_.shortLabel() : QString(); }
    QString qualityLabel() const;
    bool hasQualityBadge() const { return valid_ && qualityBadgeLabel(format_).has_value(); }
    bool hiRes() const noexcept { return valid_ && isHiRes(format_); }

    friend bool operator==(const AudioFormatValue&, const AudioFormatValue&) = default;

private:
    AudioFormat format_;
    bool valid_ = false;
};

}  // namespace lumora::ui
