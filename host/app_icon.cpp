/*
 * Paints the application icon from vector shapes and bundles it at several pixel sizes.
 * paintAppIcon lays circles over one another, so the order of the calls decides what stays
 * visible; appIcon runs it afresh for each size instead of scaling one bitmap. appIcon makes
 * pixmaps, so a QGuiApplication must exist first, while paintAppIcon works on a QImage.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPen>

#include <numbers>

namespace lumora::host {

namespace {

// The default palette's dark theme: near-black disc, sea-chart label.
const QColor kDisc(6, 6, 6);
const QColor kLabel(0x4F, 0xC9, 0xD3);
const QColor kInner(0x0A, 0x15, 0x20);

void circle(QPainter& painter, QPointF centre, qreal radius) {
    painter.drawEllipse(centre, radius, radius);
}

}  // namespace

QImage paintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 100 x 100 box.
    painter.scale(size / 100.0, size / 100.0);
    const QPointF centre(50, 50);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kDisc);
    circle(painter, centre, 46);

    painter.setBrush(Qt::NoBrush);
    QColor outline = kLabel;
    outline.setAlphaF(0.6f);
    painter.setPen(QPen(outline, 1.6));
    // The 1.6 wide stroke spans radii 44.4 to 46, so its outer edge meets the disc's.
    circle(painter, centre, 45.2);

    painter.setPen(QPen(QColor(255, 255, 255, 0x1A), 1.3));
    for (const qreal radius : {41.0, 36.0, 31.0, 26.5})
        circle(painter, centre, radius);

    // The glint: an arc of radius 35 starting at -2.64 rad, 0.78 rad long (Qt counts
    // angles counter-clockwise in 1/16 degrees, so the signs flip).
    QPen glint(QColor(255, 255, 255, 0x47), 3.2);
    glint.setCapStyle(Qt::RoundCap);
    painter.setPen(glint);
    const auto sixteenths = [](qreal radians) {
        return qRound(-radians * 180.0 / std::numbers::pi * 16.0);
    };
    // The start, 2.64 rad after the flip, is about 151.3 degrees or 2420 sixteenths; the span
    // becomes -715, which sweeps clockwise.
    painter.drawArc(QRectF(15, 15, 70, 70), sixteenths(-2.64), sixteenths(0.78));

    painter.setPen(Qt::NoPen);
    painter.setBrush(kLabel);
    circle(painter, centre, 19);
    painter.setBrush(kInner);
    circle(painter, QPointF(47.5, 50.5), 11.5);
    painter.setBrush(kLabel);
    // Covers the upper right of the dark circle in the label's own colour, leaving a crescent at
    // its lower left.
    circle(painter, QPointF(52.8, 46.2), 10);
    painter.setBrush(kDisc);
    circle(painter, centre, 2);
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(paintAppIcon(size)));
    return icon;
}

}  // namespace lumora::host
