/*
 * Draws one spectrum frame from the animator's band and cap levels. The bars and then the caps are
 * turned into rectangles, rasterized into the reused image bars_ and copied to the painter in one
 * go; the axis labels are drawn after that from the text cache. A changed text scale or font goes
 * through changeInputs(), and inputsChanged() empties that cache.
 */
#include "features/meters/spectrum_painter.h"

#include "features/meters/spectrum_raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::meters {

namespace {

constexpr double kBarTopRadius = 2;
constexpr double kCapRadius = 1;

}  // namespace

SpectrumPainter::SpectrumPainter(QQuickItem* parent) : MeterPainter(parent) {}

void SpectrumPainter::setTextScale(qreal scale) {
    if (scale == textScale_)
        return;
    textScale_ = scale;
    emit textScaleChanged();
    changeInputs();
}

void SpectrumPainter::setFontFamily(const QString& family) {
    if (family == fontFamily_)
        return;
    fontFamily_ = family;
    emit fontFamilyChanged();
    changeInputs();
}

void SpectrumPainter::inputsChanged() {
    // Only the laid-out texts are dropped; bars_ holds nothing worth keeping, since paint()
    // refills it for each frame.
    texts_.clear();
}

void SpectrumPainter::paint(QPainter* painter) {
    const double ts = textScale_;
    const double top = capHeadroom;
    const double area = spectrumBarArea(height() - top, ts);
    // Written this way round so that a NaN area is turned away too.
    if (!(area > 0))
        return;
    const MeterColors& c = colors();
    const MeterAnimator* a = animator();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    const int bands = a ? a->bandCount() : 0;
    const double barWidth = spectrumBarWidth(width(), bands);
    // Too narrow for its bands (below 94 px at 48): the bars would overlap; axis only.
    if (bands > 0 && barWidth > 0) {
        // Device pixels per logical unit; the floor of 0.01 keeps the image size and its pixel
        // ratio above zero. At a scale of 2, an item 300 wide gets an image 600 pixels wide.
        const double deviceScale = std::max(painter->deviceTransform().m11(), 0.01);
        const QSize pixels(static_cast<int>(std::ceil(width() * deviceScale)),
                           static_cast<int>(std::ceil((top + area) * deviceScale)));
        if (bars_.size() != pixels || bars_.devicePixelRatio() != deviceScale) {
            bars_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            bars_.setDevicePixelRatio(deviceScale);
        }
        // rasterizeBars() touches only the pixels its bars cover, so a taller bar from the last
        // frame would otherwise remain.
        bars_.fill(Qt::transparent);
        barRects_.clear();
        const std::vector<double>& levels = a->bandDb();
        for (int i = 0; i < bands; ++i) {
            // The rectangles are measured from the top of the bar area; the shift by top leaves
            // room for caps that rise above it.
            if (const auto bar = spectrumBarRect(i, barWidth, area, levels[std::size_t(i)]))
                barRects_.push_back(bar->translated(0, top));
        }
        // Bars fade from 45% opacity at the foot to full at the top: halfway up it is 0.45 + 0.55
        // × 0.5 = 0.725.
        rasterizeBars(bars_, barRects_, {kBarTopRadius, 0, 0.45, c.primary});
        barRects_.clear();
        const std::vector<double>& caps = a->capDb();
        for (int i = 0; i < bands; ++i) {
            if (const auto cap = spectrumCapRect(i, barWidth, area, caps[std::size_t(i)]))
                barRects_.push_back(cap->translated(0, top));
        }
        // A foot opacity of 1 means no fade, so a cap has an even 75% all over.
        rasterizeBars(bars_, barRects_,
                      {kCapRadius, kCapRadius, 1, withOpacity(c.textPrimary, 0.75)});
        // The item's picture is cleared before each paint, so the bars are copied.
        copyDevicePicture(*painter, bars_);
    }

    MeterTextStyle axis;
    axis.size = 10;
    axis.colour = c.textSecondary;
    axis.family = fontFamily_;
    axis.tabular = true;
    const double y = top + spectrumAxisCentreY(area, ts);
    for (const MeterLabel& label : kSpectrumAxisLabels) {
        MeterTextCache::paintCentred(*painter,
                                     texts_.get(QString::fromLatin1(label.text), axis, ts),
                                     label.fraction * width(), y, 0.5);
    }
}

}  // namespace lumora::meters
