#pragma once

// Turning the bytes of a lyrics file into text. Unicode is decoded strictly; bytes that
// are not are tried as the two legacy Chinese code pages, and read as ISO 8859-1 when
// neither fits, so decoding as a whole always yields text.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora {

// UTF-8 (with or without its byte-order mark) or UTF-16 with a byte-order mark. No bytes
// give the empty text; malformed UTF-8 gives nothing. UTF-16 never fails: a last odd
// byte is ignored and unpaired surrogates are kept as they are.
std::optional<QString> decodeLyricsStrict(const QByteArray& bytes);

// GB18030, then Big5 (Windows code page 950); the first that accepts every byte wins.
// Nothing when neither does, for empty input, or when the converters are unavailable.
std::optional<QString> decodeWindowsCodePages(const QByteArray& bytes);

// Strict Unicode, then the legacy code pages, then ISO 8859-1 (one character per byte).
QString decodeLyricsBytes(const QByteArray& bytes);

}  // namespace lumora
