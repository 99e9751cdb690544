#pragma once

#include "features/quality/ltas_geometry.h"
#include "features/quality/spectrum_data.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>

#include <optional>

namespace lumora::quality {

// The long-term average spectrum as a filled curve with a dashed cut-off mark (QML:
// LtasChart). It repaints only when what it draws changes: another level list, cut-off,
// colour or line width.
class LtasChart : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(lumora::quality::SpectrumData* source READ source WRITE setSource NOTIFY
                   sourceChanged FINAL)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor markColor READ markColor WRITE setMarkColor NOTIFY lookChanged FINAL)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lookChanged FINAL)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted FINAL)

public:
    explicit LtasChart(QQuickItem* parent = nullptr);

    SpectrumData* source() const noexcept { return source_; }
    void setSource(SpectrumData* source);
    // The levels and cut-off to draw, without a data object.
    void setLevels(QList<double> levels, std::optional<double> cutoffFraction);

    QColor lineColor() const { return look_.lineColor; }
    void setLineColor(const QColor& color);
    QColor markColor() const { return look_.markColor; }
    void setMarkColor(const QColor& color);
    double lineWidth() const noexcept { return look_.lineWidth; }
    void setLineWidth(double width);
    int paintCount() const noexcept { return paintCount_; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void lookChanged();
    void painted();

private:
    void setLook(const LtasLook& look);
    void sourceUpdated();

    QPointer<SpectrumData> source_;
    QMetaObject::Connection connection_;
    QList<double> levels_;
    LtasLook look_;
    int paintCount_ = 0;
};

}  // namespace lumora::quality
