/*
 * Draws the spectrogram picture, its legend bar and the dashed cut-off line as Qt Quick items. The
 * base class owns paint() and hands the actual drawing to each subclass's draw(). Changes never
 * draw directly: setters and the source's signal compare old and new values and call update(), and
 * the scene graph later asks for a paint.
 */
#include "features/quality/spectrum_items.h"

#include "features/quality/spectrum_data.h"
#include "features/quality/spectrum_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumora::quality {

// The count rises before the signal, so a reader of paintCount woken by painted gets the new
// number.
void CountedPaintedItem::paint(QPainter* painter) {
    ++paintCount_;
    draw(*painter);
    emit painted();
}

SpectrogramPicture::SpectrogramPicture(QQuickItem* parent) : CountedPaintedItem(parent) {
    setAntialiasing(true);
}

void SpectrogramPicture::setSource(SpectrumData* source) {
    if (source_ == source)
        return;
    // Without this a replaced source would go on calling sourceUpdated.
    disconnect(connection_);
    source_ = source;
    if (source)
        connection_ = connect(source, &SpectrumData::changed, this, &SpectrogramPicture::sourceUpdated);
    // The key stands for the image's contents and is 0 for a null image, the same value used for
    // no source.
    pictureKey_ = source ? source->picture().cacheKey() : 0;
    emit sourceChanged();
    update();
}

void SpectrogramPicture::sourceUpdated() {
    // The data changes for facts and the loading flag too; only a new picture repaints.
    const qint64 key = source_ ? source_->picture().cacheKey() : 0;
    if (key == pictureKey_)
        return;
    pictureKey_ = key;
    update();
}

void SpectrogramPicture::draw(QPainter& painter) {
    const QRectF area(0, 0, width(), height());
    QPainterPath rounded;
    rounded.addRoundedRect(area, 2, 2);
    painter.setRenderHint(QPainter::Antialiasing);
    // The black goes down before the check, so the item shows a black panel while there is no
    // picture.
    painter.fillPath(rounded, Qt::black);
    if (!source_ || !source_->hasPicture())
        return;
    // drawImage fills the whole rectangle, so the clip is what keeps the corners rounded.
    painter.setClipPath(rounded);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, source_->picture());
}

SpectrogramLegend::SpectrogramLegend(QQuickItem* parent) : CountedPaintedItem(parent) {
    setAntialiasing(true);
}

void SpectrogramLegend::draw(QPainter& painter) {
    // Runs from the bottom edge to the top, because stop 0 is the lowest level.
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setStops(spectrogramLegendGradient());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 2, 2);
}

SpectrumDashedLine::SpectrumDashedLine(QQuickItem* parent) : CountedPaintedItem(parent) {}

void SpectrumDashedLine::setColor(const QColor& color) {
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void SpectrumDashedLine::draw(QPainter& painter) {
    constexpr double kDash = 5;
    constexpr double kPeriod = 9;
    constexpr double kThickness = 1.5;
    const double w = width();
    const double top = (height() - kThickness) / 2;
    // The last dash is cut at the item's edge: a width of 20 gives dashes at 0, 9 and 18, the last
    // one 2 px wide.
    for (double x = 0; x < w; x += kPeriod)
        painter.fillRect(QRectF(x, top, std::min(kDash, w - x), kThickness), color_);
}

}  // namespace lumora::quality
