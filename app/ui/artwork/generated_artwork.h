#pragma once

#include "ui/theme/app_colors.h"

#include <QtQml/qqmlregistration.h>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QRect>
#include <QSize>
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

// Everything a placeholder's picture depends on.
struct GeneratedArtworkKey {
    QString seed;
    QSizeF size;  // logical pixels
    qreal ratio = 1.0;
    qreal radius = 0.0;
    QRgb primary = 0;
    QRgb background = 0;
    QString glyphFamily;

    friend bool operator==(const GeneratedArtworkKey&, const GeneratedArtworkKey&) = default;
};
size_t qHash(const GeneratedArtworkKey& key, size_t seed = 0) noexcept;

// The placeholder's picture: size x ratio device pixels, transparent outside the box.
QImage renderGeneratedArtwork(const GeneratedArtworkKey& key);

// Placeholder pictures shared by the items that show the same one (a card scrolled away
// and back, the same album on two pages), the most recently used kept up to a budget
// of bytes (about two screens of cards). UI thread only.
class GeneratedArtworkCache final {
public:
    static constexpr qsizetype kBudgetBytes = 8 * 1024 * 1024;
    static constexpr qsizetype kGlyphCapacity = 64;

    QImage picture(const GeneratedArtworkKey& key);
    int renders() const noexcept { return renders_; }

    // The glyph of placeholders of a size and glyph colour: the painted part of its box.
    struct GlyphKey {
        QSizeF size;
        qreal ratio = 1.0;
        QRgb color = 0;
        QString family;

        friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
    };
    struct Glyph {
        QImage image;
        QRect bounds;  // device pixels of the box
    };

private:
    const Glyph& glyph(const GlyphKey& key);

    QCache<GeneratedArtworkKey, QImage> pictures_{kBudgetBytes};
    QHash<GlyphKey, Glyph> glyphs_;
    int renders_ = 0;
};
size_t qHash(const GeneratedArtworkCache::GlyphKey& key, size_t seed = 0) noexcept;

// The placeholder cover of a seed, in the theme's colours; fills its box. Drawn from a
// picture painted once per seed, size and theme (shared through the container's
// GeneratedArtworkCache), so a grid that makes its cards anew while it scrolls paints
// none twice. The picture has the item's pixel size: with smooth off it is drawn pixel
// for pixel wherever the item sits, which spares the software renderer a filtered draw
// (the item must then not be scaled or rotated).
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
    QImage picture_;
    bool textureDirty_ = false;
};

}  // namespace lumora::ui
