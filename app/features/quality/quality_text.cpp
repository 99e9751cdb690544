/*
 * Turns the facts of a lossless check into words, numbers and a colour for the quality screens.
 * The sub line and the explanation each start with a lead chosen by verdict and then append what
 * else the facts hold, while the title, tag and colour are single choices. Texts come from the
 * localizations passed in, and the number formatter is built from that same object's language, so
 * words and decimal signs agree. Nothing is kept between calls. A verdict that matches no other
 * case ends at the inconclusive text, or at an empty tag.
 */
#include "features/quality/quality_text.h"

#include "features/quality/quality_facts.h"
#include "ui/formats/replay_gain_format.h"
#include "ui/theme/app_colors.h"

#include <QStringList>

#include <cmath>

namespace lumora::quality {

namespace {

// Exclusive upper bound for ultrasonicDb in the explanation: a level at or above it counts as not
// measured and is left out.
constexpr double kUltrasonicUnmeasured = 900;

// For a lossy verdict the estimated source picks the text, and a source outside the three listed
// ones gets the general lossy wording.
QString subLineLead(const l10n::AppLocalizations& texts, const QualityNumbers& numbers,
                    const QualityFacts& facts) {
    switch (facts.verdict) {
    case LosslessVerdict::genuine:
        return texts.text("quality.sub.genuine").arg(numbers.khzNumber(facts.cutoffHz));
    case LosslessVerdict::lossyUpconvert:
        switch (facts.estimatedSource) {
        case LossySource::mp3_128OrLess:
            return texts.text("quality.sub.mp3_128");
        case LossySource::mp3_192:
            return texts.text("quality.sub.mp3_192");
        case LossySource::mp3_256_320OrAac:
            return texts.text("quality.sub.mp3_320");
        default:
            return texts.text("quality.sub.lossy");
        }
    case LosslessVerdict::upsampledHires:
        // An estimate below 1 means there is no rate to name, so the text that takes no number is
        // used; an estimate of 44100 fills in "44.1".
        if (facts.estimatedSourceRate < 1)
            return texts.text("quality.sub.upsampled");
        return texts.text("quality.sub.upsampledFrom")
            .arg(numbers.rateNumber(facts.estimatedSourceRate));
    case LosslessVerdict::paddedBits:
        // Effective depth first, stored depth second: 16 real bits in a 24-bit track fill in 16,
        // then 24. The tag in qcShortLabel takes them the other way round.
        return texts.text("quality.sub.padded")
            .arg(QString::number(facts.effectiveBits), QString::number(facts.bitsPerSample));
    case LosslessVerdict::inconclusive:
        break;
    }
    return texts.text("quality.sub.inconclusive");
}

QString explanationLead(const l10n::AppLocalizations& texts, const QualityNumbers& numbers,
                        const QualityFacts& facts) {
    const QString k = numbers.khzNumber(facts.cutoffHz);
    switch (facts.verdict) {
    case LosslessVerdict::genuine:
        return texts.text("quality.why.genuine").arg(k);
    case LosslessVerdict::lossyUpconvert:
        // Holes are mentioned from a ratio of 0.05, which prints as 5; at 0.04 the sentence gives
        // just the cut-off and the steepness.
        if (facts.holeRatio >= 0.05)
            return texts.text("quality.why.lossyHoles")
                .arg(k, numbers.dbNumber(facts.steepnessDb), numbers.percentNumber(facts.holeRatio));
        return texts.text("quality.why.lossy").arg(k, numbers.dbNumber(facts.steepnessDb));
    case LosslessVerdict::upsampledHires:
        // Unlike the sub line, this text names the track's own rate even when there is no estimate
        // of the source's.
        if (facts.estimatedSourceRate < 1)
            return texts.text("quality.why.upsampled").arg(numbers.rateNumber(facts.sampleRate));
        return texts.text("quality.why.upsampledFrom")
            .arg(numbers.rateNumber(facts.sampleRate),
                 numbers.rateNumber(facts.estimatedSourceRate));
    case LosslessVerdict::paddedBits:
        return texts.text("quality.why.padded")
            .arg(QString::number(facts.effectiveBits), QString::number(facts.bitsPerSample));
    case LosslessVerdict::inconclusive:
        break;
    }
    return texts.text("quality.why.inconclusive");
}

// The MP3 tags are fixed literals, the same in each language; only the general lossy tag is
// translated.
QString lossyTagPrefix(const l10n::AppLocalizations& texts, LossySource source) {
    switch (source) {
    case LossySource::mp3_128OrLess:
        return QStringLiteral("~MP3 128");
    case LossySource::mp3_192:
        return QStringLiteral("~MP3 192");
    case LossySource::mp3_256_320OrAac:
        return QStringLiteral("~MP3 320");
    default:
        return texts.text("quality.tag.lossy");
    }
}

}  // namespace

QualityNumbers::QualityNumbers(l10n::Language language) : locale_(ui::numberLocale(language)) {}

QString QualityNumbers::khzNumber(double hz) const {
    const double khz = hz / 1000.0;
    // Infinity and NaN have no usable integer form for the steps below, so they print as 0.
    if (!std::isfinite(khz))
        return locale_.toString(0);
    // Wholeness is tested before rounding: 16000 prints "16", while 15960 goes on to the tenths
    // and prints "16.0".
    if (khz == std::floor(khz))
        return locale_.toString(static_cast<qlonglong>(khz));
    // Tenths as a whole number, so that halves round away from zero: 22050 → 22.1.
    const long long tenths = std::llround(hz / 100.0);
    return locale_.toString(static_cast<double>(tenths) / 10.0, 'f', 1);
}

QString QualityNumbers::khz(double hz) const {
    return khzNumber(hz) + QStringLiteral(" kHz");
}

QString QualityNumbers::dbNumber(double db) const {
    // Going through an integer drops the sign of a rounded zero, and the finite check comes first
    // because llround has no defined result for NaN or infinity.
    return locale_.toString(std::isfinite(db) ? static_cast<qlonglong>(std::llround(db)) : 0LL);
}

QString QualityNumbers::dbText(double db) const {
    QString text = dbNumber(db);
    const qsizetype minus = text.indexOf(QLatin1Char('-'));
    // The sign is searched for because the locale decides how a negative number is written;
    // without an ASCII hyphen the text stays as it is.
    if (minus >= 0)
        text[minus] = QChar(0x2212);
    return text + QStringLiteral(" dB");
}

QString QualityNumbers::percentNumber(double fraction) const {
    // Scaled before rounding, so 0.125 becomes 12.5 and prints as 13.
    const double percent = fraction * 100.0;
    return locale_.toString(std::isfinite(percent) ? static_cast<qlonglong>(std::llround(percent))
                                                   : 0LL);
}

QString qcVerdictTitle(const l10n::AppLocalizations& texts, LosslessVerdict verdict) {
    switch (verdict) {
    case LosslessVerdict::genuine:
        return texts.text("quality.verdict.genuine");
    case LosslessVerdict::lossyUpconvert:
        return texts.text("quality.verdict.lossyUpconvert");
    case LosslessVerdict::upsampledHires:
        return texts.text("quality.verdict.upsampledHires");
    case LosslessVerdict::paddedBits:
        return texts.text("quality.verdict.paddedBits");
    case LosslessVerdict::inconclusive:
        break;
    }
    return texts.text("quality.verdict.inconclusive");
}

QString qcConfidenceText(const l10n::AppLocalizations& texts, LosslessConfidence confidence) {
    switch (confidence) {
    case LosslessConfidence::high:
        return texts.text("quality.confidence.high");
    case LosslessConfidence::medium:
        return texts.text("quality.confidence.medium");
    case LosslessConfidence::low:
        break;
    }
    return texts.text("quality.confidence.low");
}

QString qcSubLine(const l10n::AppLocalizations& texts, const QualityFacts& facts) {
    const QualityNumbers numbers(texts.language());
    QStringList parts{subLineLead(texts, numbers, facts)};
    // Only an upsampled track gets this middle part, since the lossy verdict already says as much
    // in its lead. The confidence closes the line either way, giving two or three parts.
    if (facts.verdict == LosslessVerdict::upsampledHires && facts.sourceLooksLossy())
        parts << texts.text("quality.sub.sourceLossy");
    parts << qcConfidenceText(texts, facts.confidence);
    return parts.join(QStringLiteral(" · "));
}

QString qcExplanation(const l10n::AppLocalizations& texts, const QualityFacts& facts) {
    const QualityNumbers numbers(texts.language());
    QStringList sentences{explanationLead(texts, numbers, facts)};
    if (facts.verdict == LosslessVerdict::upsampledHires) {
        // Both ends are exclusive, so 0 and the unmeasured bound add no sentence, and neither does
        // NaN, which fails both comparisons.
        if (facts.ultrasonicDb > 0 && facts.ultrasonicDb < kUltrasonicUnmeasured)
            sentences << texts.text("quality.why.ultrasonic").arg(numbers.dbNumber(facts.ultrasonicDb));
        if (facts.sourceLooksLossy())
            sentences << texts.text("quality.why.sourceLossy");
    }
    return sentences.join(QLatin1Char(' '));
}

// Builds a tag such as "~MP3 192 · 19.1 kHz" from the estimated source and the cut-off; the null
// string returned at the end tells callers there is nothing to tag.
QString qcShortLabel(const l10n::AppLocalizations& texts, const QualityFacts& facts) {
    const QualityNumbers numbers(texts.language());
    switch (facts.verdict) {
    case LosslessVerdict::lossyUpconvert:
        return lossyTagPrefix(texts, facts.estimatedSource) + QStringLiteral(" · ") +
               numbers.khz(facts.cutoffHz);
    case LosslessVerdict::upsampledHires:
        if (facts.estimatedSourceRate < 1)
            return texts.text("quality.tag.upsampled").arg(numbers.rateNumber(facts.sampleRate));
        return texts.text("quality.tag.upsampledFrom")
            .arg(numbers.rateNumber(facts.sampleRate),
                 numbers.rateNumber(facts.estimatedSourceRate));
    case LosslessVerdict::paddedBits:
        // Stored depth first here: a 24-bit track with 16 effective bits fills in 24, then 16.
        return texts.text("quality.tag.padded")
            .arg(QString::number(facts.bitsPerSample), QString::number(facts.effectiveBits));
    case LosslessVerdict::genuine:
    case LosslessVerdict::inconclusive:
        break;
    }
    return {};
}

// The three suspicious verdicts share the accent colour, so a new verdict would also show as
// suspicious unless it gets a branch here.
QColor qcVerdictColor(const ui::AppColors& colors, LosslessVerdict verdict) {
    if (verdict == LosslessVerdict::genuine)
        return colors.primary;
    if (verdict == LosslessVerdict::inconclusive)
        return colors.textSecondary;
    return colors.accent;
}

}  // namespace lumora::quality
