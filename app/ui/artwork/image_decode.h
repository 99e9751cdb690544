#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace lumora::ui {

// Cover pictures come from tags and side files: untrusted input. Every picture the views
// show, sample or blur is decoded through decodePicture(), which reads the header
// first, refuses pictures too large to be covers, and decodes at a bounded size.
struct PictureLimits {
    // A declared side beyond this, or an area beyond kMaxArea, is refused unread.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxArea = 64'000'000;
    // No decode target is larger than this on either side.
    static constexpr int kMaxTargetSide = 1024;
};

enum class DecodeStatus {
    ok,
    unreadable,   // no such file, or no picture format recognised
    refused,      // the header declares a picture beyond PictureLimits
    undecodable,  // the header was fine, the picture data was not
};

struct DecodedPicture {
    QImage image;
    QSize declared;  // the size the header declared; invalid when unreadable
    DecodeStatus status = DecodeStatus::unreadable;

    bool ok() const noexcept { return status == DecodeStatus::ok; }
};

// Chooses the decode size from the size the header declares. Whatever it returns is
// clamped by clampDecodeTarget().
using DecodeTarget = std::function<QSize(QSize declared)>;

// Whether a picture of this declared size may be decoded at all.
bool pictureSizeAllowed(QSize declared) noexcept;

// target scaled down, proportions kept, until neither side exceeds kMaxTargetSide;
// each side at least 1. An invalid target yields an invalid size.
QSize clampDecodeTarget(QSize target) noexcept;

// The picture's own size (the decode target that changes nothing).
QSize ownSize(QSize declared);

// Decodes the picture at path (or in data) at target(declared), or at its own size
// clamped when target is empty. The scaling is done by the decoder where the format
// can (JPEG), else after a full decode of at most kMaxArea pixels.
// A format name ("png") spares the guess when the caller knows it.
DecodedPicture decodePicture(const QString& path, const DecodeTarget& target = {});
DecodedPicture decodePicture(const QByteArray& data, const DecodeTarget& target = {},
                             const char* format = nullptr);

}  // namespace lumora::ui
