#pragma once

#include "data/local/scan/byte_source.h"
#include "data/local/scan/raw_tags.h"

#include <optional>

namespace lumora::scan {

// DSF and DSDIFF files read by our own parsers: stream properties from the container
// header, the ID3v2 tag (DSF: through the header's pointer; DFF: in an "ID3 " chunk)
// and DFF's DIIN title and artist as fallbacks. Every size is checked against the file
// length before use; any failure gives the fallback record, so a DSD file never fails.

std::optional<HeaderProps> dsfInfo(const QByteArray& head);
RawTags readDsf(const ByteSource& source);
RawTags readDff(const ByteSource& source);
// By extension ("dsf", otherwise DFF); the fallback record when the file cannot open.
RawTags readDsdFile(const QString& path, const QString& extension);
// The record of a DSD file that could not be read.
RawTags dsdFallback();

}  // namespace lumora::scan
