/*
 * Plain layout arithmetic and wording for the spectrogram's axes, rail, cut-off line and read-out.
 * No state is kept, so the functions can be called in any order. Vertical positions are measured
 * from the top while frequency grows upwards, hence the recurring 1 - fraction. The read-out runs
 * the other way, from a pointer position back to a time, a frequency and a level.
 */
#include "features/quality/spectrum_geometry.h"

#include "features/quality/quality_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lumora::quality {

namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
double clamp01(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

}  // namespace

QList<double> spectrumAxisTicks(double nyquistKhz) {
    const double n = nyquistKhz;
    // The negated comparison also rejects NaN; an infinite value would keep the loop below from
    // ending.
    if (!(n > 0) || !std::isfinite(n))
        return {};
    // For 22.05 the step is 5 and the ticks are 22, 20, 15, 10, 5, 0; 20 stays because its gap,
    // 2.05 / 22.05 = 0.093, reaches 0.06.
    const double step = n > 30 ? 10 : n > 14 ? 5 : 2;
    QList<double> ticks{std::round(n)};
    for (double d = std::floor(n / step) * step; d > 0; d -= step) {
        if ((n - d) / n >= 0.06)
            ticks << d;
    }
    ticks << 0;
    return ticks;
}

QList<double> spectrumRailTicks(double nyquistKhz) {
    const double n = nyquistKhz;
    if (!(n > 0) || !std::isfinite(n))
        return {};
    const double step = n > 30 ? 10 : 5;
    QList<double> ticks;
    // The tolerance leaves a multiple equal to n to the rounded top below. With n = 24 the loop
    // ends at 20 and 4 / 24 = 0.167 admits 24; with 22.05 the gap of 0.093 is too small and 20
    // stays last.
    for (double t = 0; t < n - 1e-9; t += step)
        ticks << t;
    if ((n - ticks.last()) / n >= 0.15)
        ticks << std::round(n);
    return ticks;
}

QString formatSpectrumTime(double seconds) {
    const long long s = std::isnan(seconds) || seconds < 0 ? 0 : static_cast<long long>(seconds);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The topmost tick gets about -7, so its label overhangs the area by half its height. The division
// needs a positive nyquistKhz, as spectrumAxisTicks does.
double spectrumAxisLabelTop(double tickKhz, double nyquistKhz, double height) {
    return (1 - tickKhz / nyquistKhz) * height - kSpectrumLabelHeight / 2;
}

double spectrumLevelLabelTop(int j, double height) {
    return j / 6.0 * height - kSpectrumLabelHeight / 2;
}

double spectrumCutoffY(double fraction, double height) {
    return (1 - fraction) * height;
}

double spectrumCutoffLabelTop(double lineY) {
    return lineY - 17 < 0 ? lineY + 3 : lineY - 17;
}

double spectrumReadoutLeft(double pointerX, double areaWidth, double bubbleWidth) {
    return pointerX <= 0.6 * areaWidth ? pointerX : pointerX - bubbleWidth;
}

double spectrumRailLabelLeft(double g, double stripWidth, double labelWidth) {
    const double x = g * stripWidth;
    if (g <= 0.02)
        return x;
    if (g >= 0.98)
        return x - labelWidth;
    return x - labelWidth / 2;
}

QString spectrumReadoutText(const l10n::AppLocalizations& texts, const SpectrumReadoutSource& source,
                            QPointF point, QSizeF area) {
    const QualityNumbers numbers(texts.language());
    const double fx = area.width() > 0 ? clamp01(point.x() / area.width()) : 0.0;
    const double fy = area.height() > 0 ? clamp01(point.y() / area.height()) : 0.0;
    QStringList parts{formatSpectrumTime(source.durationSeconds * fx),
                      numbers.khz((1 - fy) * source.sampleRate / 2.0)};
    if (const LosslessSpectrogram* s = source.spectrogram; s && s->width > 0 && s->height > 0) {
        // At the right edge fx is 1 and the product equals the width, one past the last column, so
        // it is clamped; the row below needs the same.
        const qsizetype column = std::clamp<qsizetype>(static_cast<qsizetype>(fx * s->width), 0,
                                                      s->width - 1);
        const qsizetype row = std::clamp<qsizetype>(static_cast<qsizetype>(fy * s->height), 0,
                                                   s->height - 1);
        const qsizetype index = row * s->width + column;
        // The bytes may be fewer than width times height; the level is then left out and time and
        // frequency remain.
        if (index < s->bytes.size()) {
            const int level = static_cast<uchar>(s->bytes[index]);
            // Byte 0 reads -120 dB and 255 reads 0 dB; 51 gives 0.2 * 120 - 120 = -96 dB.
            parts << numbers.dbText(level / 255.0 * 120.0 - 120.0);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

}  // namespace lumora::quality
