#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace lumora {

// SHA-1 as 40 lower-case hexadecimal digits.
QString sha1Hex(const QByteArray& bytes);
// sha1Hex of the UTF-8 form (a lone surrogate becomes U+FFFD).
QString sha1OfString(const QString& text);

// Identifiers derived from what they name, so the same file, artist or album always
// gets the same one.
namespace id_factory {

// Trimmed, lower case, each run of white space one blank.
QString normalize(const QString& name);
// "tr_" + 16 hex digits of the location exactly as stored (case and separators count),
// over its bytes: a file name that is not UTF-8 keeps its own.
QString trackId(const QString& location);
// "ar_" + 16 hex digits of the normalised name.
QString artistId(const QString& name);
// "al_" + 16 hex digits of normalised album artist, U+0000, normalised title.
QString albumId(const QString& albumArtist, const QString& title);

}  // namespace id_factory

// "pl_" + creation time in ms, base 36, + random number, base 36, no separator.
QString playlistId(std::int64_t createdAtMs, std::uint32_t random);

}  // namespace lumora
