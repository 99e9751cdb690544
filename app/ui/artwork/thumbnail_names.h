#pragma once

#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace lumora::ui::thumbnails {

// Thumbnails are kept in six sizes: a picture drawn at p physical pixels uses the
// smallest multiple of 64 not below p, at least 64; above kLargestBucket it is decoded
// directly at the drawn size and not stored.
inline constexpr int kBucketStep = 64;
inline constexpr int kLargestBucket = 384;

// The size bucket for a drawn side of physical pixels; none above kLargestBucket.
std::optional<int> bucketFor(double physical) noexcept;

// The side a picture drawn larger than the largest bucket is decoded at: the drawn side
// raised to a multiple of 64, so that a view growing pixel by pixel (a window being
// resized) decodes its picture again only every 64 pixels.
int directSideFor(double physical) noexcept;

// FNV-1a (64 bits) over the path's UTF-16 code units, each taken whole, with the top
// bit cleared.
std::uint64_t pathHash(QStringView path) noexcept;

// "<hash in lower-case hex>_<modification ms>_<bucket>.png".
QString fileName(QStringView picturePath, std::int64_t modifiedMs, int bucket);

// The stored thumbnail's size: the picture scaled so that its shorter side is the
// bucket (a landscape picture by its height, any other by its width), never enlarged.
QSize thumbnailSize(QSize picture, int bucket) noexcept;

// Whether a picture reference names a local file (network addresses are never loaded).
bool isLocalPicture(QStringView path) noexcept;

}  // namespace lumora::ui::thumbnails
