#pragma once

#include "ui/theme/app_colors.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringView>

#include <cstdint>

class QPainter;

namespace lumora::ui {

class Theme;

// The placeholder colours of an item without a picture; begin and end are the
// gradient's alignments as fractions of the box (0,0 top left .. 1,1 bottom right).
struct GeneratedArtworkColors {
    QColor startColor;
    QColor endColor;
    QColor glyphColor;
    QColor dominant;
    QPointF begin;
    QPointF end;

    friend bool operator==(const GeneratedArtworkColors&, const GeneratedArtworkColors&) = default;
};

// 32-bit FNV-1a over the seed's UTF-16 code units.
std::uint32_t seedHash(QStringView seed) noexcept;

// Relative luminance of an sRGB colour (0 black .. 1 white).
double relativeLuminance(const QColor& color) noexcept;

// The colours follow from the seed and the theme's primary and background colours
// only, so the same item looks the same everywhere and fits the palette.
GeneratedArtworkColors generatedArtworkColors(QStringView seed, const AppColors& colors);
GeneratedArtworkColors generatedArtworkColors(QStringView seed, const QColor& primary,
                                              const QColor& background);

// The dominant colour of a seed's placeholder.
QColor artworkDominantColor(QStringView seed, const AppColors& colors);

// Draws the placeholder into box: the gradient in a rounded box and the music-note
// glyph at 0.45 of the shorter side, in glyphFont's family.
void paintGeneratedArtwork(QPainter& painter, const QRectF& box, qreal radius,
                           const GeneratedArtworkColors& colors, const QString& glyphFamily);

// The placeholder cover of a seed, in the theme's colours; fills its box.
class GeneratedArtwork : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString seed READ seed WRITE setSeed NOTIFY seedChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)

public:
    explicit GeneratedArtwork(QQuickItem* parent = nullptr);

    QString seed() const { return seed_; }
    void setSeed(const QString& seed);
    qreal radius() const noexcept { return radius_; }
    void setRadius(qreal radius);

    void paint(QPainter* painter) override;

signals:
    void seedChanged();
    void radiusChanged();

protected:
    void componentComplete() override;

private:
    QString seed_;
    qreal radius_ = 0;
    Theme* theme_ = nullptr;
};

}  // namespace lumora::ui
