/*
 * Draws a filled circle on a transparent square and blurs it, all in device pixels, then records
 * the scale so that the result paints at its logical size.
 */
#include "features/meters/meter_glow.h"

#include "ui/artwork/gaussian_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::meters {

QImage renderMeterGlow(double radius, double sigma, const QColor& colour, double deviceScale) {
    const double scale = deviceScale > 0 ? deviceScale : 1.0;
    const double extent = radius + 3 * sigma;  // the blur fades out within 3 sigma
    // With radius 4, sigma 4 and scale 1.5 the extent is 16 and the side 48 pixels. The floor of 1
    // keeps a zero extent from giving a null image.
    const int side = std::max(1, static_cast<int>(std::ceil(2 * extent * scale)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the blur reads the image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const double r = radius * scale;
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    }
    QImage blurred = ui::gaussianBlur(image, sigma * scale);
    blurred.setDevicePixelRatio(scale);
    return blurred;
}

}  // namespace lumora::meters
