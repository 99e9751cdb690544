#include "features/meters/spectrum_raster.h"

#include <algorithm>
#include <cmath>

namespace lumora::meters {

namespace {

// How much of the pixel span [p, p + 1] lies inside [from, to].
double spanCoverage(double p, double from, double to) noexcept {
    return std::clamp(std::min(p + 1, to) - std::max(p, from), 0.0, 1.0);
}

// How far a corner of radius r pulls a row in, dy from the corner's centre line.
double cornerInset(double r, double dy) noexcept {
    return r - std::sqrt(std::max(0.0, r * r - dy * dy));
}

struct RasterColour {
    double red;
    double green;
    double blue;
    double opacity;

    // The premultiplied pixel of the colour at alpha a (0..1).
    QRgb at(double a) const noexcept {
        const auto channel = [](double v) { return static_cast<int>(v * 255 + 0.5); };
        return qRgba(channel(red * a), channel(green * a), channel(blue * a), channel(a));
    }
};

// One row's pixels between two edges at fractional columns: the whole pixels take one
// value, the pixels the edges cross their share of it.
void fillRow(QRgb* line, int width, double left, double right, double alpha,
             const RasterColour& paint) {
    const int first = std::max(0, static_cast<int>(std::floor(left)));
    const int last = std::min(width - 1, static_cast<int>(std::ceil(right)) - 1);
    const int innerFrom = std::max(first, static_cast<int>(std::ceil(left)));
    const int innerTo = std::min(last, static_cast<int>(std::floor(right)) - 1);
    const auto edge = [&](int column) {
        const double a = alpha * spanCoverage(column, left, right);
        if (a > 0)
            line[column] = paint.at(a);
    };
    if (innerFrom > innerTo) {
        for (int column = first; column <= last; ++column)
            edge(column);
        return;
    }
    for (int column = first; column < innerFrom; ++column)
        edge(column);
    std::fill(line + innerFrom, line + innerTo + 1, paint.at(alpha));
    for (int column = innerTo + 1; column <= last; ++column)
        edge(column);
}

}  // namespace

void rasterizeBars(QImage& image, const std::vector<QRectF>& bars, const RasterBarStyle& style) {
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const double scale = image.devicePixelRatio();
    const int width = image.width();
    const int height = image.height();
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QColor& c = style.colour;
    const RasterColour paint{c.redF(), c.greenF(), c.blueF(), c.alphaF()};
    for (const QRectF& logical : bars) {
        const double x0 = logical.left() * scale;
        const double x1 = logical.right() * scale;
        const double y0 = logical.top() * scale;
        const double y1 = logical.bottom() * scale;
        const double length = y1 - y0;
        if (!(x1 > x0) || !(length > 0))
            continue;
        // Rounded at both ends, each corner may take half the height; else all of it.
        const double tallest = style.footRadius > 0 ? length / 2 : length;
        const double top = std::min({style.topRadius * scale, (x1 - x0) / 2, tallest});
        const double foot = std::min({style.footRadius * scale, (x1 - x0) / 2, length / 2});
        const int firstRow = std::max(0, static_cast<int>(std::floor(y0)));
        const int lastRow = std::min(height - 1, static_cast<int>(std::ceil(y1)) - 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            const double centre = row + 0.5;
            double inset = 0;
            if (centre < y0 + top)
                inset = cornerInset(top, y0 + top - centre);
            else if (centre > y1 - foot)
                inset = cornerInset(foot, centre - (y1 - foot));
            const double rise = std::clamp((y1 - centre) / length, 0.0, 1.0);
            const double shade = style.footOpacity + (1 - style.footOpacity) * rise;
            const double alpha = paint.opacity * shade * spanCoverage(row, y0, y1);
            fillRow(reinterpret_cast<QRgb*>(pixels + row * stride), width, x0 + inset, x1 - inset,
                    alpha, paint);
        }
    }
}

}  // namespace lumora::meters
