/*
 * Draws the two marks with QPainter and wraps each in a Quick item. Both paint functions move and
 * scale the painter so that the drawing code works in fixed units, 100 or 24 to a side, and
 * restore it at the end. Shapes are laid over each other, so the order of the calls decides what
 * shows. The items hold only colours and a selected flag; a setter that changes one emits its
 * signal and calls update(), which leads to a new paint().
 */
#include "ui/brand/brand_marks.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace lumora::ui {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

QRectF circleBox(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Without a pen, as an outline would widen the circle beyond its radius.
void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
}

QPen strokePen(const QColor& color, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen pen(color, width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The brush is cleared, or the fill left by an earlier fillCircle() would cover what lies inside.
void strokeCircle(QPainter& painter, QPointF centre, double radius, const QPen& pen) {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

// Angles on screen run clockwise from 3 o'clock; QPainterPath's run the other way.
void addScreenArc(QPainterPath& path, QPointF centre, double radius, double start, double sweep) {
    const QRectF box = circleBox(centre, radius);
    // Both angles are negated to change the direction. arcMoveTo comes first, as arcTo alone would
    // draw a line from the path's current position to the arc.
    path.arcMoveTo(box, -start * kDegreesPerRadian);
    path.arcTo(box, -start * kDegreesPerRadian, -sweep * kDegreesPerRadian);
}

// The shorter arc of the given radius from `from` to `to`, turning clockwise on screen.
void addClockwiseArc(QPainterPath& path, QPointF from, QPointF to, double radius) {
    const QPointF middle = (from + to) / 2;
    const QPointF chord = to - from;
    const double half = std::hypot(chord.x(), chord.y()) / 2;
    // Equal ends have no direction, and the division by half below would fail.
    if (half <= 0)
        return;
    // The distance from the chord's middle to the centre, by Pythagoras. A radius too short for
    // the chord gives 0 instead of the root of a negative number.
    const double rise = std::sqrt(std::max(radius * radius - half * half, 0.0));
    // Turning clockwise (y down) along the shorter arc, the centre lies to the right of
    // the chord's direction.
    const QPointF right(-chord.y() / (2 * half), chord.x() / (2 * half));
    const QPointF centre = middle + right * rise;
    const double start = std::atan2(from.y() - centre.y(), from.x() - centre.x());
    double end = std::atan2(to.y() - centre.y(), to.x() - centre.x());
    // atan2 jumps from pi to -pi at 9 o'clock; an arc across it needs a full turn added to keep
    // its sweep positive.
    if (end < start)
        end += 2 * std::numbers::pi;
    addScreenArc(path, centre, radius, start, end - start);
}

}  // namespace

AppLogoColors appLogoColors(bool dark, const QColor& primary, const QColor& backgroundOpaque) {
    AppLogoColors colors;
    colors.disc = dark ? QColor(6, 6, 6) : QColor(18, 17, 16);
    colors.label = primary;
    colors.inner = backgroundOpaque;
    // In the light theme the outline stays an invalid colour, which paintAppLogo() takes as none.
    if (dark) {
        colors.outline = primary;
        colors.outline.setAlphaF(0.6f);
    }
    return colors;
}

void paintAppLogo(QPainter& painter, const QRectF& area, const AppLogoColors& colors) {
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    // Each axis has its own scale, so an area that is not square gives an ellipse.
    painter.scale(area.width() / 100.0, area.height() / 100.0);
    const QPointF centre(50, 50);

    fillCircle(painter, centre, 46, colors.disc);
    // 1.6 wide around 45.2 covers 44.4 to 46, so the outline ends exactly at the disc's edge.
    if (colors.outline.isValid())
        strokeCircle(painter, centre, 45.2, strokePen(colors.outline, 1.6));
    const QPen groove = strokePen(QColor::fromRgba(0x1AFFFFFF), 1.3);
    for (double radius : {41.0, 36.0, 31.0, 26.5})
        strokeCircle(painter, centre, radius, groove);

    // Angles in radians: from about -151 degrees, clockwise by about 45, which puts the glint at
    // the upper left.
    QPainterPath glint;
    addScreenArc(glint, centre, 35, -2.64, 0.78);
    painter.setPen(strokePen(QColor::fromRgba(0x47FFFFFF), 3.2, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glint);

    // The crescent is what remains of the inner circle once a second circle in the label's colour,
    // shifted up and to the right, covers part of it. Both lie within the label's radius of 19,
    // and the centre hole comes last, on top.
    fillCircle(painter, centre, 19, colors.label);
    fillCircle(painter, {47.5, 50.5}, 11.5, colors.inner);
    fillCircle(painter, {52.8, 46.2}, 10, colors.label);
    fillCircle(painter, centre, 2, colors.disc);
    painter.restore();
}

void paintLumIcon(QPainter& painter, const QRectF& area, const QColor& color, double strokeWidth) {
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    // One scale for both axes keeps the circles round. It applies to the stroke too: at a width of
    // 48, a stroke of 2.0 is drawn 4 wide.
    const double scale = area.width() / LumIcon::kSize;
    painter.scale(scale, scale);
    const QPen pen = strokePen(color, strokeWidth, Qt::RoundCap);
    strokeCircle(painter, {12, 12}, 9, pen);
    strokeCircle(painter, {12, 12}, 3.4, pen);
    QPainterPath glint;
    // With radius 6.3 the arc's centre comes out near (11.96, 11.96), so the glint runs almost
    // parallel to the two circles.
    addClockwiseArc(glint, {6.2, 9.4}, {9.4, 6.2}, 6.3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glint);
    painter.restore();
}

AppLogoPainter::AppLogoPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void AppLogoPainter::paint(QPainter* painter) {
    paintAppLogo(*painter, QRectF(0, 0, width(), height()), colors_);
}

// Shared by the four colour setters, with the member pointer choosing the field. An unchanged
// colour neither signals nor repaints; a new one is stored before the signal, so handlers read the
// new value.
void AppLogoPainter::setColor(QColor AppLogoColors::*member, const QColor& color) {
    if (colors_.*member == color)
        return;
    colors_.*member = color;
    emit colorsChanged();
    update();
}

LumIcon::LumIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(kSize, kSize);
}

void LumIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void LumIcon::setSelected(bool selected) {
    if (selected == selected_)
        return;
    // strokeWidth() is derived from this flag at paint time, so the repaint is what shows the
    // change.
    selected_ = selected;
    emit selectedChanged();
    update();
}

void LumIcon::paint(QPainter* painter) {
    paintLumIcon(*painter, QRectF(0, 0, width(), height()), color_, strokeWidth());
}

}  // namespace lumora::ui
