/*
 * Draws the response graph and the band tracks, and wraps both drawings in QML items. The free
 * functions do the painting from a size, values and a colour set, with positions taken from
 * eq_geometry. The items hold only the properties: a setter that sees a new value stores it,
 * signals and calls update(), and the next paint derives the theme's colours from what is stored.
 */
#include "features/eq/eq_painters.h"

#include "features/eq/eq_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace lumora::eq {

namespace {

QColor eqAlpha(QColor color, double alpha) {
    // Scales the colour's own alpha instead of replacing it: a half-transparent colour at 0.22
    // ends at 0.11.
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

}  // namespace

void paintEqGraph(QPainter& painter, QSizeF size, const QList<double>& curve,
                  const GraphColors& colors) {
    const double w = size.width();
    const double h = size.height();
    const double top = graphY(12, h);
    const double bottom = graphY(-12, h);
    painter.save();
    // Without antialiasing the one-pixel grid lines stay crisp instead of smearing over two rows
    // or columns.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (double db : {12.0, 6.0, -6.0, -12.0})
        painter.fillRect(QRectF(0, graphY(db, h) - 0.5, w, 1), colors.grid);
    for (double hz : {100.0, 1000.0, 10000.0})
        painter.fillRect(QRectF(graphX(hz, w) - 0.5, top, 1, bottom - top), colors.grid);
    const double zero = graphY(0, h);
    painter.fillRect(QRectF(0, zero - 0.5, w, 1), colors.zero);
    // Fewer than two samples make no line, and a single one would divide by zero in the step
    // below.
    if (curve.size() >= 2) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        // Equal steps are right because the samples are evenly spaced in log frequency, like
        // graphX: 121 samples over a width of 240 stand 2 apart.
        const double step = w / static_cast<double>(curve.size() - 1);
        for (qsizetype i = 0; i < curve.size(); ++i) {
            const QPointF point(static_cast<double>(i) * step, graphY(curve[i], h));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        // The fill works on a copy closed along the 0 dB line, so the stroked path stays open and
        // gets no edges at its sides. Boosts fill downwards to that line and cuts fill upwards.
        QPainterPath fill = path;
        fill.lineTo(w, zero);
        fill.lineTo(0, zero);
        fill.closeSubpath();
        painter.fillPath(fill, eqAlpha(colors.curve, 0.18));
        QPen pen(colors.curve, 2.2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

// Only the horizontal centre follows the size. Vertical positions are the fixed ones of the touch
// area, so the item should be kBandAreaHeight tall for the knob to match gainAt.
void paintEqBand(QPainter& painter, QSizeF size, double gain, const BandColors& colors) {
    const double cx = size.width() / 2;
    const double k = knobY(gain);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.track);
    painter.drawRoundedRect(QRectF(cx - 2, kTrackTop, 4, kTrackLength), 2, 2);
    // At 0 dB knobY gives exactly 63, so there is nothing to fill. At +6 dB the knob is at 35 and
    // the fill runs from 35 to 63; at -6 dB it runs from 63 to 91.
    if (k != kZeroY) {
        painter.setBrush(colors.active);
        painter.drawRoundedRect(QRectF(cx - 2, std::min(k, kZeroY), 4, std::abs(k - kZeroY)), 2, 2);
    }
    painter.fillRect(QRectF(cx - 7, kZeroY - 0.5, 14, 1), colors.zero);
    // The shadow's blur (sigma 1.5) as a radial fall-off around the knob's edge.
    constexpr double kRadius = 7;
    // Three sigmas, 3 × 1.5. The gradient's radius is thus 11.5: full darkness up to 2.5, half at
    // the knob's edge at 7, and nothing at 11.5.
    constexpr double kSpread = 4.5;
    const QPointF shadowCentre(cx, k + 1);
    QRadialGradient shadow(shadowCentre, kRadius + kSpread);
    const QColor dark(0, 0, 0, 0x59);
    shadow.setColorAt(0, dark);
    shadow.setColorAt((kRadius - kSpread) / (kRadius + kSpread), dark);
    shadow.setColorAt(kRadius / (kRadius + kSpread), eqAlpha(dark, 0.5));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, kRadius + kSpread, kRadius + kSpread);
    // The knob comes last to cover the dark middle of the shadow, leaving just its rim visible,
    // shifted down by 1.
    painter.setBrush(colors.active);
    painter.drawEllipse(QPointF(cx, k), kRadius, kRadius);
    painter.restore();
}

GraphColors eqGraphColors(const QColor& primary, const QColor& secondaryText) {
    // Filled by position, so the order must match GraphColors: curve, grid, zero.
    return {primary, eqAlpha(secondaryText, 0.22), eqAlpha(secondaryText, 0.55)};
}

BandColors eqBandColors(const QColor& primary, const QColor& primaryText,
                        const QColor& secondaryText) {
    // The order here is track, zero, active, unlike GraphColors, where the primary colour comes
    // first.
    return {eqAlpha(primaryText, 0.22), eqAlpha(secondaryText, 0.55), primary};
}

EqGraphPainter::EqGraphPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void EqGraphPainter::setCurve(const QList<double>& curve) {
    // Lists that share their data are the same curve: nothing to redraw.
    if (curve.constData() == curve_.constData() && curve.size() == curve_.size())
        return;
    // The stored list shares the caller's data and keeps it alive, so a matching address in the
    // check above cannot come from a reused buffer. Equal values in a separate list do cause a
    // redraw.
    curve_ = curve;
    emit curveChanged();
    update();
}

void EqGraphPainter::setPrimaryColor(const QColor& color) {
    if (primary_ == color)
        return;
    primary_ = color;
    emit colorsChanged();
    update();
}

void EqGraphPainter::setSecondaryColor(const QColor& color) {
    if (secondary_ == color)
        return;
    secondary_ = color;
    emit colorsChanged();
    update();
}

void EqGraphPainter::paint(QPainter* painter) {
    paintEqGraph(*painter, size(), curve_, eqGraphColors(primary_, secondary_));
}

EqBandPainter::EqBandPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void EqBandPainter::setGain(double gain) {
    if (gain == gain_)
        return;
    gain_ = gain;
    emit gainChanged();
    update();
}

// slot must be one of this item's own colour members; the shared path gives all three the same
// check, signal and redraw.
void EqBandPainter::setColor(QColor& slot, const QColor& color) {
    if (slot == color)
        return;
    slot = color;
    emit colorsChanged();
    update();
}

void EqBandPainter::setPrimaryColor(const QColor& color) {
    setColor(primary_, color);
}
void EqBandPainter::setTextColor(const QColor& color) {
    setColor(text_, color);
}
void EqBandPainter::setSecondaryColor(const QColor& color) {
    setColor(secondary_, color);
}

void EqBandPainter::paint(QPainter* painter) {
    paintEqBand(*painter, size(), gain_, eqBandColors(primary_, text_, secondary_));
}

}  // namespace lumora::eq
