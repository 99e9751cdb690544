#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>

class QPainter;

namespace lumora::eq {

// The colours of the response graph: the curve (its fill at 18 %), the grid lines and
// the 0 dB line.
struct GraphColors {
    QColor curve;
    QColor grid;
    QColor zero;
};

// The colours of a band's track: the track, the 0 dB mark, and the fill and knob.
struct BandColors {
    QColor track;
    QColor zero;
    QColor active;
};

// Draws the response curve over its grid into a rectangle at the origin.
void paintEqGraph(QPainter& painter, QSizeF size, const QList<double>& curve,
                  const GraphColors& colors);
// Draws a band control's track, fill from 0 dB to the knob, zero mark and knob.
void paintEqBand(QPainter& painter, QSizeF size, double gain, const BandColors& colors);

// The colours the page's theme gives them: the primary colour for the curve, fill and
// knob, the primary text colour at 22 % for a track, the secondary text colour at 22 %
// for the grid and at 55 % for the 0 dB lines.
GraphColors eqGraphColors(const QColor& primary, const QColor& secondaryText);
BandColors eqBandColors(const QColor& primary, const QColor& primaryText,
                        const QColor& secondaryText);

// The response graph (QML: EqGraphPainter).
class EqGraphPainter : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QList<double> curve READ curve WRITE setCurve NOTIFY curveChanged FINAL)
    Q_PROPERTY(QColor primaryColor MEMBER primary_ WRITE setPrimaryColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor secondaryColor MEMBER secondary_ WRITE setSecondaryColor NOTIFY colorsChanged FINAL)

public:
    explicit EqGraphPainter(QQuickItem* parent = nullptr);

    const QList<double>& curve() const noexcept { return curve_; }
    void setCurve(const QList<double>& curve);
    void setPrimaryColor(const QColor& color);
    void setSecondaryColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void curveChanged();
    void colorsChanged();

private:
    QList<double> curve_;
    QColor primary_;
    QColor secondary_;
};

// One band control's track (QML: EqBandPainter).
class EqBandPainter : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(double gain READ gain WRITE setGain NOTIFY gainChanged FINAL)
    Q_PROPERTY(QColor primaryColor MEMBER primary_ WRITE setPrimaryColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textColor MEMBER text_ WRITE setTextColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor secondaryColor MEMBER secondary_ WRITE setSecondaryColor NOTIFY colorsChanged FINAL)

public:
    explicit EqBandPainter(QQuickItem* parent = nullptr);

    double gain() const noexcept { return gain_; }
    void setGain(double gain);
    void setPrimaryColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setSecondaryColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void gainChanged();
    void colorsChanged();

private:
    void setColor(QColor& slot, const QColor& color);

    double gain_ = 0.0;
    QColor primary_;
    QColor text_;
    QColor secondary_;
};

}  // namespace lumora::eq
