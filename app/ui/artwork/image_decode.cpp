/*
 * Decodes cover pictures at a bounded size, from a file or from bytes in memory. Both
 * decodePicture() overloads open a device, build a reader on it and hand over to decodeWith(),
 * which checks the declared size, picks and clamps the target, and only then reads pixels. Every
 * early exit carries a status, so a null image always comes with a reason.
 */
#include "ui/artwork/image_decode.h"

#include "core/platform/file_names.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace lumora::ui {

namespace {

// Qt's own allocation guard, set to what the limits above admit (kMaxArea pixels of 4
// bytes each, rounded up), so that a picture passing our checks is never cut short by
// it and nothing larger is ever allocated by a reader.
constexpr int kAllocationLimitMb =
    static_cast<int>((PictureLimits::kMaxArea * 4 + (1 << 20) - 1) / (1 << 20));

// The limit is global to QImageReader, so one call serves the whole process; call_once keeps that
// true when several threads decode.
void setReaderLimitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kAllocationLimitMb); });
}

DecodedPicture decodeWith(QImageReader& reader, const DecodeTarget& target) {
    setReaderLimitOnce();
    DecodedPicture result;
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty()) {
        result.status = DecodeStatus::unreadable;
        return result;
    }
    // Recorded before the limits are checked, so a refused picture still reports its size.
    result.declared = declared;
    if (!pictureSizeAllowed(declared)) {
        result.status = DecodeStatus::refused;
        return result;
    }
    // An empty target function means the picture's own size. A target with a side below 1 comes
    // back invalid and ends as refused.
    const QSize wanted = clampDecodeTarget(target ? target(declared) : ownSize(declared));
    if (!wanted.isValid()) {
        result.status = DecodeStatus::refused;
        return result;
    }
    // Must come before read(), which applies the scaling.
    if (wanted != declared)
        reader.setScaledSize(wanted);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.status = DecodeStatus::undecodable;
        return result;
    }
    result.image = std::move(image);
    result.status = DecodeStatus::ok;
    return result;
}

}  // namespace

bool pictureSizeAllowed(QSize declared) noexcept {
    if (declared.width() < 1 || declared.height() < 1)
        return false;
    if (declared.width() > PictureLimits::kMaxSide || declared.height() > PictureLimits::kMaxSide)
        return false;
    // Both limits matter: 16384 x 16384 passes the side check but has 268 million pixels, while
    // 8000 x 8000 is just allowed.
    return std::int64_t{declared.width()} * declared.height() <= PictureLimits::kMaxArea;
}

QSize clampDecodeTarget(QSize target) noexcept {
    if (target.width() < 1 || target.height() < 1)
        return {};
    const int longer = std::max(target.width(), target.height());
    if (longer <= PictureLimits::kMaxTargetSide)
        return target;
    // 3000 x 2000 becomes 1024 x 683. The lower clamp keeps a thin strip alive: 16000 x 1 would
    // round to a height of 0.
    const double scale = double(PictureLimits::kMaxTargetSide) / longer;
    return {
        std::clamp(int(std::lround(target.width() * scale)), 1, PictureLimits::kMaxTargetSide),
        std::clamp(int(std::lround(target.height() * scale)), 1, PictureLimits::kMaxTargetSide)};
}

QSize ownSize(QSize declared) {
    return declared;
}

DecodedPicture decodePicture(const QString& path, const DecodeTarget& target) {
    QFile file;
    if (!platform::openForReading(file, path))
        return {};
    // The reader keeps only a pointer to the device, so file is declared first and outlives it.
    QImageReader reader(&file);
    return decodeWith(reader, target);
}

DecodedPicture decodePicture(const QByteArray& data, const DecodeTarget& target,
                             const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // An empty format name lets the reader detect the format from the data.
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    return decodeWith(reader, target);
}

}  // namespace lumora::ui
