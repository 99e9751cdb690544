/*
 * Makes placeholder artwork, a gradient with a music note, whose look follows from a seed string
 * and two theme colours, so equal inputs give equal pictures. The item gathers its inputs into a
 * key while it is polished, gets a picture from the cache or by direct rendering, and passes it to
 * the scene graph as a texture if it differs from the last one. The cache keeps finished pictures
 * by key and also shares the drawn note between pictures, because the seed changes the gradient
 * far more than the size of the note.
 */
#include "ui/artwork/generated_artwork.h"

#include "core/service_container.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora::ui {

namespace {

// Degrees added to the theme's primary hue, one of them picked by the seed's hash. Changing the
// order or the number gives existing seeds other colours.
constexpr std::array<int, 9> kHueOffsets = {0, 28, 55, -28, -55, 150, 180, 210, 300};
constexpr double kGlyphShare = 0.45;
constexpr double kGlyphOpacity = 0.55;
constexpr double kDominantMix = 0.4;

double wrapDegrees(double degrees) {
    // fmod keeps the sign, so -28 stays -28 and then becomes 332.
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

QColor hsl(double hueDegrees, double saturation, double lightness, double alpha = 1.0) {
    return QColor::fromHslF(static_cast<float>(wrapDegrees(hueDegrees) / 360.0),
                            static_cast<float>(std::clamp(saturation, 0.0, 1.0)),
                            static_cast<float>(std::clamp(lightness, 0.0, 1.0)),
                            static_cast<float>(alpha))
        .toRgb();
}

// Turns an sRGB channel from 0 to 1 into linear light: a straight line near black and a power
// curve above it.
double linearChannel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::uint32_t seedHash(QStringView seed) noexcept {
    // FNV-1a in 32 bits, except that each step takes a whole UTF-16 unit instead of a byte. The
    // multiplication wraps around by design. The result depends on the text alone, not on the run,
    // so a seed keeps its colours between starts.
    std::uint32_t h = 0x811C9DC5u;
    for (const QChar unit : seed) {
        h ^= unit.unicode();
        h *= 16777619u;
    }
    return h;
}

double relativeLuminance(const QColor& color) noexcept {
    const QColor c = color.toRgb();
    // The weights add up to 1, so the result runs from 0 for black to 1 for white.
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) +
           0.0722 * linearChannel(c.blueF());
}

GeneratedArtworkColors generatedArtworkColors(QStringView seed, const QColor& primary,
                                              const QColor& background) {
    // One hash drives all choices: the remainder by 9 picks the hue offset, and the values from
    // bits 8, 16 and 20 upwards set the second hue, the end lightness and the direction.
    const std::uint32_t h = seedHash(seed);
    // Luminance is linear, so a middle grey of 128 comes to about 0.22 and counts as dark.
    const bool dark = relativeLuminance(background) < 0.5;
    const QColor p = primary.toHsl();
    // Greys have no hue; QColor says -1.
    const double primaryHue = p.hslHueF() < 0 ? 0.0 : p.hslHueF() * 360.0;
    const double primarySaturation = p.hslSaturationF();

    // With a primary hue of 10 and offset -28 the sum is -18, which wraps to 342.
    const double hue1 = wrapDegrees(primaryHue + kHueOffsets[h % kHueOffsets.size()]);
    // The second hue lies 24 to 51 degrees further on. From 342 with a remainder of 10 it is 376,
    // wrapped to 16.
    const double hue2 = wrapDegrees(24.0 + hue1 + double((h >> 8) % 28));
    // A grey theme colour still gives 0.38, so placeholders stay coloured; a fully saturated one
    // is held at 0.72.
    const double s = std::clamp(primarySaturation * 0.75, 0.38, 0.72);

    GeneratedArtworkColors colors;
    colors.startColor = hsl(hue1, s, dark ? 0.42 : 0.66);
    // The end lightness varies with the seed by up to 0.05: 0.20 to 0.25 on a dark background and
    // 0.82 to 0.87 on a light one.
    colors.endColor = hsl(hue2, 0.9 * s, (dark ? 0.20 : 0.82) + double((h >> 16) % 6) / 100.0);
    colors.glyphColor = hsl(hue1, 0.8 * s, dark ? 0.78 : 0.32, kGlyphOpacity);
    colors.dominant = mix(colors.startColor, colors.endColor, kDominantMix);
    // Start and end are fractions of the box, so the direction holds at any size: the two
    // diagonals, top to bottom, and left to right.
    switch ((h >> 20) % 4) {
        case 0:
            colors.begin = {0.0, 0.0};
            colors.end = {1.0, 1.0};
            break;
        case 1:
            colors.begin = {1.0, 0.0};
            colors.end = {0.0, 1.0};
            break;
        case 2:
            colors.begin = {0.5, 0.0};
            colors.end = {0.5, 1.0};
            break;
        default:
            colors.begin = {0.0, 0.5};
            colors.end = {1.0, 0.5};
            break;
    }
    return colors;
}

GeneratedArtworkColors generatedArtworkColors(QStringView seed, const AppColors& colors) {
    return generatedArtworkColors(seed, colors.primary, colors.background);
}

QColor artworkDominantColor(QStringView seed, const AppColors& colors) {
    return generatedArtworkColors(seed, colors).dominant;
}

namespace {

// The gradient in the rounded box.
void paintGround(QPainter& painter, const QRectF& box, qreal radius,
                 const GeneratedArtworkColors& colors) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    auto at = [&box](QPointF f) {
        return QPointF(box.left() + f.x() * box.width(), box.top() + f.y() * box.height());
    };
    QLinearGradient gradient(at(colors.begin), at(colors.end));
    gradient.setColorAt(0.0, colors.startColor);
    gradient.setColorAt(1.0, colors.endColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // A radius beyond half the shorter side is cut to it: 50 on a 40x20 box becomes 10, which
    // gives a pill shape.
    const qreal r = std::min(radius, std::min(box.width(), box.height()) / 2.0);
    if (r > 0)
        painter.drawRoundedRect(box, r, r);
    else
        painter.drawRect(box);
    painter.restore();
}

// The music-note glyph centred in the box.
void paintGlyph(QPainter& painter, const QRectF& box, const QColor& color,
                const QString& glyphFamily) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(glyphFamily);
    // QFont needs a pixel size above zero, hence the minimum of 1. A 100x60 box gives 0.45 * 60 =
    // 27.
    font.setPixelSize(
        std::max(1, int(std::lround(kGlyphShare * std::min(box.width(), box.height())))));
    painter.setFont(font);
    painter.setPen(color);
    // The symbol's name is drawn as text; it takes an icon font with a ligature of that name to
    // turn it into the single glyph.
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("music_note"));
    painter.restore();
}

