#include "features/meters/meter_painter.h"

namespace lumora::meters {

MeterPainter::MeterPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void MeterPainter::setAnimator(MeterAnimator* animator) {
    if (animator == animator_)
        return;
    disconnect(repaint_);
    animator_ = animator;
    if (animator)
        repaint_ = connect(animator, &MeterAnimator::changed, this, [this] { stepped(); });
    emit animatorChanged();
    changeInputs();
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
