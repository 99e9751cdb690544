/*
 * Serves picture requests on its own thread pool. request() wraps each one in a Pending and starts
 * load(), which decodes a direct request straight away, answers a bucket request from its stored
 * PNG, or sends it through the gate to runCreation(). The mutex and done flag in Pending settle
 * the race between a job and a cancellation. The directory is resolved once and, when shared,
 * judged before use. Jobs hold a bare this, so the destructor closes the gate and drains the pool
 * before the members go.
 */
#include "ui/artwork/thumbnail_cache.h"

#include "core/platform/file_names.h"
#include "ui/artwork/image_decode.h"
#include "ui/artwork/thumbnail_names.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace lumora::ui {

namespace {

// Qt writes the rows of a PNG of this quality uncompressed (3 bytes a pixel, 48 KB for
// 128 x 128): a thumbnail is read far more often than it is made, and reading it back
// is then little more than a copy, about twice as fast as a deflated one.
constexpr int kPngQuality = 100;

}  // namespace

ThumbnailDirectory defaultThumbnailDirectory() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        return {QDir(cache).filePath(QStringLiteral("thumbs")), false};
    // Marked shared, so directoryReadable() and prepareDirectoryForWriting() check its owner and
    // mode before using it.
    return {QDir(QDir::tempPath()).filePath(QStringLiteral("lumora_thumbs")), true};
}

DirectoryState sharedDirectoryState(const QString& path) {
    struct stat st {};
    // lstat looks at the entry itself, so a link to a directory fails S_ISDIR below. Only ENOENT
    // counts as absent; another error, such as a parent that cannot be searched, is a refusal.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? DirectoryState::absent : DirectoryState::refused;
    // The mode must be exactly 0700: 0755 is refused, and so is 0500.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700)
        return DirectoryState::refused;
    return DirectoryState::usable;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not reach commit(), which would put the cut file over
    // a good one.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Gives an empty array on failure, which storeEncoded() takes as nothing to store.
QByteArray encodeThumbnail(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kPngQuality);
    if (!writer.write(image))
        return {};
    return bytes;
}

// One request: delivered exactly once, by whichever comes first of its job and a
// cancellation.
struct ThumbnailCache::Pending final : ThumbnailTicket {
    Pending(std::weak_ptr<ThumbnailCache> owner, ThumbnailRequest r, Delivery d)
        : cache(std::move(owner)), request(std::move(r)), deliver(std::move(d)) {}

    // The first caller sets done and moves the delivery out under the lock; later callers return.
    // The delivery runs after the lock is released, so it may call cancel() on its own ticket
    // without a deadlock.
    void finish(const QImage& image) {
        Delivery d;
        {
            std::lock_guard lock(mutex);
            if (done)
                return;
            done = true;
            d = std::move(deliver);
        }
        d(image);
    }

    // Delivers a null image on the calling thread unless a result came first. The gate is called
    // without this mutex held, so the two locks never nest here. If withdraw() comes too late, the
    // admitted job sees cancelled in runCreation() and stops.
    void cancel() override {
        std::optional<ThumbnailGate::Ticket> queued;
        {
            std::lock_guard lock(mutex);
            if (done)
                return;
            cancelled = true;
            queued = waiting;
        }
        if (queued) {
            if (const auto owner = cache.lock())
                owner->gate_.withdraw(*queued);
        }
        finish({});
    }

    bool isCancelled() {
        std::lock_guard lock(mutex);
        return cancelled;
    }

    // Weak, so that a ticket kept by a view does not keep the cache alive.
    const std::weak_ptr<ThumbnailCache> cache;
    const ThumbnailRequest request;
    // Guards deliver, done, cancelled and waiting; cache and request are const and read without
    // it.
    std::mutex mutex;
    Delivery deliver;
    bool done = false;
    bool cancelled = false;
    // The gate ticket, set by load() before the job enters the gate and reset by runCreation()
    // once it is admitted.
    std::optional<ThumbnailGate::Ticket> waiting;
};

ThumbnailCache::ThumbnailCache(ThumbnailDirectoryResolver resolver)
    : resolver_(std::move(resolver)), gate_(pool_) {}

ThumbnailCache::~ThumbnailCache() {
    // Closing first makes waiting creations deliver a null image instead of starting. The wait
    // must follow, as running jobs still use the gate and the pool through this.
    gate_.close();
    pool_.waitForDone();
}

std::shared_ptr<ThumbnailTicket> ThumbnailCache::request(ThumbnailRequest request,
                                                         Delivery deliver) {
    // weak_from_this() is empty unless a shared_ptr owns the cache; cancel() would then still
    // deliver, but could not withdraw a queued creation.
    auto pending =
        std::make_shared<Pending>(weak_from_this(), std::move(request), std::move(deliver));
    pool_.start([this, pending] { load(pending); });
    return pending;
}

void ThumbnailCache::waitForIdle() {
    pool_.waitForDone();
}

ThumbnailDirectory ThumbnailCache::directory() {
    // Threads that arrive during the first call wait for it; afterwards directory_ never changes
    // and is read without a lock. Without a resolver the path stays empty, which turns storage
    // off.
    std::call_once(resolved_, [this] {
        if (resolver_)
            directory_ = resolver_();
    });
    return directory_;
}

QString ThumbnailCache::thumbnailPath(const QString& picturePath, int bucket) {
    const ThumbnailDirectory dir = directory();
    if (dir.path.isEmpty())
        return {};
    const std::optional<qint64> modified = platform::regularFileModifiedMs(picturePath);
    if (!modified)
        return {};
    return QDir(dir.path).filePath(thumbnails::fileName(picturePath, *modified, bucket));
}

