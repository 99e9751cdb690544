#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace lumora::scan {

// Random access to the bytes of one file (or of a buffer, in tests and fuzzing): reads
// up to n bytes at pos, fewer at the end, none past it. A read error throws.
struct ByteSource {
    std::int64_t length = 0;
    std::function<QByteArray(std::int64_t pos, std::int64_t n)> read;

    static ByteSource ofBuffer(const QByteArray& bytes);
};

// Big-endian and little-endian unsigned reads from a buffer; the caller checks bounds.
std::uint32_t be32(const QByteArray& bytes, qsizetype offset) noexcept;
std::uint16_t be16(const QByteArray& bytes, qsizetype offset) noexcept;
std::uint64_t be64(const QByteArray& bytes, qsizetype offset) noexcept;
std::uint32_t le32(const QByteArray& bytes, qsizetype offset) noexcept;
std::uint16_t le16(const QByteArray& bytes, qsizetype offset) noexcept;
std::uint64_t le64(const QByteArray& bytes, qsizetype offset) noexcept;

// Four bytes at offset as a four-character code (ISO 8859-1).
QByteArray fourCc(const QByteArray& bytes, qsizetype offset);

}  // namespace lumora::scan
