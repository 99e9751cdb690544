/*
 * Draws a record or a CD with its cover through QPainter. The painting functions centre the
 * largest square that fits the given area and take the main radii as shares of it, while groove
 * spacing and thin edges stay fixed in painter units. A whole face is built in layers from the
 * bottom up, so the order of the calls decides what remains visible. The functions that paint a
 * layer or a face restore the painter's state when they end.
 */
#include "ui/artwork/disc_painters.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace lumora::ui::disc {

namespace {

using Stop = std::pair<double, QRgb>;

// A sweep gradient that starts at rotationDegrees (clockwise from three o'clock) and
// runs clockwise once around; QConicalGradient runs the other way, so its stops are
// mirrored.
QConicalGradient sweep(QPointF centre, double rotationDegrees, std::initializer_list<Stop> stops) {
    // Qt measures this angle counterclockwise, hence the minus sign. With a start of 30 degrees, a
    // stop at 0.25 is meant for 120 degrees clockwise; stored at 0.75 it lies 270 degrees
    // counterclockwise from -30, which is the same place.
    QConicalGradient gradient(centre, -rotationDegrees);
    for (const auto& [at, argb] : stops)
        gradient.setColorAt(1.0 - at, QColor::fromRgba(argb));
    return gradient;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ring(QPointF centre, double inner, double outer) {
    QPainterPath path = circle(centre, outer);
    path.addEllipse(centre, inner, inner);
    // Points within the inner circle lie in both ellipses and count as even, so they stay
    // unfilled.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// The stroke is centred on radius and covers half of width to each side. The pen and brush stay
// changed afterwards, so callers set them again before filling.
void strokeCircle(QPainter& painter, QPointF centre, double radius, double width, QRgb argb) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(argb), width));
    painter.drawEllipse(centre, radius, radius);
}

// The cover as a brush over box: the picture scaled to cover it, or the placeholder
// drawn at the box's size.
QBrush coverBrush(const Cover& cover, const QRectF& box) {
    QImage picture = cover.picture;
    if (picture.isNull()) {
        // Rounded up and held to at least one pixel, so that a tiny box still gives a valid image
        // to paint on.
        const QSize size(std::max(1, int(std::ceil(box.width()))),
                         std::max(1, int(std::ceil(box.height()))));
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // This painter ends with the block, before the image is used as a brush.
        QPainter painter(&picture);
        paintGeneratedArtwork(painter, QRectF(QPointF(0, 0), size), 0, cover.placeholder,
                              cover.glyphFamily);
    }
    const double side = std::min(picture.width(), picture.height());
    const double scale = box.width() / side;
    // Qt applies the step added last first: centre the crop, scale, then move to the box. A
    // 300x200 picture on a box 100 wide at left 10 has side 200 and scale 0.5, so its column 50
    // lands at 10 and its column 250 at 110. The box must be square, since its width alone sets
    // the scale.
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(scale, scale);
    transform.translate(-(picture.width() - side) / 2.0, -(picture.height() - side) / 2.0);
    QBrush brush(picture);
    brush.setTransform(transform);
    return brush;
}

QRectF squareIn(const QRectF& area) {
    const double s = std::min(area.width(), area.height());
    return QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s);
}

}  // namespace

double shadowStrength(bool cd) noexcept {
    // As opacities these are about 0.45 for a CD and 0.50 for a record.
    return (cd ? 115.0 : 128.0) / 255.0;
}

void paintVinyl(QPainter& painter, const QRectF& area) {
    const QRectF square = squareIn(area);
    const QPointF c = square.center();
    const double r = square.width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF0B0B0B));
    painter.drawEllipse(c, r, r);
    // Grooves start 8 units outside the label's radius and stop short of the rim. For r = 100 they
    // run from 41 to 95.4, which makes 17; below a radius of about 15 there are none.
    for (double groove = 0.33 * r + 8; groove < r - 2; groove += 3.4)
        strokeCircle(painter, c, groove, 1.6, 0xFF151515);
    painter.setPen(Qt::NoPen);
    // The first and last stops have the same colour, so no edge shows where the sweep closes.
    painter.setBrush(sweep(c, 30,
                           {{0.0, 0x1AFFFFFF},
                            {0.18, 0x00FFFFFF},
                            {0.48, 0x00FFFFFF},
                            {0.58, 0x14FFFFFF},
                            {0.72, 0x00FFFFFF},
                            {0.99, 0x00FFFFFF},
                            {1.0, 0x1AFFFFFF}}));
    painter.drawEllipse(c, r, r);
    painter.restore();
}

