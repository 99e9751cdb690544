#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <vector>

namespace lumora::meters {

// How the bars of one kind are filled: rounded corners at the top and at the foot (each
// at most half the width and the height), and a vertical fade from footOpacity of the
// colour at the foot to the colour at the top (1: one colour).
struct RasterBarStyle {
    double topRadius = 0;
    double footRadius = 0;
    double footOpacity = 1;
    QColor colour;
};

// Draws bars straight into image (premultiplied ARGB; its device pixel ratio maps the
// bars' logical coordinates to its pixels), antialiased, replacing the pixels they cover:
// the bars must not overlap each other or what is already there. Sixty frames a second
// of 48 bars and caps through QPainter cost a span list per shape; this writes each
// pixel once.
void rasterizeBars(QImage& image, const std::vector<QRectF>& bars, const RasterBarStyle& style);

}  // namespace lumora::meters
