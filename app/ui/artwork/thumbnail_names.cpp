/*
 * Pure functions that choose a thumbnail's size and file name; the same input gives the same name,
 * which is how a stored file is found again.
 */
#include "ui/artwork/thumbnail_names.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui::thumbnails {

std::optional<int> bucketFor(double physical) noexcept {
    if (!(physical <= kLargestBucket))  // NaN too
        return std::nullopt;
    // 100 gives 2 steps and 128; 0 gives 0 steps and is raised to 64.
    const int steps = static_cast<int>(std::ceil(physical / kBucketStep));
    return std::clamp(steps * kBucketStep, kBucketStep, kLargestBucket);
}

int directSideFor(double physical) noexcept {
    if (!(physical > 0))
        return 0;
    // 400 becomes 448. The cap keeps the result within int: 1e6 is exactly 15625 steps.
    return static_cast<int>(std::ceil(std::min(physical, 1e6) / kBucketStep)) * kBucketStep;
}

std::uint64_t pathHash(QStringView path) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const QChar unit : path) {
        h ^= unit.unicode();
        h *= 0x100000001b3ULL;
    }
    return h & 0x7FFFFFFFFFFFFFFFULL;
}

// An edited picture has a new modification time and so gets a new name.
QString fileName(QStringView picturePath, std::int64_t modifiedMs, int bucket) {
    return QStringLiteral("%1_%2_%3.png")
        .arg(QString::number(pathHash(picturePath), 16))
        .arg(modifiedMs)
        .arg(bucket);
}

QSize thumbnailSize(QSize picture, int bucket) noexcept {
    const int w = picture.width();
    const int h = picture.height();
    if (w < 1 || h < 1 || bucket < 1)
        return {};
    // The shorter side decides: 1000 x 600 in bucket 128 becomes 213 x 128, while 100 x 50 stays
    // as it is.
    if (h < w) {
        const int side = std::min(bucket, h);
        return {std::max(1, int(std::lround(double(w) * side / h))), side};
    }
    const int side = std::min(bucket, w);
    return {side, std::max(1, int(std::lround(double(h) * side / w)))};
}

bool isLocalPicture(QStringView path) noexcept {
    return !path.isEmpty() && !path.startsWith(u"http://") && !path.startsWith(u"https://");
}

}  // namespace lumora::ui::thumbnails
