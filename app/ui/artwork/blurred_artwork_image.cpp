/*
 * Shows a blurred picture scaled to cover an item and crossfades when it is replaced. A new path
 * or blur strength leads to a request to the cache, and the answer is swapped in if no later
 * request has been made. The setters and the swap run on the item's own members and ask for an
 * update; the scene graph nodes take over the images and the fade value when the item is next
 * synchronised. Requests wait until the item is complete, so properties set during creation cause
 * one load.
 */
#include "ui/artwork/blurred_artwork_image.h"

#include "core/service_container.h"
#include "ui/artwork/blurred_artwork_cache.h"
#include "ui/artwork/thumbnail_names.h"
#include "ui/context/app_context.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>

#include <algorithm>

namespace lumora::ui {

namespace {

// The part of an image that covers box when scaled to it, cropping the overflow.
QRectF coverSourceRect(QSize image, QSizeF box) {
    // Guards the divisions below against zero sizes.
    if (image.isEmpty() || box.isEmpty())
        return QRectF(QPointF(0, 0), image);
    // The larger ratio makes both sides reach the box. A 200x100 image in a 100x100 box has ratios
    // 0.5 and 1, so scale is 1, shown is 100x100 and the part starts at (50, 0).
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    return QRectF(
        QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
}

// The root of the item's scene graph subtree. The keys hold the cacheKey of the image last
// uploaded to each node, with 0 for none, so a frame that changes just the fade or the size
// uploads no texture. Child nodes belong to their parent and are deleted with it.
struct BackdropNode final : QSGNode {
    QSGImageNode* previous = nullptr;
    QSGOpacityNode* fade = nullptr;
    QSGImageNode* current = nullptr;
    qint64 previousKey = 0;
    qint64 currentKey = 0;
};

// Puts image into node (made, replaced or removed as needed) under parent, before the
// node `before` (or last).
void placeImage(QQuickWindow* window, QSGNode* parent, QSGNode* before, QSGImageNode*& node,
                qint64& key, const QImage& image, QSizeF box) {
    if (image.isNull()) {
        if (node) {
            parent->removeChildNode(node);
            delete node;
            node = nullptr;
        }
        key = 0;
        return;
    }
    // Remembered here because node is no longer null when it must be inserted further down.
    const bool made = !node;
    if (made) {
        node = window->createImageNode();
        // With ownership, the node deletes its old texture when a new one is set and when it is
        // itself deleted.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // A node just made has key 0, which differs from the key of a real image, so it gets its
    // texture here.
    if (key != image.cacheKey()) {
        node->setTexture(window->createTextureFromImage(image));
        key = image.cacheKey();
    }
    node->setRect(QRectF(QPointF(0, 0), box));
    node->setSourceRect(coverSourceRect(image.size(), box));
    // Into the tree only once it has its texture.
    if (made && before)
        parent->insertChildNodeBefore(node, before);
    else if (made)
        parent->appendChildNode(node);
}

}  // namespace

BlurredArtworkImage::BlurredArtworkImage(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

BlurredArtworkImage::~BlurredArtworkImage() {
    generation_.invalidate();
}

void BlurredArtworkImage::setPath(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged();
    if (isComponentComplete())
        load();
}

void BlurredArtworkImage::setSigma(qreal sigma) {
    if (qFuzzyCompare(sigma, sigma_))
        return;
    sigma_ = sigma;
    emit sigmaChanged();
    if (isComponentComplete())
        load();
}

void BlurredArtworkImage::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    emit reducedMotionChanged();
}

void BlurredArtworkImage::setFade(qreal fade) {
    fade = std::clamp(fade, 0.0, 1.0);
    if (qFuzzyCompare(fade, fade_))
        return;
    fade_ = fade;
    emit fadeChanged();
    update();
}

bool BlurredArtworkImage::localPicture() const {
    return thumbnails::isLocalPicture(path_);
}

void BlurredArtworkImage::setCache(BlurredArtworkCache* cache) {
    cache_ = cache;
}

void BlurredArtworkImage::componentComplete() {
    QQuickItem::componentComplete();
    // A cache given through setCache before completion takes precedence over the container's.
    if (!cache_) {
        if (AppContext* context = AppContext::of(this)) {
            if (context->services().isDeclared<BlurredArtworkCache>())
                cache_ = &context->services().get<BlurredArtworkCache>();
        }
    }
    load();
}

void BlurredArtworkImage::load() {
    // The ticket is taken before the early exit, so clearing the path also overtakes a load still
    // under way.
    const LoadGeneration::Ticket ticket = generation_.next();
    if (!localPicture() || !cache_) {
        swap(QImage());
        return;
    }
    cache_->obtain(path_, sigma_, this, [this, ticket](std::optional<QImage> image) {
        if (!generation_.isCurrent(ticket))
            return;  // overtaken: this handle goes here
        if (!image)
            return;  // keep what is shown
        swap(std::move(*image));
    });
}

void BlurredArtworkImage::swap(QImage next) {
    // Must be read before the move below takes current_ away.
    const bool hadCurrent = !current_.isNull();
    previous_ = std::move(current_);
    current_ = std::move(next);
    if (!hadCurrent || current_.isNull() || reducedMotion_) {
        previous_ = QImage();
        setFade(1.0);
    } else {
        // The fade is at 0 before the signal goes out, so a handler starts its animation from
        // there. A swap in the middle of a fade drops the older picture and shows the half-faded
        // one at full opacity underneath.
        setFade(0.0);
        emit fadeRequested();
    }
    emit imagesChanged();
    update();
}

void BlurredArtworkImage::finishFade() {
    setFade(1.0);
    if (previous_.isNull())
        return;
    previous_ = QImage();
    emit imagesChanged();
    update();
}

void BlurredArtworkImage::geometryChange(const QRectF& next, const QRectF& old) {
    QQuickItem::geometryChange(next, old);
    // A pure move needs no new node rectangles, since they are relative to the item.
    if (next.size() != old.size())
        update();
}

QSGNode* BlurredArtworkImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<BackdropNode*>(old);
    if (current_.isNull() && previous_.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new BackdropNode();
        node->fade = new QSGOpacityNode();
        node->appendChildNode(node->fade);
    }
    const QSizeF box = size();
    // The replaced picture lies below the fading one.
    placeImage(window(), node, node->fade, node->previous, node->previousKey, previous_, box);
    // The current picture is the sole child of the opacity node, so the fade leaves the picture
    // below untouched: at 0.25 an opaque picture covers a quarter and three quarters of the
    // previous one show through.
    placeImage(window(), node->fade, nullptr, node->current, node->currentKey, current_, box);
    node->fade->setOpacity(fade_);
    return node;
}

}  // namespace lumora::ui
