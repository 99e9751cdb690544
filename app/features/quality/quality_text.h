#pragma once

#include "domain/quality.h"
#include "l10n/app_localizations.h"

#include <QColor>
#include <QLocale>
#include <QString>

namespace lumora::ui {
struct AppColors;
}

namespace lumora::quality {

struct QualityFacts;

// The numbers of the quality screens in the interface language's decimal form ("22.1"
// in English, "22,1" in Vietnamese). Whole numbers round halves away from zero.
class QualityNumbers {
public:
    explicit QualityNumbers(l10n::Language language);

    // hz in kHz, one decimal unless whole: 44100 → "44.1", 16000 → "16".
    QString khzNumber(double hz) const;
    QString khz(double hz) const;
    QString rateNumber(int rate) const { return khzNumber(rate); }
    // Whole dB: -0.4 → "0".
    QString dbNumber(double db) const;
    // With the minus sign U+2212 and the unit: -3.4 → "−3 dB".
    QString dbText(double db) const;
    // A fraction as a whole percentage, without the sign.
    QString percentNumber(double fraction) const;

private:
    QLocale locale_;
};

QString qcVerdictTitle(const l10n::AppLocalizations& texts, LosslessVerdict verdict);
QString qcConfidenceText(const l10n::AppLocalizations& texts, LosslessConfidence confidence);
// The verdict's gist, what else the analysis saw and how sure it is, joined by " · ".
QString qcSubLine(const l10n::AppLocalizations& texts, const QualityFacts& facts);
// One to three sentences on what in the spectrum or the bits led to the verdict.
QString qcExplanation(const l10n::AppLocalizations& texts, const QualityFacts& facts);
// The tag of a suspicious result; empty for genuine and inconclusive ones.
QString qcShortLabel(const l10n::AppLocalizations& texts, const QualityFacts& facts);
QColor qcVerdictColor(const ui::AppColors& colors, LosslessVerdict verdict);

}  // namespace lumora::quality