bool ThumbnailCache::directoryReadable() {
    const ThumbnailDirectory dir = directory();
    if (dir.path.isEmpty())
        return false;
    if (!dir.shared)
        return true;
    std::lock_guard lock(directoryMutex_);
    if (sharedVerdict_)
        return *sharedVerdict_;
    const DirectoryState state = sharedDirectoryState(dir.path);
    // Absent is not remembered, since a later store may create the directory; usable and refused
    // are final for this cache.
    if (state != DirectoryState::absent)
        sharedVerdict_ = state == DirectoryState::usable;
    return state == DirectoryState::usable;
}

bool ThumbnailCache::prepareDirectoryForWriting() {
    const ThumbnailDirectory dir = directory();
    if (dir.path.isEmpty())
        return false;
    if (!dir.shared)
        return QDir().mkpath(dir.path);
    std::lock_guard lock(directoryMutex_);
    if (sharedVerdict_)
        return *sharedVerdict_;
    if (sharedDirectoryState(dir.path) == DirectoryState::absent) {
        const QFileInfo info(dir.path);
        // mkpath makes only the parents. The last level is made by mkdir with owner-only
        // permissions, so it is never open to others, even briefly.
        QDir().mkpath(info.absolutePath());
        // Fails when someone made it meanwhile; the check below judges what is there.
        QDir().mkdir(dir.path,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const DirectoryState state = sharedDirectoryState(dir.path);
    if (state != DirectoryState::absent)
        sharedVerdict_ = state == DirectoryState::usable;
    return state == DirectoryState::usable;
}

std::optional<QImage> ThumbnailCache::readStored(const QString& thumbPath) {
    QFile file(thumbPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    DecodedPicture decoded = decodePicture(bytes, {}, "png");
    if (decoded.ok())
        return std::move(decoded.image);
    // Read but not decodable (cut short, overwritten): made anew by the caller.
    QFile::remove(thumbPath);
    return std::nullopt;
}

std::optional<QImage> ThumbnailCache::create(const QString& picturePath, int bucket) {
    // The callback turns the size the picture declares into the size wanted, so 1000 x 600 in
    // bucket 128 asks for 213 x 128.
    DecodedPicture decoded = decodePicture(picturePath, [bucket](QSize declared) {
        return thumbnails::thumbnailSize(declared, bucket);
    });
    if (!decoded.ok())
        return std::nullopt;
    return std::move(decoded.image);
}

bool ThumbnailCache::store(const QString& thumbPath, const QImage& thumbnail) {
    if (thumbPath.isEmpty() || thumbnail.isNull())
        return false;
    return storeEncoded(thumbPath, encodeThumbnail(thumbnail));
}

bool ThumbnailCache::storeEncoded(const QString& thumbPath, const QByteArray& png) {
    if (thumbPath.isEmpty() || png.isEmpty() || !prepareDirectoryForWriting())
        return false;
    return writeFileAtomically(thumbPath, png);
}

void ThumbnailCache::load(const std::shared_ptr<Pending>& pending) {
    // Nothing to deliver here: cancel() calls finish() itself.
    if (pending->isCancelled())
        return;
    const ThumbnailRequest& request = pending->request;
    if (!thumbnails::isLocalPicture(request.path)) {
        pending->finish({});
        return;
    }
    // Direct requests neither touch the directory nor take a gate slot.
    if (request.kind == ThumbnailRequest::Kind::direct) {
        const int side = request.size;
        DecodedPicture decoded = decodePicture(request.path, [side](QSize declared) {
            return side > 0 ? thumbnails::thumbnailSize(declared, side) : declared;
        });
        pending->finish(decoded.ok() ? decoded.image : QImage());
        return;
    }
    // A missing picture ends here, without taking a creation slot.
    if (!platform::regularFileModifiedMs(request.path)) {
        pending->finish({});
        return;
    }
    // An empty path means there is no directory; the thumbnail is then still made and delivered,
    // only not stored.
    const QString thumbPath = thumbnailPath(request.path, request.size);
    if (!thumbPath.isEmpty() && directoryReadable()) {
        if (std::optional<QImage> stored = readStored(thumbPath)) {
            pending->finish(*stored);
            return;
        }
    }
    // Missing, unreadable or not decodable: made anew, two at a time.
    const ThumbnailGate::Ticket ticket = gate_.reserve();
    {
        // The ticket is published before enter(), so a cancellation can find the job as soon as it
        // is queued. One that falls between the two withdraws nothing, and runCreation() catches
        // it.
        std::lock_guard lock(pending->mutex);
        if (pending->done)
            return;
        pending->waiting = ticket;
    }
    gate_.enter(ticket, [this, pending, thumbPath](bool admitted) {
        if (!admitted) {
            pending->finish({});
            return;
        }
        runCreation(pending, thumbPath);
    });
}

void ThumbnailCache::runCreation(const std::shared_ptr<Pending>& pending,
                                 const QString& thumbPath) {
    {
        // From here the job is out of the queue, so the ticket is cleared and a cancellation has
        // nothing to withdraw.
        std::lock_guard lock(pending->mutex);
        pending->waiting.reset();
        if (pending->cancelled || pending->done)
            return;
    }
    // Another load may have made it while this one waited.
    if (!thumbPath.isEmpty() && directoryReadable()) {
        if (std::optional<QImage> stored = readStored(thumbPath)) {
            pending->finish(*stored);
            return;
        }
    }
    std::optional<QImage> created = create(pending->request.path, pending->request.size);
    if (!created) {
        pending->finish({});
        return;
    }
    pending->finish(*created);
    // Encoded and stored after the view has its picture, outside this slot.
    if (!thumbPath.isEmpty())
        pool_.start([this, thumbPath, image = *created] { store(thumbPath, image); });
}

}  // namespace lumora::ui