void paintVinylHole(QPainter& painter, const QRectF& area) {
    const QRectF square = squareIn(area);
    const QPointF c = square.center();
    const double h = 0.012 * square.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF0B0B0B));
    painter.drawEllipse(c, h, h);
    // The stroke covers h to h + 2, so it borders the hole without narrowing it.
    strokeCircle(painter, c, h + 1, 2, 0x2EFFFFFF);
    painter.restore();
}

void paintCdFinish(QPainter& painter, const QRectF& area) {
    const QRectF square = squareIn(area);
    const QPointF c = square.center();
    const double r = square.width() / 2;
    // The boundaries of the hub's bands, from the hole outwards. For r = 200 they are 25, 55, 60
    // and 76.
    const double b = 0.125 * r;
    const double g = 0.275 * r;
    const double p = 0.3 * r;
    const double l = 0.38 * r;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything but the rim stays on the disc's ring (the centre hole is clear).
    painter.setPen(Qt::NoPen);
    // Screen blending can lighten the cover but not darken it, and the clear stops leave it as it
    // is.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.setBrush(sweep(c, 200,
                           {{0.0, 0x00FF0080},
                            {0.1, 0x38FF78C8},
                            {0.22, 0x4078C8FF},
                            {0.33, 0x338CFFAA},
                            {0.44, 0x38FFF078},
                            {0.55, 0x00FF0080},
                            {0.7, 0x2EFFFFFF},
                            {0.8, 0x00FFFFFF}}));
    painter.drawPath(ring(c, b, r));
    // The bands below are to be blended normally, so the mode is set back first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A band is one stroke on its middle radius, as wide as the band. For r = 200 the radius is 40
    // and the width 30, which fills 25 to 55 and meets the next stroke without a gap.
    strokeCircle(painter, c, (b + g) / 2, g - b, 0x26DCE6F0);
    strokeCircle(painter, c, (g + p) / 2, p - g, 0x8CFFFFFF);
    strokeCircle(painter, c, (p + l) / 2, l - p, 0x2EE6EBF0);
    strokeCircle(painter, c, b, 1, 0x66FFFFFF);
    // Moved inwards by half its width, so the rim ends exactly at r.
    strokeCircle(painter, c, r - 0.75, 1.5, 0x59FFFFFF);
    painter.restore();
}

void paintDiscFace(QPainter& painter, const QRectF& area, const Cover& cover, bool cd) {
    const QRectF square = squareIn(area);
    // An empty area would give the cover brush a scale of zero.
    if (square.isEmpty())
        return;
    const QPointF c = square.center();
    const double r = square.width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (cd) {
        painter.setPen(Qt::NoPen);
        // The brush spans the whole square, so the ring shows the outer part of the cover and the
        // middle of the picture is left out.
        painter.setBrush(coverBrush(cover, square));
        painter.drawPath(ring(c, kCdHoleRatio * r, r));
        paintCdFinish(painter, square);
    } else {
        paintVinyl(painter, square);
        const double label = kLabelRatio * square.width() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.45f));
        // Drawn before the label, which covers all of it but the outer 3 units.
        painter.drawEllipse(c, label + 3, label + 3);
        const QRectF labelBox(c.x() - label, c.y() - label, 2 * label, 2 * label);
        painter.setBrush(coverBrush(cover, labelBox));
        painter.drawEllipse(c, label, label);
        // Comes last because the label covers the centre.
        paintVinylHole(painter, square);
    }
    painter.restore();
}

}  // namespace lumora::ui::disc
