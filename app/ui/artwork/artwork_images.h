#pragma once

#include "ui/artwork/thumbnail_cache.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickAsyncImageProvider>
#include <QString>

#include <memory>
#include <optional>

class QQmlEngine;

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// The container's thumbnail cache. The image providers of every engine share it
// through its handle, so requests in flight never outlive it.
class ArtworkThumbnails final {
public:
    explicit ArtworkThumbnails(ThumbnailDirectoryResolver resolver = defaultThumbnailDirectory)
        : cache_(std::make_shared<ThumbnailCache>(std::move(resolver))) {}

    const std::shared_ptr<ThumbnailCache>& cache() const noexcept { return cache_; }

private:
    std::shared_ptr<ThumbnailCache> cache_;
};

// What an artwork image address names: a picture in a size bucket (a stored thumbnail)
// or decoded directly at a side, cropped to a square whose corners are rounded by a
// fraction of its side (0.5: a circle).
struct ArtworkImageId {
    ThumbnailRequest request;
    double corner = 0.0;

    // "<t|d>/<size>/<corner>/<percent-encoded path>".
    QString toId() const;
    static std::optional<ArtworkImageId> parse(const QString& id);
};

// The cover a view shows for an address: the centred square of the picture, made no
// larger than side pixels when side > 0 (so that it is drawn without resampling), its
// corners cut round (transparent outside) when corner > 0.
QImage shapeCover(const QImage& picture, double corner, int side = 0);

// "image://artwork/<id>": artwork pictures for QML's Image, loaded off the UI thread
// through the thumbnail cache, and made no larger than the Image's sourceSize there. A
// picture that cannot be shown comes as a single clear pixel (not an error, which Image
// would print as a warning for every such cover).
// Registered on each engine by registerArtworkImages().
class ArtworkImageProvider final : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kProviderId = "artwork";

    explicit ArtworkImageProvider(std::shared_ptr<ThumbnailCache> cache);

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

private:
    std::shared_ptr<ThumbnailCache> cache_;
};

// Puts the artwork image provider on engine when the container has the thumbnail cache
// (replacing one put there before).
void registerArtworkImages(QQmlEngine& engine, ServiceContainer& container);

// What Artwork.qml asks: where a picture drawn at a side comes from. QML singleton.
class ArtworkSources final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The address of the picture at path drawn in a square of side logical pixels at
    // ratio device pixels each, with the given corner radius (circle: round), or ""
    // when there is nothing to load (no local picture, nothing to draw yet).
    Q_INVOKABLE QString source(const QString& path, qreal side, qreal ratio, qreal radius,
                               bool circle) const;
    Q_INVOKABLE bool isLocal(const QString& path) const;
};

}  // namespace lumora::ui
