/*
 * Provides a ByteSource over memory and the integer reads with which headers are decoded. The
 * wider reads are put together from narrower ones, and all of them go through at().
 */
#include "data/local/scan/byte_source.h"

#include <algorithm>

namespace lumora::scan {

ByteSource ByteSource::ofBuffer(const QByteArray& bytes) {
    ByteSource source;
    source.length = bytes.size();
    // The lambda holds its own QByteArray, so the source may outlive the argument. Reading 4 bytes
    // at 8 of a 10-byte buffer gives 2.
    source.read = [bytes](std::int64_t pos, std::int64_t n) -> QByteArray {
        if (pos < 0 || n <= 0 || pos >= bytes.size())
            return {};
        const auto count = std::min<std::int64_t>(n, bytes.size() - pos);
        return bytes.mid(static_cast<qsizetype>(pos), static_cast<qsizetype>(count));
    };
    return source;
}

namespace {
// char may be signed; without the cast a byte of 0xFF would widen to -1 and spoil the higher bits.
std::uint8_t at(const QByteArray& bytes, qsizetype i) noexcept {
    return static_cast<std::uint8_t>(bytes[i]);
}
}  // namespace

std::uint32_t be32(const QByteArray& b, qsizetype o) noexcept {
    // Widened before shifting, as a byte of 128 or more shifted by 24 would not fit a signed int.
    return (std::uint32_t{at(b, o)} << 24) | (std::uint32_t{at(b, o + 1)} << 16) |
           (std::uint32_t{at(b, o + 2)} << 8) | std::uint32_t{at(b, o + 3)};
}

std::uint16_t be16(const QByteArray& b, qsizetype o) noexcept {
    return static_cast<std::uint16_t>((at(b, o) << 8) | at(b, o + 1));
}

std::uint64_t be64(const QByteArray& b, qsizetype o) noexcept {
    return (std::uint64_t{be32(b, o)} << 32) | be32(b, o + 4);
}

std::uint32_t le32(const QByteArray& b, qsizetype o) noexcept {
    return (std::uint32_t{at(b, o + 3)} << 24) | (std::uint32_t{at(b, o + 2)} << 16) |
           (std::uint32_t{at(b, o + 1)} << 8) | std::uint32_t{at(b, o)};
}

std::uint16_t le16(const QByteArray& b, qsizetype o) noexcept {
    return static_cast<std::uint16_t>((at(b, o + 1) << 8) | at(b, o));
}

std::uint64_t le64(const QByteArray& b, qsizetype o) noexcept {
    return (std::uint64_t{le32(b, o + 4)} << 32) | le32(b, o);
}

QByteArray fourCc(const QByteArray& bytes, qsizetype offset) {
    // Gives fewer than four bytes near the end, which then match no four-letter code.
    return bytes.mid(offset, 4);
}

}  // namespace lumora::scan
