#pragma once

#include "domain/quality.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFuture>
#include <QGradientStops>
#include <QImage>

#include <memory>

namespace lumora::quality {

// The spectrogram's colour ramp at t (clamped to 0..1): black through violet, red and
// orange to a warm white.
QColor spectrogramColor(double t);

// Red, green, blue and an opaque alpha for each level byte, through a table of the ramp
// at v / 255.
QByteArray spectrogramToRgba(QByteArrayView levels);

// The ramp as gradient stops, 0 at the bottom of the legend and 1 at its top.
QGradientStops spectrogramLegendGradient();

// The picture of a spectrogram, row 0 at the top; null when the sizes are not positive
// or the bytes fall short of them.
QImage spectrogramImage(const LosslessSpectrogram& spectrogram);

// spectrogramImage on a worker thread, so that the UI thread gets only finished pixels.
QFuture<QImage> buildSpectrogramImage(std::shared_ptr<const LosslessSpectrogram> spectrogram);

}  // namespace lumora::quality
