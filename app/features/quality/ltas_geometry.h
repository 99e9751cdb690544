#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QSizeF>

#include <optional>

namespace lumora::quality {

// The average spectrum's shapes in a box: the curve from 0 Hz at the left edge to the
// Nyquist frequency at the right, its area down to the bottom edge, and the dashes of
// the cut-off mark.
struct LtasShapes {
    QPainterPath line;
    QPainterPath fill;
    QList<QLineF> cutoffDashes;
    // The level at the top of the scale, in dB.
    double topDb = -60;
};

// Empty paths for fewer than two levels. The scale runs from −120 dB to the loudest
// level plus 6 dB, kept within −60..0 dB, with 6 % of the height spare at either end.
LtasShapes ltasShapes(const QList<double>& levels, std::optional<double> cutoffFraction,
                      QSizeF size);

// What a chart's picture depends on. The levels count by identity: another list
// repaints even when its values are the same, an unchanged one never does.
struct LtasLook {
    const double* levels = nullptr;
    qsizetype levelCount = 0;
    std::optional<double> cutoffFraction;
    QColor lineColor;
    QColor markColor;
    double lineWidth = 1.5;

    friend bool operator==(const LtasLook&, const LtasLook&) = default;
};

}  // namespace lumora::quality
