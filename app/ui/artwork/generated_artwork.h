#pragma once

#include "ui/theme/app_colors.h"

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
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

// What a placeholder picture is made from: the seed, the theme's primary and background
// colours, the glyph's font family, the box (logical pixels), its corner radius and the
// device pixel ratio.
struct GeneratedArtworkSpec {
    QString seed;
    QRgb primary = 0;
    QRgb background = 0;
    QString glyphFamily;
    QSizeF size;
    qreal radius = 0;
    qreal ratio = 1;

    friend bool operator==(const GeneratedArtworkSpec&, const GeneratedArtworkSpec&) = default;
};
size_t qHash(const GeneratedArtworkSpec& spec, size_t seed = 0) noexcept;

// The placeholder as a picture of the box at the ratio (paintGeneratedArtwork).
QImage renderGeneratedArtwork(const GeneratedArtworkSpec& spec);

// Placeholder pictures shared between items (the cards of a grid shown again, rows
// scrolled back to): the most recently used are kept, up to kBudget bytes. UI thread
// only.
class GeneratedArtworkCache final {
public:
    static constexpr qsizetype kBudget = 24 * 1024 * 1024;

    GeneratedArtworkCache() : images_(kBudget) {}

    QImage image(const GeneratedArtworkSpec& spec);
    int renders() const noexcept { return renders_; }

private:
    QCache<GeneratedArtworkSpec, QImage> images_;  // cost: bytes
    int renders_ = 0;
};

// The placeholder cover of a seed, in the theme's colours; fills its box. Drawn from a
// picture made (or found in the GeneratedArtworkCache) before the frame, and only while
// the item is visible.
class GeneratedArtwork : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString seed READ seed WRITE setSeed NOTIFY seedChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)

public:
    explicit GeneratedArtwork(QQuickItem* parent = nullptr);

    QString seed() const { return seed_; }
    void setSeed(const QString& seed);
    qreal radius() const noexcept { return radius_; }
    void setRadius(qreal radius);

signals:
    void seedChanged();
    void radiusChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QString seed_;
    qreal radius_ = 0;
    Theme* theme_ = nullptr;
    GeneratedArtworkCache* cache_ = nullptr;
    QImage image_;
    bool textureDirty_ = false;
};

}  // namespace lumora::ui
