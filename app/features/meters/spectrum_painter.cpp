#include "features/meters/spectrum_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumora::meters {

namespace {

constexpr double kBarTopRadius = 2;
constexpr double kCapRadius = 1;

// A bar with its top corners rounded and its foot square.
QPainterPath barPath(const QRectF& bar) {
    const double r = std::min({kBarTopRadius, bar.width() / 2, bar.height()});
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

QBrush spectrumBarBrush(const QColor& primary) {
    // In each bar's own box, from its foot (y 1) to its top (y 0).
    QLinearGradient gradient(0, 1, 0, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, withOpacity(primary, 0.45));
    gradient.setColorAt(1, primary);
    return QBrush(gradient);
}

}  // namespace

SpectrumPainter::SpectrumPainter(QQuickItem* parent) : MeterPainter(parent) {
    barBrush_ = spectrumBarBrush(colors().primary);
}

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
    texts_.clear();
    barBrush_ = spectrumBarBrush(colors().primary);
}

void SpectrumPainter::paint(QPainter* painter) {
    const double ts = textScale_;
    const double area = spectrumBarArea(height(), ts);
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
        painter->setPen(Qt::NoPen);
        const std::vector<double>& levels = a->bandDb();
        for (int i = 0; i < bands; ++i) {
            if (const auto bar = spectrumBarRect(i, barWidth, area, levels[std::size_t(i)]))
                painter->fillPath(barPath(*bar), barBrush_);
        }
        painter->setBrush(withOpacity(c.textPrimary, 0.75));
        const std::vector<double>& caps = a->capDb();
        for (int i = 0; i < bands; ++i) {
            if (const auto cap = spectrumCapRect(i, barWidth, area, caps[std::size_t(i)]))
                painter->drawRoundedRect(*cap, kCapRadius, kCapRadius);
        }
    }

    MeterTextStyle axis;
    axis.size = 10;
    axis.colour = c.textSecondary;
    axis.family = fontFamily_;
    axis.tabular = true;
    const double y = spectrumAxisCentreY(area, ts);
    for (const MeterLabel& label : kSpectrumAxisLabels) {
        MeterTextCache::paintCentred(*painter, texts_.get(QString::fromLatin1(label.text), axis, ts),
                                     label.fraction * width(), y, 0.5);
    }
}

}  // namespace lumora::meters
