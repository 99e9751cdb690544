#pragma once

#include "ui/artwork/thumbnail_gate.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace lumora::ui {

// Where thumbnails live. A shared directory lies where other users can create files
// (the system's temporary directory): it is used only while it is ours alone.
struct ThumbnailDirectory {
    QString path;  // empty: none (nothing is read or stored)
    bool shared = false;
};

using ThumbnailDirectoryResolver = std::function<ThumbnailDirectory()>;

// The per-user cache directory's "thumbs", or, when there is none, "lumora_thumbs" in
// the system's temporary directory (shared).
ThumbnailDirectory defaultThumbnailDirectory();

// Whether a shared directory may be used: absent (it will be made private), or a real
// directory (not a link) owned by this user with no access for anyone else.
enum class DirectoryState { usable, absent, refused };
DirectoryState sharedDirectoryState(const QString& path);

// Writes bytes to path through a uniquely named temporary file in the same folder that
// is then renamed over path, so readers never see a partial file and concurrent
// writers never mix their bytes.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// The PNG form of a thumbnail.
QByteArray encodeThumbnail(const QImage& image);

// What a view asks for: a thumbnail of a size bucket (made once, then read from disk),
// or a picture decoded directly at a side (or at its own size when side is 0).
struct ThumbnailRequest {
    enum class Kind { bucket, direct };
    QString path;
    Kind kind = Kind::bucket;
    int size = 0;  // the bucket, or the direct side in physical pixels (0: own size)
};

// One request in flight; cancel() drops it and takes a waiting creation out of the
// queue. The delivery runs exactly once, on a worker thread: the image, or a null
// image when the picture cannot be shown (or the request was cancelled).
class ThumbnailTicket {
public:
    virtual ~ThumbnailTicket() = default;
    virtual void cancel() = 0;
};

// The thumbnail cache of the views: thumbnail files in the resolved directory, at most
// two creations at a time, every decode off the UI thread. Shared by every engine's
// image provider; it outlives them through its shared handle. Thread-safe.
class ThumbnailCache : public std::enable_shared_from_this<ThumbnailCache> {
public:
    using Delivery = std::function<void(QImage image)>;

    explicit ThumbnailCache(ThumbnailDirectoryResolver resolver = defaultThumbnailDirectory);
    ~ThumbnailCache();
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    std::shared_ptr<ThumbnailTicket> request(ThumbnailRequest request, Delivery deliver);

    // The directory, chosen on first use and kept.
    ThumbnailDirectory directory();
    // The thumbnail file of a picture in a bucket; empty when the picture is missing.
    QString thumbnailPath(const QString& picturePath, int bucket);

    // The steps of a bucket load, run on the calling thread (workers, benchmarks).
    // Reads a stored thumbnail: none when absent; a stored file that does not decode is
    // deleted (and none returned).
    std::optional<QImage> readStored(const QString& thumbPath);
    // Decodes the picture at the bucket's size.
    std::optional<QImage> create(const QString& picturePath, int bucket);
    // Stores the thumbnail as PNG; false when nothing was stored.
    bool store(const QString& thumbPath, const QImage& thumbnail);
    bool storeEncoded(const QString& thumbPath, const QByteArray& png);

    ThumbnailGate& gate() noexcept { return gate_; }
    // Waits until every pending job has finished (tests, shutdown).
    void waitForIdle();

private:
    struct Pending;
    friend struct Pending;

    void load(const std::shared_ptr<Pending>& pending);
    void runCreation(const std::shared_ptr<Pending>& pending, const QString& thumbPath);
    bool directoryReadable();
    bool prepareDirectoryForWriting();

    ThumbnailDirectoryResolver resolver_;
    std::once_flag resolved_;
    ThumbnailDirectory directory_;
    std::mutex directoryMutex_;
    std::optional<bool> sharedVerdict_;  // a shared directory found usable or refused
    QThreadPool pool_;
    ThumbnailGate gate_;
};

}  // namespace lumora::ui
