#pragma once

#include "features/meters/meter_animator.h"
#include "features/meters/meter_geometry.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

namespace lumora::meters {

// Copies picture, made at the resolution of the painter's device (one picture pixel a
// device pixel, whatever ratio the picture records), onto the item from its origin,
// replacing what lies under it. The copy is pixel for pixel: a picture drawn through the
// painter's scaling would take Qt's scaling path, tens of times slower. Within the item's
// repainted part only, when the painter clips to one.
void copyDevicePicture(QPainter& painter, const QImage& picture);

// What the three meter painters share: the animator they draw, whose every step
// repaints them, and the theme colours. A change of any input clears what the painter
// keeps laid out (inputsChanged) and repaints. Each painted item is its own texture, so
// nothing above it needs a layer.
class MeterPainter : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(lumora::meters::MeterAnimator* animator READ animator WRITE setAnimator NOTIFY
                   animatorChanged FINAL)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor error READ error WRITE setError NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textPrimary READ textPrimary WRITE setTextPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(
        QColor textSecondary READ textSecondary WRITE setTextSecondary NOTIFY colorsChanged FINAL)

public:
    explicit MeterPainter(QQuickItem* parent = nullptr);

    MeterAnimator* animator() const noexcept { return animator_; }
    void setAnimator(MeterAnimator* animator);

    const MeterColors& colors() const noexcept { return colors_; }
    void setColors(const MeterColors& colors);
    QColor primary() const { return colors_.primary; }
    void setPrimary(const QColor& colour);
    QColor error() const { return colors_.error; }
    void setError(const QColor& colour);
    QColor textPrimary() const { return colors_.textPrimary; }
    void setTextPrimary(const QColor& colour);
    QColor textSecondary() const { return colors_.textSecondary; }
    void setTextSecondary(const QColor& colour);

signals:
    void animatorChanged();
    void colorsChanged();

protected:
    // Qt paints a dirty item even while it or a parent is hidden, so a hidden painter
    // takes no steps and repaints once it shows again.
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    // An input changed: drop what was laid out for the old inputs. Then repaints.
    virtual void inputsChanged() {}
    // The animator took a step: repaints what it moved (all of it unless overridden).
    virtual void stepped() { update(); }
    void changeInputs();

private:
    QPointer<MeterAnimator> animator_;
    QMetaObject::Connection repaint_;
    bool missedSteps_ = false;
    MeterColors colors_{QColor(0x8A, 0xB4, 0xF8), QColor(0xF2, 0x8B, 0x82), QColor(Qt::white),
                        QColor(0xB0, 0xB0, 0xB0)};
};

}  // namespace lumora::meters
