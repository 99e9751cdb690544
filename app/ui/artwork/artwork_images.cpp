/*
 * Serves local cover pictures to QML images, cropped square, scaled to the drawn size and with
 * rounded corners. ArtworkSources writes the size, corner and path into an image address; the
 * provider parses that address again and starts a response, which asks the thumbnail cache for the
 * picture and shapes it when it arrives. The writer and the parser of the address must agree on
 * its format. Failures end in a finished response with a clear pixel.
 */
#include "ui/artwork/artwork_images.h"

#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "ui/artwork/thumbnail_names.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace lumora::ui {

namespace {

constexpr double kMaxCorner = 0.5;

// What a picture that cannot be shown comes as: an Image in error prints a warning for
// every missing cover, so the views get one clear pixel and show their placeholder.
QImage noPicture() {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    return pixel;
}

// Four fixed decimals, always with a point: a radius of 12 on a side of 160 is 0.075 and becomes
// "0.0750".
QString cornerText(double corner) {
    return QString::number(std::clamp(corner, 0.0, kMaxCorner), 'f', 4);
}

// The response of one address. Its result is written by a worker; the engine may drop
// the response at any time after finished(), so the worker reaches it only through a
// link that the response cuts when it goes.
class ArtworkImageResponse final : public QQuickImageResponse {
public:
    // Shared by the response and the cache's callback, so the mutex outlives whichever goes first.
    struct Link {
        std::mutex mutex;
        ArtworkImageResponse* response = nullptr;
    };

    ArtworkImageResponse() : link_(std::make_shared<Link>()) { link_->response = this; }

    // Waits for a callback that is just delivering; one that comes later finds no response and
    // drops its picture.
    ~ArtworkImageResponse() override {
        std::lock_guard lock(link_->mutex);
        link_->response = nullptr;
    }

    void start(ThumbnailCache& cache, const ArtworkImageId& id, int side) {
        // The callback captures the link and plain values, not the response. The shaping runs
        // before the lock is taken, so slow work does not hold up the destructor.
        ticket_ = cache.request(id.request, [link = link_, corner = id.corner, side](QImage image) {
            const QImage shaped = image.isNull() ? noPicture() : shapeCover(image, corner, side);
            std::lock_guard lock(link->mutex);
            if (ArtworkImageResponse* response = link->response) {
                response->image_ = shaped;
                emit response->finished();
            }
        });
    }

    // Takes the place of start() for an address that cannot be parsed; no ticket exists then,
    // which cancel() allows for.
    void fail() {
        image_ = noPicture();
        // Reported once the engine listens.
        QMetaObject::invokeMethod(
            this, [this] { emit finished(); }, Qt::QueuedConnection);
    }

    QQuickTextureFactory* textureFactory() const override {
        std::lock_guard lock(link_->mutex);
        return QQuickTextureFactory::textureFactoryForImage(image_.isNull() ? noPicture() : image_);
    }

    void cancel() override {
        if (ticket_)
            ticket_->cancel();
    }

private:
    std::shared_ptr<Link> link_;
    std::shared_ptr<ThumbnailTicket> ticket_;
    QImage image_;
};

}  // namespace

QString ArtworkImageId::toId() const {
    // The address reads kind/size/corner/path, with t for a bucket size and d for a direct one.
    const QChar kind = request.kind == ThumbnailRequest::Kind::bucket ? u't' : u'd';
    return QString(kind) + u'/' + QString::number(request.size) + u'/' + cornerText(corner) + u'/' +
           QString::fromLatin1(platform::encodeFileName(request.path).toPercentEncoding());
}

std::optional<ArtworkImageId> ArtworkImageId::parse(const QString& id) {
    // The engine hands the address back partly decoded; '%' itself always stays
    // encoded, so decoding once more gives the path exactly.
    const qsizetype first = id.indexOf(u'/');
    // A missing slash passes -1 on to the next search, so one test of the third covers them all.
    // Slashes after the third belong to the path.
    const qsizetype second = first < 0 ? -1 : id.indexOf(u'/', first + 1);
    const qsizetype third = second < 0 ? -1 : id.indexOf(u'/', second + 1);
    if (third < 0)
        return std::nullopt;
    const QStringView kind = QStringView(id).left(first);
    bool sizeOk = false;
    bool cornerOk = false;
    const int size = QStringView(id).mid(first + 1, second - first - 1).toInt(&sizeOk);
    const double corner = QStringView(id).mid(second + 1, third - second - 1).toDouble(&cornerOk);
    // The corner test is written as a negated range so that NaN is refused too.
    if (!sizeOk || !cornerOk || size < 0 || !(corner >= 0.0 && corner <= kMaxCorner))
        return std::nullopt;
    ArtworkImageId parsed;
    if (kind == u"t")
        parsed.request.kind = ThumbnailRequest::Kind::bucket;
    else if (kind == u"d")
        parsed.request.kind = ThumbnailRequest::Kind::direct;
    else
        return std::nullopt;
    // Bucket sizes must be a multiple of the step within the bucket range; direct sizes are only
    // required not to be negative.
    if (parsed.request.kind == ThumbnailRequest::Kind::bucket &&
        (size < thumbnails::kBucketStep || size > thumbnails::kLargestBucket ||
         size % thumbnails::kBucketStep != 0))
        return std::nullopt;
    parsed.request.size = size;
    // The path's own bytes, which need not be UTF-8.
    parsed.request.path =
        platform::decodeFileName(QByteArray::fromPercentEncoding(id.mid(third + 1).toUtf8()));
    parsed.corner = corner;
    if (parsed.request.path.isEmpty())
        return std::nullopt;
    return parsed;
}

