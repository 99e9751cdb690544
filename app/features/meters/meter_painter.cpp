/*
 * Turns animator steps and input changes into repaints of a painted item. A setter that meets a
 * new value stores it, signals, and goes through changeInputs, which lets the subclass drop its
 * laid-out state before the repaint. A step goes to stepped instead and leaves that state alone.
 * Steps that arrive while the item is hidden collapse into one flag, which itemChange turns into a
 * single update.
 */
#include "features/meters/meter_painter.h"

#include <QPainter>

#include <cmath>

namespace lumora::meters {

void copyDevicePicture(QPainter& painter, const QImage& picture) {
    // The origin is rounded to a whole device pixel, so 10.4 lands on 10; a fractional target
    // would have the picture resampled.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const QPointF pixel(std::round(origin.x()), std::round(origin.y()));
    const double ratio = painter.device()->devicePixelRatio();
    painter.save();
    // Undoes the device's own ratio too, so that one unit is one device pixel.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(pixel, QSizeF(picture.size())), picture, QRectF(picture.rect()));
    painter.restore();
}

MeterPainter::MeterPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void MeterPainter::setAnimator(MeterAnimator* animator) {
    if (animator == animator_)
        return;
    // Cuts the old animator's connection first, or its steps would go on repainting this item.
    disconnect(repaint_);
    animator_ = animator;
    if (animator)
        repaint_ = connect(animator, &MeterAnimator::changed, this, [this] {
            if (isVisible())
                stepped();
            else
                missedSteps_ = true;
        });
    emit animatorChanged();
    changeInputs();
}

void MeterPainter::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && missedSteps_) {
        missedSteps_ = false;
        update();
    }
}

void MeterPainter::changeInputs() {
    inputsChanged();
    update();
}

void MeterPainter::setColors(const MeterColors& colors) {
    if (colors == colors_)
        return;
    colors_ = colors;
    emit colorsChanged();
    changeInputs();
}

// The four colour setters change a copy and pass it to setColors, so setting an equal colour
// neither signals nor repaints.
void MeterPainter::setPrimary(const QColor& colour) {
    MeterColors next = colors_;
    next.primary = colour;
    setColors(next);
}

void MeterPainter::setError(const QColor& colour) {
    MeterColors next = colors_;
    next.error = colour;
    setColors(next);
}

void MeterPainter::setTextPrimary(const QColor& colour) {
    MeterColors next = colors_;
    next.textPrimary = colour;
    setColors(next);
}

void MeterPainter::setTextSecondary(const QColor& colour) {
    MeterColors next = colors_;
    next.textSecondary = colour;
    setColors(next);
}

}  // namespace lumora::meters
