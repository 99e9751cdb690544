#pragma once

// The statistics bar chart: minutes per bucket as bars sharing the width, the
// highlighted bar in full colour, and a tip above a selected bar.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>

namespace lumora::stats {

enum class BarTone { divider, highlighted, faded };

struct StatsBarsMetrics {
    double barAreaHeight;
    double tipRoom;  // above the bars, where the tip shows
    double radius;   // of the bars' top corners
};

inline constexpr double kStatsBarMinHeight = 2;
inline constexpr double kStatsTipLift = 6;  // between a bar's top and its tip

StatsBarsMetrics statsBarsMetrics(bool compact) noexcept;
double statsBarGap(qsizetype count, bool compact) noexcept;

struct StatsBar {
    QRectF rect;  // the coloured part, standing on the bar area's bottom
    QRectF column;  // the whole slot, which takes taps
    BarTone tone;
};

// The bars in a chart of `width` (its height is the bar area and the tip room).
QList<StatsBar> layoutStatsBars(const QList<double>& values, int highlighted, double width,
                                bool compact);

// Where a tip of `tipWidth` starts: the point at (i + 0.5) / n of the chart lies at the
// same fraction of the tip, which keeps the end tips inside the chart.
double statsTipLeft(int index, qsizetype count, double chartWidth, double tipWidth) noexcept;

QColor statsBarColor(BarTone tone, const QColor& primary, const QColor& divider);

class StatsBars : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY valuesChanged FINAL)
    Q_PROPERTY(int highlighted READ highlighted WRITE setHighlighted NOTIFY highlightedChanged FINAL)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged FINAL)
    Q_PROPERTY(int selected READ selected WRITE setSelected NOTIFY selectedChanged FINAL)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dividerColor READ dividerColor WRITE setDividerColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(double chartHeight READ chartHeight NOTIFY compactChanged FINAL)
    // Where the selected bar's tip ends at the bottom; 0 without a selection.
    Q_PROPERTY(double selectedTipBottom READ selectedTipBottom NOTIFY layoutChanged FINAL)

public:
    explicit StatsBars(QQuickItem* parent = nullptr);

    const QList<double>& values() const noexcept { return values_; }
    // A list of another length forgets the selected bar.
    void setValues(const QList<double>& values);
    int highlighted() const noexcept { return highlighted_; }
    void setHighlighted(int index);
    bool compact() const noexcept { return compact_; }
    void setCompact(bool compact);
    int selected() const noexcept { return selected_; }
    void setSelected(int index);
    QColor primaryColor() const { return primary_; }
    void setPrimaryColor(const QColor& color);
    QColor dividerColor() const { return divider_; }
    void setDividerColor(const QColor& color);
    double chartHeight() const noexcept;

    // A tap on bar i selects it, or clears the selection when it was selected.
    Q_INVOKABLE void tapBar(int index);
    Q_INVOKABLE QRectF columnRect(int index) const;
    Q_INVOKABLE double tipLeft(int index, double chartWidth, double tipWidth) const;
    // The tip's bottom edge: a little above the bar's top.
    double tipBottom(int index) const;
    double selectedTipBottom() const { return tipBottom(selected_); }

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void highlightedChanged();
    void compactChanged();
    void selectedChanged();
    void colorsChanged();
    void layoutChanged();

private:
    QList<StatsBar> bars() const;

    QList<double> values_;
    int highlighted_ = -1;
    bool compact_ = false;
    int selected_ = -1;
    QColor primary_{Qt::black};
    QColor divider_{Qt::gray};
};

}  // namespace lumora::stats