QImage shapeCover(const QImage& picture, double corner, int drawnSide) {
    if (picture.isNull())
        return {};
    // A 600 x 400 picture is cut to the middle 400 x 400, starting at x = 100. With a drawn side
    // of 200 it is then halved, and a corner of 0.1 gives a radius of 20. Cropping comes first so
    // that scaling to a square does not distort.
    const int square = std::min(picture.width(), picture.height());
    const QRect centre((picture.width() - square) / 2, (picture.height() - square) / 2, square,
                       square);
    QImage cropped = centre.size() == picture.size() ? picture : picture.copy(centre);
    // Scales down only; a smaller picture keeps its own size.
    if (drawnSide > 0 && drawnSide < square)
        cropped =
            cropped.scaled(drawnSide, drawnSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int side = cropped.width();
    // The corner is a share of the side, so 0.5 makes a full circle at any size.
    const double radius = std::clamp(corner, 0.0, kMaxCorner) * side;
    if (radius < 0.5)
        return cropped;
    QImage shaped(side, side, QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The picture is the brush, so the rounded shape is filled with it and its edge is smoothed
    // against the clear background.
    painter.setBrush(QBrush(cropped));
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.end();
    return shaped;
}

ArtworkImageProvider::ArtworkImageProvider(std::shared_ptr<ThumbnailCache> cache)
    : cache_(std::move(cache)) {}

QQuickImageResponse* ArtworkImageProvider::requestImageResponse(const QString& id,
                                                                const QSize& requestedSize) {
    auto* response = new ArtworkImageResponse();
    // The Image asks for its drawn size (sourceSize x its window's pixel ratio).
    const int side = requestedSize.isValid()
                         ? std::max(0, std::min(requestedSize.width(), requestedSize.height()))
                         : 0;
    if (const std::optional<ArtworkImageId> parsed = ArtworkImageId::parse(id))
        response->start(*cache_, *parsed, side);
    else
        response->fail();
    return response;
}

void registerArtworkImages(QQmlEngine& engine, ServiceContainer& container) {
    if (!container.isDeclared<ArtworkThumbnails>())
        return;
    const QString id = QString::fromLatin1(ArtworkImageProvider::kProviderId);
    // Removed first so that registering again replaces the provider. The engine takes ownership of
    // the new one.
    engine.removeImageProvider(id);
    engine.addImageProvider(id,
                            new ArtworkImageProvider(container.get<ArtworkThumbnails>().cache()));
}

QString ArtworkSources::source(const QString& path, qreal side, qreal ratio, qreal radius,
                               bool circle) const {
    // The negated test also refuses a NaN side; the empty address leaves the view without a
    // picture to load.
    if (!thumbnails::isLocalPicture(path) || !(side > 0.0))
        return {};
    const double physical = side * (ratio > 0.0 ? ratio : 1.0);
    ArtworkImageId id;
    id.request.path = path;
    if (const std::optional<int> bucket = thumbnails::bucketFor(physical)) {
        id.request.kind = ThumbnailRequest::Kind::bucket;
        id.request.size = *bucket;
    } else {
        id.request.kind = ThumbnailRequest::Kind::direct;
        id.request.size = thumbnails::directSideFor(physical);
    }
    // Divided by the logical side, so the pixel ratio drops out: side 160 and radius 8 give 0.05,
    // which at ratio 2 rounds a 320 pixel picture by 16. A radius above half the side is capped
    // when the address is written.
    id.corner = circle ? kMaxCorner : std::max(0.0, double(radius)) / side;
    return QStringLiteral("image://") + QLatin1String(ArtworkImageProvider::kProviderId) + u'/' +
           id.toId();
}

bool ArtworkSources::isLocal(const QString& path) const {
    return thumbnails::isLocalPicture(path);
}

}  // namespace lumora::ui