QSize pixelsOf(const QSizeF& size, qreal ratio) {
    // Rounded up so that a partly covered last pixel is kept: 10.2 at a ratio of 1.5 is 15.3 and
    // takes 16 pixels.
    return {int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))};
}

GeneratedArtworkColors colorsOf(const GeneratedArtworkKey& key) {
    return generatedArtworkColors(key.seed, QColor::fromRgba(key.primary),
                                  QColor::fromRgba(key.background));
}

// The smallest rectangle holding every pixel that is not clear.
QRect paintedBounds(const QImage& image) {
    // The bounds start inside out, so the first painted pixel sets all four. If none is found,
    // right stays at -1 and the result is a null rectangle.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

void paintGeneratedArtwork(QPainter& painter, const QRectF& box, qreal radius,
                           const GeneratedArtworkColors& colors, const QString& glyphFamily) {
    if (box.isEmpty())
        return;
    paintGround(painter, box, radius, colors);
    paintGlyph(painter, box, colors.glyphColor, glyphFamily);
}

size_t qHash(const GeneratedArtworkKey& key, size_t seed) noexcept {
    // These are the fields renderGeneratedArtwork reads, so keys for different pictures tend to
    // get different hashes.
    return qHashMulti(seed, key.seed, key.size.width(), key.size.height(), key.ratio, key.radius,
                      key.primary, key.background, key.glyphFamily);
}

QImage renderGeneratedArtwork(const GeneratedArtworkKey& key) {
    const QSize pixels = pixelsOf(key.size, key.ratio);
    if (pixels.isEmpty())
        return {};
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // From here on painting uses the item's logical units, while the image has device pixels.
    painter.scale(key.ratio, key.ratio);
    paintGeneratedArtwork(painter, QRectF(QPointF(0, 0), key.size), key.radius, colorsOf(key),
                          key.glyphFamily);
    painter.end();
    return picture;
}

size_t qHash(const GeneratedArtworkCache::GlyphKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio, key.color, key.family);
}

