#pragma once

#include "data/local/scan/raw_tags.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lumora::scan {

// Reads audio files into RawTags: TagLib for the published tag formats, our own
// parsers for the FLAC STREAMINFO block, the WAV "fmt " chunk, ALAC against AAC in MP4,
// Opus against Vorbis in Ogg, and DSF/DFF. Stateless; safe on any thread.
class TagReader {
public:
    // None for a file that neither the tag library nor our header parsers can read.
    static std::optional<RawTags> readOne(const QString& path);
    // In list order; a path given twice has one entry with its last result.
    static std::vector<std::pair<QString, std::optional<RawTags>>> readBatch(
        const QStringList& paths);
};

// STREAMINFO of a FLAC head (skipping a leading ID3v2 tag when the head holds it).
std::optional<HeaderProps> flacStreamInfo(const QByteArray& head);
// The first "fmt " chunk within a WAV file's first 1024 bytes.
std::optional<HeaderProps> wavFmt(const QByteArray& first1024);
// Trimmed values with empty ones dropped, order and duplicates kept.
QStringList cleanValues(const QStringList& values);

}  // namespace lumora::scan
