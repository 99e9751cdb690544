#pragma once

#include "data/local/scan/byte_source.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace TagLib {
class String;
}
namespace TagLib::ID3v2 {
class Tag;
}

namespace lumora::scan {

// The fields of an ID3v2 tag that the library uses.
struct Id3Fields {
    std::optional<QString> title;           // TIT2
    std::optional<QString> leadPerformer;   // TPE1
    std::optional<QString> originalArtist;  // TOPE
    std::optional<QString> band;            // TPE2
    std::optional<QString> album;           // TALB
    std::optional<int> year;
    std::optional<int> originalYear;  // TDOR
    std::optional<int> trackNo;
    std::optional<int> discNo;
    std::optional<QByteArray> picture;  // front cover, else the first picture
    std::optional<QString> pictureMime;
    QMap<QString, QString> userText;  // TXXX by description
};

Id3Fields id3Fields(const TagLib::ID3v2::Tag& tag);

// A TagLib string as a QString, every character kept.
QString toQString(const TagLib::String& s);

// The ID3v2 tag starting at offset, parsed from exactly its own bytes (the declared
// size is checked against the source's length); none when absent or damaged.
std::optional<Id3Fields> id3At(const ByteSource& source, std::int64_t offset);

// The leading number of "3" or "3/12"; none when there is none.
std::optional<int> leadingNumber(const QString& text);

}  // namespace lumora::scan