// The reference points into glyphs_, which a later call may clear, so use it before asking for
// another glyph.
const GeneratedArtworkCache::Glyph& GeneratedArtworkCache::glyph(const GlyphKey& key) {
    if (const auto kept = glyphs_.constFind(key); kept != glyphs_.cend())
        return *kept;
    // A theme change passes through many glyph colours; the stamps of one theme are few.
    if (glyphs_.size() >= kGlyphCapacity)
        glyphs_.clear();
    // The note is drawn on a canvas of the full size, so the bounds found afterwards are also its
    // position in the picture.
    QImage stamp(pixelsOf(key.size, key.ratio), QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.scale(key.ratio, key.ratio);
    paintGlyph(painter, QRectF(QPointF(0, 0), key.size), QColor::fromRgba(key.color), key.family);
    painter.end();
    const QRect bounds = paintedBounds(stamp);
    // QImage::copy with a null rectangle would return the whole image, so a blank stamp is stored
    // as a null image instead. It is kept like the others and not drawn again on the next request.
    return *glyphs_.insert(key, Glyph{bounds.isEmpty() ? QImage() : stamp.copy(bounds), bounds});
}

QImage GeneratedArtworkCache::picture(const GeneratedArtworkKey& key) {
    if (const QImage* kept = pictures_.object(key))
        return *kept;
    const QSize pixels = pixelsOf(key.size, key.ratio);
    if (pixels.isEmpty())
        return {};
    // Counts the pictures actually drawn; hits and empty sizes return before this.
    ++renders_;
    // The gradient is the seed's own; the glyph over it is stamped from a picture shared
    // by every placeholder of its colour and size (laying out and drawing the glyph
    // costs as much as the gradient).
    const GeneratedArtworkColors colors = colorsOf(key);
    QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    painter.save();
    painter.scale(key.ratio, key.ratio);
    paintGround(painter, QRectF(QPointF(0, 0), key.size), key.radius, colors);
    // The scale is undone because the stamp and its position are already in device pixels; drawn
    // under the scale, the note would be enlarged twice.
    painter.restore();
    const Glyph& stamp = glyph({key.size, key.ratio, colors.glyphColor.rgba(), key.glyphFamily});
    if (!stamp.image.isNull())
        painter.drawImage(stamp.bounds.topLeft(), stamp.image);
    painter.end();
    // The cost is the size in bytes. The cache owns the new object and may delete it at once if it
    // costs too much, so the local copy is returned and not the stored one.
    pictures_.insert(key, new QImage(painted), painted.sizeInBytes());
    return painted;
}

GeneratedArtwork::GeneratedArtwork(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
    // Smoothing affects the texture filter alone, so the node is updated without making the
    // picture again.
    connect(this, &QQuickItem::smoothChanged, this, &QQuickItem::update);
}

void GeneratedArtwork::setSeed(const QString& seed) {
    if (seed == seed_)
        return;
    seed_ = seed;
    emit seedChanged();
    // polish() defers the work to updatePolish, so several changes before the next frame produce
    // one picture.
    polish();
}

void GeneratedArtwork::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, radius_))
        return;
    radius_ = radius;
    emit radiusChanged();
    polish();
}

void GeneratedArtwork::componentComplete() {
    QQuickItem::componentComplete();
    if (AppContext* context = AppContext::of(this)) {
        ServiceContainer& services = context->services();
        if (services.isDeclared<Theme>()) {
            theme_ = &services.get<Theme>();
            connect(theme_, &Theme::colorsChanged, this, [this] { polish(); });
        }
        if (services.isDeclared<GeneratedArtworkCache>())
            cache_ = &services.get<GeneratedArtworkCache>();
    }
    polish();
}

void GeneratedArtwork::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A new window or pixel ratio changes the key, and becoming visible makes up for the work
    // updatePolish skipped while the item was hidden.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged ||
        change == ItemVisibleHasChanged)
        polish();
}

void GeneratedArtwork::geometryChange(const QRectF& next, const QRectF& old) {
    QQuickItem::geometryChange(next, old);
    if (next.size() != old.size())
        polish();
}

void GeneratedArtwork::updatePolish() {
    // A hidden placeholder (the cover of an item whose picture loads or shows) is painted
    // only if it comes to be shown.
    if (!isVisible())
        return;
    // Stays null without a theme or a window, which makes updatePaintNode remove the node.
    QImage picture;
    if (theme_ && window()) {
        GeneratedArtworkKey key{seed_,
                                size(),
                                window()->effectiveDevicePixelRatio(),
                                radius_,
                                theme_->colors().primary.rgba(),
                                theme_->colors().background.rgba(),
                                theme_->iconFamily()};
        // The colours of a theme change pass through many values: none worth keeping.
        picture =
            cache_ && !theme_->transitioning() ? cache_->picture(key) : renderGeneratedArtwork(key);
    }
    // Copies of a cached picture share its cacheKey, so a polish that finds the same picture ends
    // here without a new texture. A direct render has a key of its own and goes on.
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    textureDirty_ = true;
    update();
}

QSGNode* GeneratedArtwork::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (picture_.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // A new node has no texture, even when picture_ has not changed since the last upload.
        textureDirty_ = true;
    }
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    // The flag spares an upload when just the size or the filter has changed.
    if (textureDirty_) {
        node->setTexture(window()->createTextureFromImage(picture_));
        textureDirty_ = false;
    }
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

}  // namespace lumora::ui
