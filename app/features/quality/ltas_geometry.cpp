/*
 * Turns a list of levels into the curve, the closed area below it and the cut-off dashes, all in
 * the coordinates of the given box. It finds the loudest level first, because the vertical scale
 * of every point depends on it.
 */
#include "features/quality/ltas_geometry.h"

#include <algorithm>
#include <cmath>

namespace lumora::quality {

LtasShapes ltasShapes(const QList<double>& levels, std::optional<double> cutoffFraction,
                      QSizeF size) {
    LtasShapes shapes;
    const double w = size.width();
    const double h = size.height();
    const qsizetype n = levels.size();
    // Two points are the least that keep n - 1 from being zero below. The negated comparisons also
    // turn away a NaN size.
    if (n < 2 || !(w > 0) || !(h > 0))
        return shapes;
    double loudest = -200;
    for (const double level : levels) {
        if (level > loudest)
            loudest = level;
    }
    // The span stays between 60 and 120, so it can be divided by. With a loudest level of −30 the
    // top is −24 and the span 96; a level of −72 then gives 0.5 and lands at half the height.
    shapes.topDb = std::clamp(loudest + 6, -60.0, 0.0);
    const double span = shapes.topDb + 120;
    for (qsizetype i = 0; i < n; ++i) {
        const double raw = (levels[i] + 120) / span;
        // A NaN level is drawn at the bottom of the scale; it never became the loudest, as
        // comparing with NaN is false.
        const double v = std::isnan(raw) ? 0.0 : std::clamp(raw, 0.0, 1.0);
        const QPointF p(static_cast<double>(i) * w / static_cast<double>(n - 1),
                        ((1 - v) * 0.88 + 0.06) * h);
        if (i == 0)
            shapes.line.moveTo(p);
        else
            shapes.line.lineTo(p);
    }
    shapes.fill = shapes.line;
    shapes.fill.lineTo(w, h);
    shapes.fill.lineTo(0, h);
    shapes.fill.closeSubpath();
    if (cutoffFraction) {
        const double x = std::clamp(*cutoffFraction, 0.0, 1.0) * w;
        // Dashes of 4 start every 7 units, the last one cut at the bottom edge: a height of 10
        // gives 0 to 4 and 7 to 10.
        for (int k = 0; 7.0 * k < h; ++k)
            shapes.cutoffDashes << QLineF(x, 7.0 * k, x, std::min(7.0 * k + 4, h));
    }
    return shapes;
}

}  // namespace lumora::quality
