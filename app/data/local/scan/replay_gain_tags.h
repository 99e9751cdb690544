#pragma once

#include "data/local/scan/byte_source.h"
#include "domain/track.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::scan {

// ReplayGain values as tags carry them: text gains ("-7.32 dB"), text peaks and EBU
// R128 Q7.8 integers. Values outside plausible ranges count as absent.

// Gain in dB of a text such as "+3.50 dB"; none unless finite and |gain| <= 30.
std::optional<double> parseReplayGainDb(const QString& text);
// Gain in dB of an R128 field (Q7.8 relative to -23 LUFS), shifted to the ReplayGain
// reference; none unless an integer and |gain| <= 30.
std::optional<double> parseR128Gain(const std::optional<QString>& text);
// Peak of a text; none unless finite and in (0, 10].
std::optional<double> parseReplayGainPeak(const QString& text);

// Dedicated value lists of a tag format that keeps the four fields apart (Vorbis).
struct ReplayGainLists {
    QStringList trackGain;
    QStringList trackPeak;
    QStringList albumGain;
    QStringList albumPeak;
};

// The tag's gains and peaks (source tag) from fields by name and the dedicated lists;
// none when neither gain is known (peaks alone are not kept).
std::optional<ReplayGainInfo> replayGainFromFields(const QMap<QString, QString>& fields,
                                                   const ReplayGainLists& lists = {});

// The ReplayGain of an MP4 file's freeform "----" items under moov/udta/meta/ilst.
// Every box size is checked against its parent before use; a damaged structure ends
// the walk keeping what was found, a read error gives none.
std::optional<ReplayGainInfo> readMp4ReplayGain(const ByteSource& source);
std::optional<ReplayGainInfo> readMp4ReplayGainFile(const QString& path);

// One freeform item's (name, value), or none.
std::optional<std::pair<QString, QString>> parseMp4Freeform(const QByteArray& bytes);

// A box of an MP4 file: its type and content range.
struct Mp4Box {
    QByteArray type;
    std::int64_t contentStart = 0;
    std::int64_t end = 0;
};

// The box header at start within [start, end), or none when it does not fit.
std::optional<Mp4Box> mp4BoxAt(const ByteSource& source, std::int64_t start, std::int64_t end);
// The first box of type among the boxes of [start, end).
std::optional<Mp4Box> mp4FindBox(const ByteSource& source, const QByteArray& type,
                                 std::int64_t start, std::int64_t end);
// Whether some track's first sample description (moov/trak/mdia/minf/stbl/stsd) is ALAC.
bool mp4HasAlac(const ByteSource& source);

}  // namespace lumora::scan
