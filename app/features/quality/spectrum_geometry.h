#pragma once

#include "domain/quality.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace lumora::quality {

// Frequencies in kHz of the spectrogram's left axis for a Nyquist frequency in kHz, top
// first: the rounded top, the multiples of a step not crowding it, and 0. None without a
// positive Nyquist frequency.
QList<double> spectrumAxisTicks(double nyquistKhz);
// Frequencies in kHz of the rail under the average spectrum, lowest first; the rounded
// top joins when the last multiple leaves room for it. None without a positive Nyquist.
QList<double> spectrumRailTicks(double nyquistKhz);

// m:ss of whole seconds, minutes unbounded: 209.7 → "3:29", 3725 → "62:05"; NaN and
// negative values read 0:00.
QString formatSpectrumTime(double seconds);

// The label box of the left axis, centred on its tick: 14 px high.
constexpr double kSpectrumLabelHeight = 14;
double spectrumAxisLabelTop(double tickKhz, double nyquistKhz, double height);
// The top of the j-th level label (0 dB first, −120 dB at j = 6).
double spectrumLevelLabelTop(int j, double height);
// The cut-off line's height for a fraction of the Nyquist frequency, and its label's
// top: above the line, or below it when there is no room above.
double spectrumCutoffY(double fraction, double height);
double spectrumCutoffLabelTop(double lineY);
// The read-out bubble's left edge: starting at the pointer in the left 60 % of the area,
// ending at it further right.
double spectrumReadoutLeft(double pointerX, double areaWidth, double bubbleWidth);
// A rail label's left edge at the fraction g of the strip: starting at its place near
// the left end, ending there near the right end, else centred.
double spectrumRailLabelLeft(double g, double stripWidth, double labelWidth);

// What the read-out says of a point of the picture area: the time, the frequency and,
// when the spectrogram holds that cell, its level.
struct SpectrumReadoutSource {
    double durationSeconds = 0;
    int sampleRate = 0;
    const LosslessSpectrogram* spectrogram = nullptr;
};
QString spectrumReadoutText(const l10n::AppLocalizations& texts, const SpectrumReadoutSource& source,
                            QPointF point, QSizeF area);

}  // namespace lumora::quality
