/*
 * Reads the properties and tags of DSF and DSDIFF files into RawTags. readDsdFile() opens the file
 * and picks a reader; DSF has its fields at fixed offsets, while DSDIFF is walked chunk by chunk
 * with dffChunkAt(). Both readers hand their findings to mergeDsd(), which settles which source
 * wins for a field. A file that cannot be opened or read ends as dsdFallback(), so callers get a
 * usable record instead of an exception.
 */
#include "data/local/scan/dsd_headers.h"

#include "data/local/scan/file_source.h"
#include "data/local/scan/id3_fields.h"
#include "domain/track_duration.h"

#include <exception>

namespace lumora::scan {

namespace {

// PROP and DIIN chunks are read into memory whole; a larger one is stepped over without being
// read.
constexpr std::int64_t kMaxSubChunkParent = 65535;

// Blank text counts as absent, so it does not displace a title or artist found earlier.
std::optional<QString> latin1Text(const QByteArray& bytes) {
    const QString text = QString::fromLatin1(bytes).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

RawTags mergeDsd(const std::optional<HeaderProps>& props, std::int64_t length,
                 const std::optional<Id3Fields>& tag,
                 const std::optional<QString>& fallbackTitle = std::nullopt,
                 const std::optional<QString>& fallbackArtist = std::nullopt) {
    // Starting from the fallback keeps the codec and the one-bit depth set even when no properties
    // were found.
    RawTags raw = dsdFallback();
    if (props) {
        raw.durationMs = props->durationMs;
        raw.sampleRate = props->sampleRate;
        raw.channels = props->channels;
    }
    // The ID3 tag takes precedence; the fallbacks, which come from DSDIFF's own text chunks, fill
    // in where it has nothing. For the artist, the lead performer goes before the original artist,
    // and that before the band.
    raw.title = tag && tag->title ? tag->title : fallbackTitle;
    if (tag && tag->leadPerformer)
        raw.artist = tag->leadPerformer;
    else if (tag && tag->originalArtist)
        raw.artist = tag->originalArtist;
    else if (tag && tag->band)
        raw.artist = tag->band;
    else
        raw.artist = fallbackArtist;
    if (tag) {
        raw.albumArtist = tag->band;
        raw.album = tag->album;
        // Zero and absent are treated alike: an original year of 0 beside a year of 1999 gives
        // 1999, and two zeros leave the year unset.
        const auto year = tag->originalYear.value_or(0) >= 1 ? tag->originalYear : tag->year;
        if (year.value_or(0) >= 1)
            raw.year = year;
        raw.trackNo = tag->trackNo;
        raw.discNo = tag->discNo;
        raw.artwork = tag->picture;
        raw.artworkMime = tag->pictureMime;
    }
    raw.durationMs = keptDurationMs(raw.durationMs);
    // The bitrate is taken over the whole file length, tags included, and stays unset without a
    // duration.
    if (raw.durationMs >= 1)
        raw.bitrate = bitrateKbps(length, raw.durationMs);
    return raw;
}

// A chunk of a DSDIFF file: id, data start and size (both within the parent).
struct DffChunk {
    QByteArray id;
    std::int64_t dataStart = 0;
    std::uint64_t size = 0;
    std::int64_t next = 0;  // start of the following chunk, after the pad byte
};

// The chunk at pos within [pos, end), or none when its header or data do not fit.
std::optional<DffChunk> dffChunkAt(const ByteSource& source, std::int64_t pos, std::int64_t end,
                                   const QByteArray& parentBytes = {},
                                   std::int64_t parentStart = 0) {
    // A chunk header is a four-byte id and an eight-byte big-endian size.
    if (end - pos < 12)
        return std::nullopt;
    // For a sub-chunk the header comes from the parent's bytes already in memory. pos and end
    // remain file positions in both cases, so parentStart is subtracted to index the buffer.
    const QByteArray header = parentBytes.isNull()
                                  ? source.read(pos, 12)
                                  : parentBytes.mid(static_cast<qsizetype>(pos - parentStart), 12);
    if (header.size() < 12)
        return std::nullopt;
    DffChunk chunk;
    chunk.id = fourCc(header, 0);
    chunk.size = be64(header, 4);
    chunk.dataStart = pos + 12;
    // Not negative, as at least 12 bytes were left at pos; the unsigned comparison and the later
    // cast of size rely on this.
    const std::uint64_t room = static_cast<std::uint64_t>(end - chunk.dataStart);
    // A size beyond what is left cannot be trusted; the walk ends at such a chunk.
    if (chunk.size > room)
        return std::nullopt;
    const auto size = static_cast<std::int64_t>(chunk.size);
    // Chunks are padded to even length: 5 bytes of data at 100 put the next chunk at 106. A chunk
    // that ends exactly at end gets no pad, so next does not pass end.
    chunk.next =
        chunk.dataStart + size + ((chunk.size & 1U) != 0 && size < end - chunk.dataStart ? 1 : 0);
    return chunk;
}

}  // namespace

// What is known from the format alone: DSD has one bit per sample.
RawTags dsdFallback() {
    RawTags raw;
    raw.bitsPerSample = 1;
    raw.codec = AudioCodec::dsd;
    return raw;
}

// The 72 bytes asked for cover the last field, eight bytes at 64. More than 64 channels are
// replaced by 2 and a rate beyond int by 0, which also leaves the duration unset. 28224000 samples
// at 2822400 Hz give 10000 ms.
std::optional<HeaderProps> dsfInfo(const QByteArray& head) {
    if (head.size() < 72 || !head.startsWith("DSD "))
        return std::nullopt;
    HeaderProps props;
    const std::uint32_t channels = le32(head, 52);
    const std::uint32_t rate = le32(head, 56);
    const auto samples = static_cast<std::int64_t>(le64(head, 64));
    props.channels = channels > 64 ? 2 : static_cast<int>(channels);
    props.sampleRate = rate > INT32_MAX ? 0 : static_cast<int>(rate);
    props.bitsPerSample = 1;
    // Ignore negative or absurd counts rather than overflow the product.
    if (props.sampleRate > 0 && samples > 0 && samples <= INT64_MAX / 1000)
        props.durationMs = divRound(samples * 1000, props.sampleRate);
    return props;
}

RawTags readDsf(const ByteSource& source) {
    try {
        const QByteArray head = source.read(0, 92);
        const auto props = dsfInfo(head);
        std::optional<Id3Fields> tag;
        // props being set also proves that head reaches past the tag position stored at 20, which
        // le64() does not check itself.
        if (props)
            tag = id3At(source, static_cast<std::int64_t>(le64(head, 20)));
        return mergeDsd(props, source.length, tag);
    } catch (const std::exception&) {
        // Source reads throw on an error; whatever was gathered before is dropped for the
        // fallback.
        return dsdFallback();
    }
}

RawTags readDff(const ByteSource& source) {
    try {
        const std::int64_t length = source.length;
        const QByteArray head = source.read(0, 16);
        if (head.size() < 16 || fourCc(head, 0) != "FRM8" || fourCc(head, 12) != "DSD ")
            return dsdFallback();

        // These hold until a chunk says otherwise, so a file without a CHNL chunk counts as
        // stereo.
        std::int64_t sampleRate = 0;
        int channels = 2;
        std::uint64_t soundSize = 0;
        bool compressed = false;
        std::optional<QString> title;
        std::optional<QString> artist;
        std::optional<Id3Fields> tag;

        std::int64_t pos = 16;
        // Ends when no whole chunk fits any more. Each step moves on by at least the 12 header
        // bytes, so the walk cannot stall, and chunks of unknown id are passed over.
        while (true) {
            const auto chunk = dffChunkAt(source, pos, length);
            if (!chunk)
                break;
            const auto size = static_cast<std::int64_t>(chunk->size);
            const std::int64_t dataEnd = chunk->dataStart + size;
            // The first four bytes of PROP are its type, hence the minimum size and the sub-chunks
            // starting 4 bytes in.
            if (chunk->id == "PROP" && size >= 4 && size <= kMaxSubChunkParent) {
                const QByteArray data = source.read(chunk->dataStart, size);
                std::int64_t sub = chunk->dataStart + 4;
                while (auto child = dffChunkAt(source, sub, dataEnd, data, chunk->dataStart)) {
                    const auto offset = static_cast<qsizetype>(child->dataStart - chunk->dataStart);
                    // be32() and be16() check no bounds, so the child's size is tested before its
                    // data is read.
                    if (child->id == "FS  " && child->size >= 4)
                        sampleRate = be32(data, offset);
                    else if (child->id == "CHNL" && child->size >= 2)
                        channels = be16(data, offset);
                    else if (child->id == "CMPR" && child->size >= 4 &&
                             fourCc(data, offset) != "DSD ")
                        compressed = true;
                    sub = child->next;
                }
            } else if (chunk->id == "DSD ") {
                // The size is enough to work out the duration; the samples are not read.
                soundSize = chunk->size;
            } else if (chunk->id == "DST ") {
                compressed = true;
            } else if (chunk->id == "DIIN" && size <= kMaxSubChunkParent) {
                const QByteArray data = source.read(chunk->dataStart, size);
                std::int64_t sub = chunk->dataStart;
                while (auto child = dffChunkAt(source, sub, dataEnd, data, chunk->dataStart)) {
                    const auto offset = static_cast<qsizetype>(child->dataStart - chunk->dataStart);
                    if ((child->id == "DITI" || child->id == "DIAR") && child->size >= 4) {
                        const std::uint32_t count = be32(data, offset);
                        // The text follows a four-byte length. In a chunk of 10 bytes a count of 6
                        // fits, while 7 is ignored. The subtraction cannot wrap, as the size was
                        // tested to be at least 4.
                        if (count <= child->size - 4) {
                            auto text = latin1Text(data.mid(offset + 4, count));
                            if (text)
                                (child->id == "DITI" ? title : artist) = text;
                        }
                    }
                    sub = child->next;
                }
            } else if (chunk->id == "ID3 " && size >= 10 && !tag) {
                // The first tag that can be read is kept; later ID3 chunks are tried only while
                // there is none. Ten bytes is the length of an ID3v2 header.
                tag = id3At(source, chunk->dataStart);
            }
            pos = chunk->next;
        }

        std::int64_t durationMs = 0;
        // Compressed sound has no fixed relation between size and time, so its duration stays 0.
        // The upper limit keeps the multiplication by 8000 below from overflowing.
        if (!compressed && sampleRate >= 1 && channels >= 1 && soundSize >= 1 &&
            soundSize <= static_cast<std::uint64_t>(INT64_MAX / 8000)) {
            const auto bytesPerChannel = static_cast<std::int64_t>(soundSize) / channels;
            // 7056000 bytes in 2 channels are 3528000 each, or 28224000 one-bit samples; at
            // 2822400 Hz that is 10000 ms.
            durationMs = divRound(bytesPerChannel * 8 * 1000, sampleRate);
        }
        std::optional<HeaderProps> props;
        // Without a usable rate the channel count and duration are left out too, but the tag and
        // texts still reach mergeDsd().
        if (sampleRate >= 1 && sampleRate <= INT32_MAX) {
            props = HeaderProps{static_cast<int>(sampleRate), channels, 1, durationMs};
        }
        return mergeDsd(props, length, tag, title, artist);
    } catch (const std::exception&) {
        return dsdFallback();
    }
}

RawTags readDsdFile(const QString& path, const QString& extension) {
    const auto file = FileSource::open(path);
    if (!file)
        return dsdFallback();
    // The comparison is case-sensitive, and an extension other than "dsf" is read as DSDIFF, whose
    // signature check then turns foreign content into the fallback.
    return extension == QLatin1String("dsf") ? readDsf(file->source()) : readDff(file->source());
}

}  // namespace lumora::scan
