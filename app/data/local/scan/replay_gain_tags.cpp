/*
 * Turns ReplayGain values from tags into checked numbers and finds them, along with ALAC tracks,
 * in the box structure of MP4 files. The text parsers reject what is malformed or out of range,
 * and replayGainFromFields combines them into one result for named fields and dedicated lists
 * alike. On the MP4 side, mp4BoxAt validates one header against its enclosing range, and the other
 * walkers descend by passing a box's content range on as the next range to search. Freeform items
 * found that way become fields and go through the same combining step.
 */
#include "data/local/scan/replay_gain_tags.h"

#include <QFile>

#include <cmath>
#include <stdexcept>

namespace lumora::scan {

namespace {

constexpr double kMaxGainDb = 30.0;
constexpr double kMaxPeak = 10.0;
// Larger freeform items are stepped over without being read, which bounds the memory one item can
// claim.
constexpr std::int64_t kMaxFreeformItem = 4096;

std::optional<double> parseDecimal(QString text) {
    // Accepts a decimal comma, so "-7,32" reads as -7.32; "1,234.5" becomes "1.234.5" and is
    // rejected.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QStringList candidates(const QStringList& list, const QMap<QString, QString>& fields,
                       const QString& key) {
    // Dedicated values come first, so the named field is only a fallback.
    QStringList result = list;
    if (auto it = fields.constFind(key); it != fields.cend())
        result.append(*it);
    return result;
}

std::optional<double> firstGain(const QStringList& list, const QMap<QString, QString>& fields,
                                const QString& key, const QString& r128Key) {
    for (const QString& text : candidates(list, fields, key)) {
        // A text that does not parse is passed over, and the next candidate gets its turn.
        if (auto gain = parseReplayGainDb(text))
            return gain;
    }
    // The R128 field counts only when no text gain was usable.
    const auto r128 = fields.constFind(r128Key);
    return parseR128Gain(r128 == fields.cend() ? std::nullopt : std::optional<QString>(*r128));
}

std::optional<double> firstPeak(const QStringList& list, const QMap<QString, QString>& fields,
                                const QString& key) {
    for (const QString& text : candidates(list, fields, key)) {
        if (auto peak = parseReplayGainPeak(text))
            return peak;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> parseReplayGainDb(const QString& text) {
    QString t = text.trimmed().toLower();
    // The text is already lowercase, so any casing of the unit matches; the second trim drops the
    // space before it, and "-7.32 dB" leaves "-7.32".
    if (t.endsWith(QLatin1String("db")))
        t = t.chopped(2).trimmed();
    auto value = parseDecimal(t);
    if (!value || std::abs(*value) > kMaxGainDb)
        return std::nullopt;
    return value;
}

std::optional<double> parseR128Gain(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong q78 = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Q7.8 holds 1/256 dB steps, and 5 dB lies between the two references: "-512" gives -2 + 5 = 3
    // dB. The limit applies after the shift, so raw values from -8960 to 6400 pass.
    const double gain = static_cast<double>(q78) / 256.0 + 5.0;
    if (std::abs(gain) > kMaxGainDb)
        return std::nullopt;
    return gain;
}

std::optional<double> parseReplayGainPeak(const QString& text) {
    auto value = parseDecimal(text.trimmed());
    if (!value || *value <= 0.0 || *value > kMaxPeak)
        return std::nullopt;
    return value;
}

std::optional<ReplayGainInfo> replayGainFromFields(const QMap<QString, QString>& fields,
                                                   const ReplayGainLists& lists) {
    QMap<QString, QString> keyed;
    // Lookups use lowercase names. If two names differ only in case or outer spaces, the one later
    // in the map's order wins.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        keyed.insert(it.key().trimmed().toLower(), it.value());

    ReplayGainInfo info;
    info.trackGain = firstGain(lists.trackGain, keyed, QStringLiteral("replaygain_track_gain"),
                               QStringLiteral("r128_track_gain"));
    info.trackPeak = firstPeak(lists.trackPeak, keyed, QStringLiteral("replaygain_track_peak"));
    info.albumGain = firstGain(lists.albumGain, keyed, QStringLiteral("replaygain_album_gain"),
                               QStringLiteral("r128_album_gain"));
    info.albumPeak = firstPeak(lists.albumPeak, keyed, QStringLiteral("replaygain_album_peak"));
    info.source = ReplayGainSource::tag;
    if (!info.trackGain && !info.albumGain)
        return std::nullopt;
    return info;
}

std::optional<Mp4Box> mp4BoxAt(const ByteSource& source, std::int64_t start, std::int64_t end) {
    if (start < 0 || end > source.length || start > end || end - start < 8)
        return std::nullopt;
    // Sixteen bytes cover the long header form; a short header needs only the first eight, so a
    // small box at the end of the data is still accepted.
    const QByteArray head = source.read(start, 16);
    if (head.size() < 8)
        return std::nullopt;
    std::uint64_t size = be32(head, 0);
    std::int64_t headerLength = 8;
    const std::uint64_t room = static_cast<std::uint64_t>(end - start);
    // A 32-bit size of 1 means the real size follows the type as 64 bits; 0 means the box runs to
    // the end of its enclosing range.
    if (size == 1) {
        if (head.size() < 16)
            return std::nullopt;
        size = be64(head, 8);
        headerLength = 16;
    } else if (size == 0) {
        size = room;
    }
    // Compared without adding to start, so a crafted 64-bit size cannot overflow.
    if (size < static_cast<std::uint64_t>(headerLength) || size > room)
        return std::nullopt;
    Mp4Box box;
    box.type = fourCc(head, 4);
    // A size counts the header too: a box at 100 with size 24 has its content at 108 and ends at
    // 124.
    box.contentStart = start + headerLength;
    box.end = start + static_cast<std::int64_t>(size);
    return box;
}

std::optional<Mp4Box> mp4FindBox(const ByteSource& source, const QByteArray& type,
                                 std::int64_t start, std::int64_t end) {
    std::int64_t pos = start;
    // Fewer than 8 leftover bytes cannot hold a header and end the search.
    while (end - pos >= 8) {
        auto box = mp4BoxAt(source, pos, end);
        if (!box)
            return std::nullopt;
        if (box->type == type)
            return box;
        pos = box->end;  // always > pos: a box is at least its header long
    }
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> parseMp4Freeform(const QByteArray& bytes) {
    std::optional<QByteArray> mean;
    std::optional<QByteArray> name;
    std::optional<QByteArray> data;
    qsizetype offset = 0;
    while (bytes.size() - offset >= 8) {
        const std::uint32_t size = be32(bytes, offset);
        // The special sizes 0 and 1 are not supported inside an item; they stop the loop like any
        // bad size, and the parts already read are still used.
        if (size < 8 || size > static_cast<std::uint64_t>(bytes.size() - offset))
            break;
        const QByteArray type = fourCc(bytes, offset + 4);
        const QByteArray payload = bytes.mid(offset + 8, static_cast<qsizetype>(size) - 8);
        if (type == "mean")
            mean = payload;
        else if (type == "name")
            name = payload;
        else if (type == "data")
            data = payload;
        offset += static_cast<qsizetype>(size);
    }
    // The text of a name follows 4 bytes of version and flags, the value of a data box 8 bytes of
    // type and locale, so these minimums demand at least one character each.
    if (!name || !data || name->size() < 5 || data->size() < 9)
        return std::nullopt;
    // An item without a usable mean is accepted; one that names another namespace is not.
    if (mean && mean->size() > 4 &&
        QString::fromLatin1(mean->mid(4)).toLower() != QLatin1String("com.apple.itunes"))
        return std::nullopt;
    return std::make_pair(QString::fromLatin1(name->mid(4)), QString::fromLatin1(data->mid(8)));
}

std::optional<ReplayGainInfo> readMp4ReplayGain(const ByteSource& source) {
    try {
        const auto moov = mp4FindBox(source, "moov", 0, source.length);
        if (!moov)
            return std::nullopt;
        const auto udta = mp4FindBox(source, "udta", moov->contentStart, moov->end);
        if (!udta)
            return std::nullopt;
        const auto meta = mp4FindBox(source, "meta", udta->contentStart, udta->end);
        if (!meta || meta->end - meta->contentStart < 4)
            return std::nullopt;
        // The children of meta start after its 4 bytes of version and flags; searching from
        // contentStart would misread those as a box size.
        const auto ilst = mp4FindBox(source, "ilst", meta->contentStart + 4, meta->end);
        if (!ilst)
            return std::nullopt;
        QMap<QString, QString> fields;
        std::int64_t pos = ilst->contentStart;
        while (ilst->end - pos >= 8) {
            const auto item = mp4BoxAt(source, pos, ilst->end);
            // Leaves the loop rather than the function, so items gathered before the damage still
            // count.
            if (!item)
                break;
            const std::int64_t contentSize = item->end - item->contentStart;
            if (item->type == "----" && contentSize <= kMaxFreeformItem) {
                const QByteArray bytes = source.read(item->contentStart, contentSize);
                // When a name occurs twice, the later item replaces the earlier one.
                if (auto entry = parseMp4Freeform(bytes))
                    fields.insert(entry->first, entry->second);
            }
            pos = item->end;
        }
        return replayGainFromFields(fields);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

bool trakHasAlac(const ByteSource& source, const Mp4Box& trak) {
    auto box = mp4FindBox(source, "mdia", trak.contentStart, trak.end);
    // Each pass narrows the range to the box just found, so a box of the same type elsewhere in
    // the file cannot match.
    for (const char* type : {"minf", "stbl", "stsd"}) {
        if (!box)
            return false;
        box = mp4FindBox(source, type, box->contentStart, box->end);
    }
    // stsd: version and flags, entry count, then the sample entries as boxes.
    if (!box || box->end - box->contentStart < 16)
        return false;
    const auto entry = mp4BoxAt(source, box->contentStart + 8, box->end);
    return entry && entry->type == "alac";
}

}  // namespace

// Unlike readMp4ReplayGain, this catches nothing: an exception thrown while reading reaches the
// caller.
bool mp4HasAlac(const ByteSource& source) {
    const auto moov = mp4FindBox(source, "moov", 0, source.length);
    if (!moov)
        return false;
    std::int64_t pos = moov->contentStart;
    while (moov->end - pos >= 8) {
        const auto box = mp4BoxAt(source, pos, moov->end);
        if (!box)
            return false;
        // A track in another format does not end the search, so ALAC audio is found even behind a
        // video track.
        if (box->type == "trak" && trakHasAlac(source, *box))
            return true;
        pos = box->end;
    }
    return false;
}

}  // namespace lumora::scan

#include "data/local/scan/file_source.h"

namespace lumora::scan {

// None can mean either that the file did not open or that it holds no usable gain; callers cannot
// tell which.
std::optional<ReplayGainInfo> readMp4ReplayGainFile(const QString& path) {
    const auto file = FileSource::open(path);
    if (!file)
        return std::nullopt;
    return readMp4ReplayGain(file->source());
}

}  // namespace lumora::scan
