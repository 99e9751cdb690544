/*
 * Paints a disc face with its cover and keeps a decoded cover large enough for the item. Changes
 * of path, and growth beyond the decoded size, go through loadCover, which decodes in the
 * background and accepts the result of the latest ticket alone. Painting uses whatever cover and
 * theme are held at that moment, so each change that affects the face has to ask for an update.
 */
#include "ui/artwork/disc_face.h"

#include "core/background.h"
#include "core/service_container.h"
#include "ui/artwork/disc_painters.h"
#include "ui/artwork/image_decode.h"
#include "ui/artwork/thumbnail_names.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

DiscFace::DiscFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

DiscFace::~DiscFace() = default;

void DiscFace::setSeed(const QString& seed) {
    if (seed == seed_)
        return;
    seed_ = seed;
    emit seedChanged();
    // The seed colours the placeholder alone, so a face with a cover need not be painted again.
    if (cover_.isNull())
        update();
}

void DiscFace::setPath(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged();
    if (isComponentComplete())
        loadCover();
}

void DiscFace::setCd(bool cd) {
    if (cd == cd_)
        return;
    cd_ = cd;
    emit cdChanged();
    update();
}

void DiscFace::componentComplete() {
    QQuickPaintedItem::componentComplete();
    if (AppContext* context = AppContext::of(this)) {
        if (context->services().isDeclared<Theme>()) {
            theme_ = &context->services().get<Theme>();
            // Only the placeholder follows the theme.
            connect(theme_, &Theme::colorsChanged, this, [this] {
                if (cover_.isNull())
                    update();
            });
        }
    }
    loadCover();
}

void DiscFace::geometryChange(const QRectF& next, const QRectF& old) {
    QQuickPaintedItem::geometryChange(next, old);
    // Growth alone decodes again; a smaller face scales down the larger picture it already has.
    if (isComponentComplete() && next.size() != old.size() && physicalSide() > coverSide_)
        loadCover();
}

int DiscFace::physicalSide() const {
    // Works in device pixels of the shorter edge: 200x240 at a ratio of 1.5 hands on 300. Without
    // a window the ratio counts as 1.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return thumbnails::directSideFor(std::min(width(), height()) * ratio);
}

void DiscFace::loadCover() {
    const LoadGeneration::Ticket ticket = generation_.next();
    const int side = physicalSide();
    if (!thumbnails::isLocalPicture(path_) || side < 1) {
        const bool had = !cover_.isNull();
        cover_ = QImage();
        coverPath_.clear();
        coverSide_ = 0;
        if (had)
            emit coverReadyChanged();
        update();
        return;
    }
    // Going from a held cover A to B and back to A before B is decoded ends here: the new ticket
    // has already overtaken B, and A is still in cover_.
    if (path_ == coverPath_ && side <= coverSide_ && !cover_.isNull())
        return;
    // The background job gets copies, because path_ may change on the UI thread while it runs.
    const QString path = path_;
    runInBackground(
        [path, side] {
            return decodePicture(
                path, [side](QSize declared) { return thumbnails::thumbnailSize(declared, side); });
        },
        this,
        [this, ticket, path, side](Result<DecodedPicture> decoded) {
            if (!generation_.isCurrent(ticket))
                return;
            // The old cover stays until this point, so the signal is sent just when the face
            // changes between having a cover and having none, not when one cover follows another.
            const bool had = !cover_.isNull();
            // A failed decode leaves a null image, which paints as the placeholder; the null check
            // in loadCover then lets the same path be tried again.
            cover_ = decoded && decoded->ok() ? decoded->image : QImage();
            coverPath_ = path;
            coverSide_ = side;
            if (had != !cover_.isNull())
                emit coverReadyChanged();
            update();
        });
}

void DiscFace::paint(QPainter* painter) {
    disc::Cover cover;
    cover.picture = cover_;
    if (theme_) {
        cover.placeholder = generatedArtworkColors(seed_, theme_->colors());
        cover.glyphFamily = theme_->iconFamily();
    }
    disc::paintDiscFace(*painter, QRectF(0, 0, width(), height()), cover, cd_);
    ++paintCount_;
    emit painted();
}

}  // namespace lumora::ui
