/*
 * Lays out and paints a bar chart in which one bar can be selected. layoutStatsBars turns values,
 * width and size variant into rectangles and tones; paint, columnRect and tipBottom each ask
 * bars() for a fresh layout, so drawing and geometry follow the same rules. Setters ignore equal
 * values, and those that affect the picture request a repaint. Selection is separate from the
 * highlight and changes no bar's tone.
 */
#include "features/stats/stats_bars.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumora::stats {

namespace {

// Rounds the two top corners only: the bars stand on the base line.
QPainterPath topRoundedBar(const QRectF& r, double radius) {
    // Keeps the corners from overlapping on narrow or low bars: a width of 5 limits a radius of 4
    // to 2.5.
    const double rr = std::min({radius, r.width() / 2, r.height()});
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + rr);
    path.quadTo(r.topLeft(), QPointF(r.left() + rr, r.top()));
    path.lineTo(r.right() - rr, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rr));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

}  // namespace

StatsBarsMetrics statsBarsMetrics(bool compact) noexcept {
    // The values are positional, so they must follow the field order of StatsBarsMetrics.
    return compact ? StatsBarsMetrics{56, 0, 2} : StatsBarsMetrics{120, 24, 4};
}

double statsBarGap(qsizetype count, bool compact) noexcept {
    // The condition is compact || count > 12 as a whole: 12 full-size bars stand 6 apart, 13 stand
    // 2 apart.
    return compact || count > 12 ? 2 : 6;
}

QList<StatsBar> layoutStatsBars(const QList<double>& values, int highlighted, double width,
                                bool compact) {
    QList<StatsBar> bars;
    const qsizetype n = values.size();
    if (n == 0)
        return bars;
    const StatsBarsMetrics m = statsBarsMetrics(compact);
    const double gap = statsBarGap(n, compact);
    const double slot = width / static_cast<double>(n);
    // Floored at zero, so a list without positive values skips the division below and gets minimum
    // heights.
    const double max = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double bottom = m.tipRoom + m.barAreaHeight;
    bars.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double v = values[i];
        const double height =
            max > 0 ? std::max(kStatsBarMinHeight, v / max * m.barAreaHeight) : kStatsBarMinHeight;
        const double left = slot * static_cast<double>(i);
        // A value of zero or less takes the divider tone even when its index is highlighted.
        const BarTone tone = v <= 0 ? BarTone::divider
                             : i == highlighted ? BarTone::highlighted
                                                : BarTone::faded;
        // The column keeps the whole slot, the bar leaves half a gap on each side: 6 values over
        // 300 with a gap of 6 give slots of 50, and the second bar runs from 53 to 97.
        bars.append({QRectF(left + gap / 2, bottom - height, std::max(0.0, slot - gap), height),
                     QRectF(left, 0, slot, bottom), tone});
    }
    return bars;
}

double statsTipLeft(int index, qsizetype count, double chartWidth, double tipWidth) noexcept {
    if (count <= 0)
        return 0;
    // Lines up the same fraction of tip and chart, so a tip no wider than the chart stays inside
    // it: for bar 0 of 4, f is 0.125, and a tip of 80 over 400 starts at 50 - 10 = 40.
    const double f = (index + 0.5) / static_cast<double>(count);
    return f * chartWidth - f * tipWidth;
}

QColor statsBarColor(BarTone tone, const QColor& primary, const QColor& divider) {
    switch (tone) {
        case BarTone::divider:
            return divider;
        case BarTone::highlighted:
            return primary;
        case BarTone::faded:
            break;
    }
    QColor faded = primary;
    // Scales the existing alpha, so a primary at 0.5 goes to 0.225.
    faded.setAlphaF(primary.alphaF() * 0.45f);
    return faded;
}

StatsBars::StatsBars(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(chartHeight());
    for (auto changed : {&StatsBars::valuesChanged, &StatsBars::highlightedChanged,
                         &StatsBars::compactChanged, &StatsBars::selectedChanged})
        connect(this, changed, this, &StatsBars::layoutChanged);
}

void StatsBars::setValues(const QList<double>& values) {
    if (values == values_)
        return;
    // Compared before values_ is replaced. A new count clears the selection, since the old index
    // could mean another bar or none; with an equal count it stays.
    const bool recount = values.size() != values_.size();
    values_ = values;
    emit valuesChanged();
    if (recount)
        setSelected(-1);
    update();
}

void StatsBars::setHighlighted(int index) {
    if (index == highlighted_)
        return;
    highlighted_ = index;
    emit highlightedChanged();
    update();
}

void StatsBars::setCompact(bool compact) {
    if (compact == compact_)
        return;
    compact_ = compact;
    // Set before compactChanged so that its handlers see the new height.
    setImplicitHeight(chartHeight());
    emit compactChanged();
    update();
}

void StatsBars::setSelected(int index) {
    // An index outside the present values means no selection, so the values must be set first.
    const int next = index >= 0 && index < values_.size() ? index : -1;
    if (next == selected_)
        return;
    // No repaint is needed, since paint does not read selected_.
    selected_ = next;
    emit selectedChanged();
}

void StatsBars::setPrimaryColor(const QColor& color) {
    if (color == primary_)
        return;
    primary_ = color;
    emit colorsChanged();
    update();
}

void StatsBars::setDividerColor(const QColor& color) {
    if (color == divider_)
        return;
    divider_ = color;
    emit colorsChanged();
    update();
}

double StatsBars::chartHeight() const noexcept {
    const StatsBarsMetrics m = statsBarsMetrics(compact_);
    // The extra pixel holds the base line that paint draws under the bars.
    return m.tipRoom + m.barAreaHeight + 1;
}

void StatsBars::tapBar(int index) {
    // Tapping the selected bar again clears the selection.
    setSelected(index == selected_ ? -1 : index);
}

QList<StatsBar> StatsBars::bars() const {
    return layoutStatsBars(values_, highlighted_, width(), compact_);
}

QRectF StatsBars::columnRect(int index) const {
    const QList<StatsBar> all = bars();
    return index >= 0 && index < all.size() ? all[index].column : QRectF();
}

double StatsBars::tipLeft(int index, double chartWidth, double tipWidth) const {
    return statsTipLeft(index, values_.size(), chartWidth, tipWidth);
}

double StatsBars::tipBottom(int index) const {
    const QList<StatsBar> all = bars();
    return index >= 0 && index < all.size() ? all[index].rect.top() - kStatsTipLift : 0;
}

void StatsBars::paint(QPainter* painter) {
    const StatsBarsMetrics m = statsBarsMetrics(compact_);
    // Without a pen the shapes are only filled, so no outline widens them.
    painter->setPen(Qt::NoPen);
    for (const StatsBar& bar : bars()) {
        painter->setBrush(statsBarColor(bar.tone, primary_, divider_));
        painter->drawPath(topRoundedBar(bar.rect, m.radius));
    }
    painter->setBrush(divider_);
    painter->drawRect(QRectF(0, m.tipRoom + m.barAreaHeight, width(), 1));
}

}  // namespace lumora::stats
