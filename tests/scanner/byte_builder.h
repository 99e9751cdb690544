/*
 * Builds integers of fixed byte order and, from them, MP4 boxes and ID3v2.3 tags for the scanner
 * tests. Containers are made from the inside out, because each size field is computed from content
 * that is already finished.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstdint>

namespace lumora::test {

// Little helpers to lay out binary fixtures byte by byte.
inline QByteArray be32Bytes(std::uint32_t v) {
    QByteArray b(4, '\0');
    // The highest byte goes first: 0x01020304 becomes 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    return b;
}
inline QByteArray be64Bytes(std::uint64_t v) {
    return be32Bytes(static_cast<std::uint32_t>(v >> 32)) +
           be32Bytes(static_cast<std::uint32_t>(v & 0xffffffffU));
}
inline QByteArray be16Bytes(std::uint16_t v) {
    QByteArray b(2, '\0');
    b[0] = static_cast<char>(v >> 8);
    b[1] = static_cast<char>(v & 0xff);
    return b;
}
inline QByteArray le32Bytes(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
}
inline QByteArray le64Bytes(std::uint64_t v) {
    return le32Bytes(static_cast<std::uint32_t>(v & 0xffffffffU)) +
           le32Bytes(static_cast<std::uint32_t>(v >> 32));
}

// An MP4 box: 32-bit size, type, content.
inline QByteArray mp4Box(const char* type, const QByteArray& content) {
    // The size includes its own four bytes and the type's four, so 4 bytes of content give 12.
    // Exactly four characters are read from type.
    return be32Bytes(static_cast<std::uint32_t>(8 + content.size())) + QByteArray(type, 4) +
           content;
}

// A freeform "----" item with mean, name and data boxes.
inline QByteArray freeformItem(const QByteArray& mean, const QByteArray& name,
                               const QByteArray& value) {
    // The mean and name boxes have four bytes ahead of their text, the data box eight; a reader
    // has to skip them.
    const QByteArray flags(4, '\0');
    return mp4Box("----", mp4Box("mean", flags + mean) + mp4Box("name", flags + name) +
                              mp4Box("data", QByteArray(8, '\0') + value));
}

// A file whose ilst holds the given items.
inline QByteArray mp4WithItems(const QByteArray& items) {
    return mp4Box("ftyp", "M4A \0\0\0\0") +
           mp4Box("moov",
                  mp4Box("udta", mp4Box("meta", QByteArray(4, '\0') + mp4Box("ilst", items))));
}

// An ID3v2.3 tag with text frames (id, Latin-1 text).
inline QByteArray id3v23(const QList<QPair<QByteArray, QByteArray>>& frames) {
    QByteArray body;
    for (const auto& [id, text] : frames) {
        // The leading zero marks Latin-1 text and counts towards the frame size, so "Song" has
        // size 5.
        const QByteArray content = QByteArray(1, '\0') + text;
        body += id + be32Bytes(static_cast<std::uint32_t>(content.size())) + QByteArray(2, '\0') +
                content;
    }
    // The length is given because the literal holds zero bytes.
    QByteArray header("ID3\x03\x00\x00", 6);
    const auto size = static_cast<std::uint32_t>(body.size());
    // Unlike the plain frame sizes above, the tag size uses seven bits per byte and leaves out the
    // ten header bytes. A body of 200 bytes is written as 00 00 01 48.
    for (int shift = 21; shift >= 0; shift -= 7)
        header += static_cast<char>((size >> shift) & 0x7f);
    return header + body;
}

}  // namespace lumora::test
