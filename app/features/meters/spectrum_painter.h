#pragma once

#include "features/meters/meter_painter.h"
#include "features/meters/meter_text_cache.h"

#include <QImage>
#include <QRectF>

#include <vector>

namespace lumora::meters {

// The spectrum: one bar per band with a falling cap above it, over a frequency axis. A cap
// rides up to 3 px above its bar's area, so the item keeps that much room above the bars:
// it stands headroom taller than the meter it draws.
class SpectrumPainter : public lumora::meters::MeterPainter {
    Q_OBJECT
    Q_PROPERTY(qreal headroom READ headroom CONSTANT FINAL)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
    // Empty: the application's font.
    Q_PROPERTY(
        QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged FINAL)

public:
    explicit SpectrumPainter(QQuickItem* parent = nullptr);

    // The height of the frequency axis under the bars.
    static double axisHeight(double textScale) noexcept { return spectrumAxisHeight(textScale); }
    static constexpr double capHeadroom = 3;
    static qreal headroom() noexcept { return capHeadroom; }

    qreal textScale() const noexcept { return textScale_; }
    void setTextScale(qreal scale);
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);

    const MeterTextCache& textCache() const noexcept { return texts_; }

    void paint(QPainter* painter) override;

signals:
    void textScaleChanged();
    void fontFamilyChanged();

protected:
    void inputsChanged() override;

private:
    double textScale_ = 1.0;
    QString fontFamily_;
    MeterTextCache texts_;
    // The bars of the frame being drawn, and the picture they are drawn into, kept between
    // frames so that a frame allocates nothing.
    std::vector<QRectF> barRects_;
    QImage bars_;
};

}  // namespace lumora::meters
