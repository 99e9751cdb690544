/*
 * Draws the average spectrum from a data object or from levels set directly. Every change, whether
 * of levels, cut-off, colour or width, is made on a copy of the current look and passed to
 * setLook(), the one place that compares and asks for a repaint. paint() then has the shapes
 * computed for the item's present size.
 */
#include "features/quality/ltas_chart.h"

#include "features/quality/spectrum_data.h"

#include <QPainter>
#include <QPen>

namespace lumora::quality {

LtasChart::LtasChart(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void LtasChart::setSource(SpectrumData* source) {
    if (source_ == source)
        return;
    // The former source must not go on feeding this chart. On the first call the connection is
    // still empty, and disconnecting it does nothing.
    disconnect(connection_);
    source_ = source;
    if (source)
        connection_ = connect(source, &SpectrumData::changed, this, &LtasChart::sourceUpdated);
    emit sourceChanged();
    sourceUpdated();
}

void LtasChart::sourceUpdated() {
    if (!source_) {
        setLevels({}, std::nullopt);
        return;
    }
    const QualityFacts& facts = source_->facts();
    setLevels(facts.ltas.value_or(QList<double>()), facts.cutoffFraction());
}

void LtasChart::setLevels(QList<double> levels, std::optional<double> cutoffFraction) {
    // Held, so that the list compared by identity stays the one drawn.
    levels_ = std::move(levels);
    LtasLook next = look_;
    // An empty list becomes null, so two empty lists compare equal. Passing the same list again
    // repaints nothing: QList copies share their data, and constData() does not detach it.
    next.levels = levels_.isEmpty() ? nullptr : levels_.constData();
    next.levelCount = levels_.size();
    next.cutoffFraction = cutoffFraction;
    setLook(next);
}

void LtasChart::setLineColor(const QColor& color) {
    LtasLook next = look_;
    next.lineColor = color;
    setLook(next);
}

void LtasChart::setMarkColor(const QColor& color) {
    LtasLook next = look_;
    next.markColor = color;
    setLook(next);
}

void LtasChart::setLineWidth(double width) {
    LtasLook next = look_;
    next.lineWidth = width;
    setLook(next);
}

void LtasChart::setLook(const LtasLook& look) {
    if (look == look_)
        return;
    // Compared before look_ is overwritten. New levels or another cut-off repaint without
    // lookChanged, which stands for the three style properties only.
    const bool styleChanged = look.lineColor != look_.lineColor ||
                              look.markColor != look_.markColor ||
                              look.lineWidth != look_.lineWidth;
    look_ = look;
    if (styleChanged)
        emit lookChanged();
    update();
}

void LtasChart::paint(QPainter* painter) {
    ++paintCount_;
    const LtasShapes shapes = ltasShapes(levels_, look_.cutoffFraction, QSizeF(width(), height()));
    // The line is empty for fewer than two levels or a box without area. Nothing is drawn then,
    // yet the paint is still counted and announced.
    if (!shapes.line.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        QColor fill = look_.lineColor;
        fill.setAlphaF(0.22f);
        // The translucent area goes first, so that the line lies on top of it at full strength.
        painter->fillPath(shapes.fill, fill);
        QPen line(look_.lineColor, look_.lineWidth);
        line.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(shapes.line, line);
        painter->setPen(QPen(look_.markColor, 1));
        painter->drawLines(shapes.cutoffDashes);
    }
    emit painted();
}

}  // namespace lumora::quality
