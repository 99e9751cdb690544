#pragma once

#include "features/meters/meter_painter.h"
#include "features/meters/meter_text_cache.h"

#include <QImage>
#include <QLocale>
#include <QString>

namespace lumora::meters {

// Two horizontal peak bars (left, right) with their hold markers and readouts, a dB
// scale from −60 to 0, the caption and the clip lamp.
class PeakMeterPainter : public lumora::meters::MeterPainter {
    Q_OBJECT
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged FINAL)
    // The interface language ("en", "vi"): the readout's decimal separator.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged FINAL)
    // Empty: the application's font.
    Q_PROPERTY(
        QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged FINAL)

public:
    explicit PeakMeterPainter(QQuickItem* parent = nullptr);

    // The height the meter needs at a text scale.
    static double heightFor(double textScale) noexcept { return peakMeterHeight(textScale); }

    qreal textScale() const noexcept { return textScale_; }
    void setTextScale(qreal scale);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString language() const { return language_; }
    void setLanguage(const QString& language);
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);

    const MeterTextCache& textCache() const noexcept { return texts_; }
    // Where the clip lamp sits at the current size and inputs.
    QPointF clipLampCentre();

    void paint(QPainter* painter) override;

signals:
    void textScaleChanged();
    void captionChanged();
    void languageChanged();
    void fontFamilyChanged();

protected:
    void inputsChanged() override;

private:
    void paintBar(QPainter& painter, const QRectF& bar, double peakDb, double holdDb) const;
    void paintLamp(QPainter& painter, const QPointF& centre, bool lit);
    MeterTextStyle style(double size, int weight, const QColor& colour) const;
    const MeterText& clipText(bool lit);

    double textScale_ = 1.0;
    QString caption_;
    QString language_ = QStringLiteral("en");
    QLocale locale_;
    QString fontFamily_;
    MeterTextCache texts_;
    QImage glow_;  // the lit lamp's halo, at the device scale it was made for
};

}  // namespace lumora::meters
