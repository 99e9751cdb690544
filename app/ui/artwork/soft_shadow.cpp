/*
 * Renders soft black shadows and shows them as scene graph textures. A property, size or pixel
 * ratio change schedules a polish; updatePolish() then turns the item's state into a ShadowShape
 * in physical pixels and fetches its picture, from the shared cache if there is one.
 * updatePaintNode() later uploads that picture and places it in logical pixels. The two steps
 * communicate through shadow_, ratio_ and textureDirty_.
 */
#include "ui/artwork/soft_shadow.h"

#include "core/service_container.h"
#include "ui/artwork/gaussian_blur.h"
#include "ui/context/app_context.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

// The blur is rendered this wide (in pixels of the reduced picture); wider blurs are
// made smaller and stretched back.
constexpr double kRenderedSigma = 3.0;

}  // namespace

// A radius of 10 gives about 6.27. Zero or less gives exactly 0, without the 0.5, so no blur is
// asked for.
double sigmaForBlurRadius(double blurRadius) noexcept {
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

// Example: a 200 x 100 shape with sigma 12 gets a margin of 36 and a scale of 0.25, so its 272 x
// 172 area is drawn as 68 x 43 pixels and blurred with sigma 3. An empty shape or no strength
// yields a null image, which makes the item draw nothing.
ShadowImage renderSoftShadow(const ShadowShape& shape) {
    ShadowImage result;
    if (shape.size.isEmpty() || shape.strength <= 0)
        return result;
    const double sigma = std::max(0.0, shape.sigma);
    result.margin = static_cast<int>(std::ceil(3.0 * sigma));
    result.scale = sigma > kRenderedSigma ? kRenderedSigma / sigma : 1.0;
    const double scale = result.scale;
    const QSizeF full(shape.size.width() + 2.0 * result.margin,
                      shape.size.height() + 2.0 * result.margin);
    const QSize pixels(std::max(1, int(std::ceil(full.width() * scale))),
                       std::max(1, int(std::ceil(full.height() * scale))));
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the mask is read by the blur.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, float(std::clamp(shape.strength, 0.0, 1.0))));
        painter.scale(scale, scale);
        const QRectF box(result.margin, result.margin, shape.size.width(), shape.size.height());
        if (shape.circle) {
            painter.drawEllipse(box);
        } else {
            // Limited to half the shorter side, so an oversized radius gives a pill shape.
            const double r = std::min(shape.radius, std::min(box.width(), box.height()) / 2.0);
            painter.drawRoundedRect(box, r, r);
        }
    }
    result.image = gaussianBlur(mask, sigma * scale);
    return result;
}

ShadowImage SoftShadowCache::shadow(const ShadowShape& shape) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&shape](const auto& entry) { return entry.first == shape; });
    if (it != entries_.end()) {
        // Moves the hit to the front without copying it, which keeps the list ordered by use and
        // the eviction below correct.
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
    }
    ++renders_;
    entries_.emplace_front(shape, renderSoftShadow(shape));
    while (int(entries_.size()) > kCapacity)
        entries_.pop_back();
    return entries_.front().second;
}

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

// Setting an equal value does nothing, so bindings that re-evaluate to the same result cause no
// signal and no polish.
template <class T>
void SoftShadow::assign(T& field, T value) {
    if (field == value)
        return;
    field = value;
    changed();
}

void SoftShadow::setRadius(qreal radius) {
    assign(radius_, radius);
}
void SoftShadow::setCircle(bool circle) {
    assign(circle_, circle);
}
void SoftShadow::setBlurRadius(qreal radius) {
    assign(blurRadius_, radius);
}
void SoftShadow::setSigma(qreal sigma) {
    assign(sigma_, sigma);
}
void SoftShadow::setStrength(qreal strength) {
    assign(strength_, strength);
}
void SoftShadow::setOffsetX(qreal offset) {
    assign(offsetX_, offset);
}
void SoftShadow::setOffsetY(qreal offset) {
    assign(offsetY_, offset);
}

// A negative sigma_ means unset, so setting sigma below 0 hands control back to the blur radius.
qreal SoftShadow::sigma() const noexcept {
    return sigma_ >= 0 ? sigma_ : sigmaForBlurRadius(blurRadius_);
}

// One signal serves all the properties, so bindings on sigma also follow a new blur radius. The
// offset is not part of ShadowShape, so moving the shadow looks up the same cache entry.
void SoftShadow::changed() {
    emit shapeChanged();
    polish();
}

void SoftShadow::componentComplete() {
    QQuickItem::componentComplete();
    // Without a context or a declared cache, cache_ stays null and updatePolish() renders the
    // picture itself.
    if (AppContext* context = AppContext::of(this)) {
        if (context->services().isDeclared<SoftShadowCache>())
            cache_ = &context->services().get<SoftShadowCache>();
    }
    polish();
}

void SoftShadow::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Either change can alter the pixel ratio, on which the shape in physical pixels depends.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
}

void SoftShadow::geometryChange(const QRectF& next, const QRectF& old) {
    QQuickItem::geometryChange(next, old);
    // Only a new size changes the picture; a mere move keeps it.
    if (next.size() != old.size())
        polish();
    else
        update();
}

// Runs on the UI thread, so the cache may be used here but not in updatePaintNode(), which may run
// on the render thread.
void SoftShadow::updatePolish() {
    ratio_ = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    ShadowShape shape;
    // Rounding to whole pixels lets items whose sizes differ by a fraction share one entry.
    shape.size = QSize(int(std::lround(width() * ratio_)), int(std::lround(height() * ratio_)));
    shape.radius = radius_ * ratio_;
    shape.circle = circle_;
    shape.sigma = sigma() * ratio_;
    shape.strength = strength_;
    shadow_ = cache_ ? cache_->shadow(shape) : renderSoftShadow(shape);
    textureDirty_ = true;
    update();
}

QSGNode* SoftShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (shadow_.image.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node then frees its old texture when a new one is set, and the last one when it is
        // deleted.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet, even if the picture was uploaded to an earlier node.
        textureDirty_ = true;
    }
    if (textureDirty_) {
        node->setTexture(window()->createTextureFromImage(shadow_.image));
        textureDirty_ = false;
    }
    // The picture spans the shape and its margins; its last pixel may reach a little
    // beyond, so its extent comes from its own size.
    const double margin = shadow_.margin / ratio_;
    // Undoes both the reduced scale and the pixel ratio: at scale 0.25 and ratio 2, 68 picture
    // pixels span 136 logical ones.
    const double toLogical = 1.0 / (shadow_.scale * ratio_);
    node->setRect(QRectF(offsetX_ - margin, offsetY_ - margin, shadow_.image.width() * toLogical,
                         shadow_.image.height() * toLogical));
    return node;
}

}  // namespace lumora::ui
