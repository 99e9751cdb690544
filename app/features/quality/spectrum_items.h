#pragma once

#include "features/quality/spectrum_data.h"
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

namespace lumora::quality {

// A painted item that counts its paints, so that tests can tell what a change redrew.
class CountedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted FINAL)

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    int paintCount() const noexcept { return paintCount_; }
    void paint(QPainter* painter) final;

signals:
    void painted();

protected:
    virtual void draw(QPainter& painter) = 0;

private:
    int paintCount_ = 0;
};

// The spectrogram's picture on black (QML: SpectrogramPicture), stretched to the item.
// A layer of its own: only a new picture repaints it.
class SpectrogramPicture : public lumora::quality::CountedPaintedItem {
    Q_OBJECT
    Q_PROPERTY(lumora::quality::SpectrumData* source READ source WRITE setSource NOTIFY
                   sourceChanged FINAL)

public:
    explicit SpectrogramPicture(QQuickItem* parent = nullptr);

    SpectrumData* source() const noexcept { return source_; }
    void setSource(SpectrumData* source);

signals:
    void sourceChanged();

protected:
    void draw(QPainter& painter) override;

private:
    void sourceUpdated();

    QPointer<SpectrumData> source_;
    QMetaObject::Connection connection_;
    qint64 pictureKey_ = 0;
};

// The level legend's bar (QML: SpectrogramLegend): the ramp from black at the bottom to
// warm white at the top.
class SpectrogramLegend : public lumora::quality::CountedPaintedItem {
    Q_OBJECT

public:
    explicit SpectrogramLegend(QQuickItem* parent = nullptr);

protected:
    void draw(QPainter& painter) override;
};

// The cut-off's dashed line (QML: SpectrumDashedLine): 5 px dashes every 9 px from the
// left, 1.5 px thick, along the item's middle. Only a new colour or size repaints it.
class SpectrumDashedLine : public lumora::quality::CountedPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit SpectrumDashedLine(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

signals:
    void colorChanged();

protected:
    void draw(QPainter& painter) override;

private:
    QColor color_;
};

}  // namespace lumora::quality
