/*
 * Builds RawTags for an audio file from two sources: header fields parsed from the first bytes,
 * and whatever TagLib finds through the same stream. readOne drives this: DSD files leave at once,
 * the others get a codec from their extension, which the content of MP4 and Ogg files can change,
 * and TagLib's duration and sample rate then replace the header's where they are positive. The
 * helpers in the unnamed namespace reduce each container's own tag class to a FormatTag or a
 * Picture. A file gives nothing when neither source yields a sample rate, so that field decides
 * what counts as readable.
 */
#include "data/local/scan/tag_reader.h"

#include "core/platform/file_names.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/dsd_headers.h"
#include "domain/track_duration.h"
#include "data/local/scan/file_source.h"
#include "data/local/scan/id3_fields.h"
#include "data/local/scan/replay_gain_tags.h"

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <QFile>
#include <QFileInfo>

#include <exception>

#include <sys/stat.h>

namespace lumora::scan {

namespace {

// Bounds how large a leading ID3v2 tag flacStreamInfo can skip: the 26 bytes it needs must still
// lie in the head, so a tag body of up to 4060 bytes passes and a larger one makes it return
// nothing.
constexpr qsizetype kHeadBytes = 4096;
// wavFmt sees no chunk beyond this, so a "fmt " chunk must start at byte 1000 or earlier for its
// 24 bytes to fit.
constexpr qsizetype kWavHeadBytes = 1024;

QStringList toQStringList(const TagLib::StringList& list) {
    QStringList result;
    for (const auto& s : list)
        result.append(toQString(s));
    return result;
}

// Turns TagLib's empty string for a missing field into an absent value, so that RawTags does not
// carry empty texts.
std::optional<QString> nonEmpty(const TagLib::String& s) {
    if (s.isEmpty())
        return std::nullopt;
    return toQString(s);
}

struct Picture {
    QByteArray bytes;
    QString mime;
};

// Takes the first front cover, or the first picture of any type when no front cover exists. Xiph
// comments hand out the same picture class, so pictureOf uses this for Ogg files as well.
std::optional<Picture> pickFlacPicture(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
    const TagLib::FLAC::Picture* chosen = nullptr;
    for (const auto* picture : pictures) {
        if (!chosen)
            chosen = picture;
        if (picture->type() == TagLib::FLAC::Picture::FrontCover) {
            chosen = picture;
            break;
        }
    }
    if (!chosen)
        return std::nullopt;
    const auto data = chosen->data();
    // QByteArray copies the bytes here, so the result outlives both the local vector and the
    // TagLib file that owns the picture.
    return Picture{QByteArray(data.data(), static_cast<qsizetype>(data.size())),
                   toQString(chosen->mimeType())};
}

// Uses only the first cover of the "covr" item. A cover that is neither PNG nor JPEG keeps its
// bytes but has a null mime string.
std::optional<Picture> mp4Picture(TagLib::MP4::File& file) {
    auto* tag = file.tag();
    if (!tag || !tag->contains("covr"))
        return std::nullopt;
    const auto covers = tag->item("covr").toCoverArtList();
    if (covers.isEmpty())
        return std::nullopt;
    const auto& cover = covers.front();
    const auto data = cover.data();
    QString mime;
    if (cover.format() == TagLib::MP4::CoverArt::PNG)
        mime = QStringLiteral("image/png");
    else if (cover.format() == TagLib::MP4::CoverArt::JPEG)
        mime = QStringLiteral("image/jpeg");
    return Picture{QByteArray(data.data(), static_cast<qsizetype>(data.size())), mime};
}

// Keeps the first value of each field. Names are put in upper case before the comparison with
// except, so its entries must be in upper case to have an effect.
QMap<QString, QString> firstValues(const TagLib::Ogg::FieldListMap& map,
                                   const QStringList& except) {
    QMap<QString, QString> fields;
    for (const auto& [key, values] : map) {
        const QString name = toQString(key);
        if (!values.isEmpty() && !except.contains(name.toUpper()))
            fields.insert(name, toQString(values.front()));
    }
    return fields;
}

// What the format-specific tag adds: ReplayGain, artist lists and the ID3v2 artist rule.
struct FormatTag {
    std::optional<ReplayGainInfo> replayGain;
    QStringList artists;
    QStringList albumArtists;
    // When set, readOne replaces the artist and album artist with the two values below, even if
    // they are absent.
    bool fromId3 = false;
    std::optional<QString> id3Artist;
    std::optional<QString> id3AlbumArtist;
};

// TagLib stores Xiph field names in upper case, so the lookups here find a field however the file
// spells it.
FormatTag fromVorbis(const TagLib::Ogg::XiphComment& comment) {
    const auto& map = comment.fieldListMap();
    auto values = [&](const char* key) {
        auto it = map.find(key);
        return it == map.end() ? QStringList{} : toQStringList(it->second);
    };
    ReplayGainLists lists{values("REPLAYGAIN_TRACK_GAIN"), values("REPLAYGAIN_TRACK_PEAK"),
                          values("REPLAYGAIN_ALBUM_GAIN"), values("REPLAYGAIN_ALBUM_PEAK")};
    // The four dedicated fields travel with all their values in lists, so they are left out of the
    // first-value map and do not reach replayGainFromFields twice.
    const QStringList dedicated{
        QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK"),
        QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK")};
    FormatTag result;
    result.replayGain = replayGainFromFields(firstValues(map, dedicated), lists);
    result.artists = cleanValues(values("ARTIST"));
    result.albumArtists = cleanValues(values("ALBUMARTIST"));
    return result;
}

FormatTag fromId3(const TagLib::ID3v2::Tag& tag) {
    const Id3Fields fields = id3Fields(tag);
    FormatTag result;
    result.replayGain = replayGainFromFields(fields.userText);
    result.fromId3 = true;
    // The first of lead performer, original artist and band that is present becomes the artist. A
    // tag that holds only a band therefore gives the same name for artist and album artist.
    result.id3Artist = fields.leadPerformer    ? fields.leadPerformer
                       : fields.originalArtist ? fields.originalArtist
                                               : fields.band;
    result.id3AlbumArtist = fields.band;
    return result;
}

// Fills in ReplayGain only. With the artist lists empty and fromId3 false, the names readOne took
// from TagLib's general tag stay in place.
FormatTag fromApe(const TagLib::APE::Tag& tag) {
    QMap<QString, QString> fields;
    for (const auto& [key, item] : tag.itemListMap())
        fields.insert(toQString(key), toQString(item.toString()));
    FormatTag result;
    result.replayGain = replayGainFromFields(fields);
    return result;
}

FormatTag fromInfo(const TagLib::RIFF::Info::Tag& tag) {
    QMap<QString, QString> fields;
    // Keys are byte vectors holding chunk ids rather than TagLib strings, so they are converted
    // byte by byte with their explicit size.
    for (const auto& [key, value] : tag.fieldListMap())
        fields.insert(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
                      toQString(value));
    FormatTag result;
    result.replayGain = replayGainFromFields(fields);
    return result;
}

// Chooses by the class TagLib picked for the file, not by the extension. The false passed to
// xiphComment, ID3v2Tag and APETag keeps TagLib from creating an empty tag, so a null pointer
// means the file has none.
std::optional<FormatTag> formatTagOf(TagLib::File* file) {
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        if (auto* comment = flac->xiphComment(false))
            return fromVorbis(*comment);
        return std::nullopt;
    }
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return vorbis->tag() ? std::optional(fromVorbis(*vorbis->tag())) : std::nullopt;
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return opus->tag() ? std::optional(fromVorbis(*opus->tag())) : std::nullopt;
    if (auto* oggFlac = dynamic_cast<TagLib::Ogg::FLAC::File*>(file))
        return oggFlac->tag() ? std::optional(fromVorbis(*oggFlac->tag())) : std::nullopt;
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        if (auto* id3 = mpeg->ID3v2Tag(false))
            return fromId3(*id3);
        return std::nullopt;
    }
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        // A WAV file object hands out a tag object even when the file has no such chunk, so
        // presence is asked for separately. ID3v2 goes first, and the INFO tag is read only when
        // there is no ID3v2 tag.
        if (wav->hasID3v2Tag())
            return fromId3(*wav->ID3v2Tag());
        if (wav->hasInfoTag())
            return fromInfo(*wav->InfoTag());
        return std::nullopt;
    }
    if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file)) {
        if (aiff->hasID3v2Tag())
            return fromId3(*aiff->tag());
        return std::nullopt;
    }
    if (auto* ape = dynamic_cast<TagLib::APE::File*>(file)) {
        if (auto* tag = ape->APETag(false))
            return fromApe(*tag);
        return std::nullopt;
    }
    if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(file)) {
        if (auto* tag = wavPack->APETag(false))
            return fromApe(*tag);
        return std::nullopt;
    }
    return std::nullopt;
}

// FLAC and MP4 files return directly, found or not. The others are first reduced to a Xiph comment
// or an ID3v2 tag, so each tag kind has one place that extracts the picture.
std::optional<Picture> pictureOf(TagLib::File* file) {
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        return pickFlacPicture(flac->pictureList());
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        return mp4Picture(*mp4);
    TagLib::Ogg::XiphComment* comment = nullptr;
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        comment = vorbis->tag();
    else if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        comment = opus->tag();
    if (comment)
        return pickFlacPicture(comment->pictureList());
    const TagLib::ID3v2::Tag* id3 = nullptr;
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        id3 = mpeg->ID3v2Tag(false);
    else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        id3 = wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr;
    else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        id3 = aiff->hasID3v2Tag() ? aiff->tag() : nullptr;
    if (id3) {
        const Id3Fields fields = id3Fields(*id3);
        // The picture may come without a mime type, which then becomes an empty string while the
        // bytes are kept.
        if (fields.picture)
            return Picture{*fields.picture, fields.pictureMime.value_or(QString())};
    }
    return std::nullopt;
}

// Lists the extensions for which readOne calls formatTagOf. The comparison is exact, so e has to
// be in lower case, and the MP4 family is missing because its ReplayGain takes another route.
bool usesFormatTag(const QString& e) {
    static const QStringList kinds{QStringLiteral("flac"), QStringLiteral("ogg"),
                                   QStringLiteral("oga"),  QStringLiteral("opus"),
                                   QStringLiteral("mp3"),  QStringLiteral("ape"),
                                   QStringLiteral("wv"),   QStringLiteral("wav"),
                                   QStringLiteral("aif"),  QStringLiteral("aiff")};
    return kinds.contains(e);
}

// The formats whose first bytes our own parsers read.
bool parsesHead(const QString& e) {
    // The flac and wav heads go to the parsers below, while the ogg and oga heads are only
    // searched for the Opus marker.
    return e == QLatin1String("flac") || e == QLatin1String("wav") || e == QLatin1String("ogg") ||
           e == QLatin1String("oga");
}

// 0 when the file cannot be looked at.
qint64 fileSize(const QByteArray& encodedPath) {
    struct stat st {};
    return ::stat(encodedPath.constData(), &st) == 0 ? static_cast<qint64>(st.st_size) : 0;
}

// Wider than the m4a and mp4 test in readOne that looks for ALAC: files named alac or aac keep the
// codec of their extension but share the ReplayGain reader.
bool isMp4Family(const QString& e) {
    return e == QLatin1String("m4a") || e == QLatin1String("mp4") || e == QLatin1String("alac") ||
           e == QLatin1String("aac");
}

}  // namespace

QStringList cleanValues(const QStringList& values) {
    QStringList result;
    // The test for empty comes after trimming, so a value of blanks is dropped too: " a ", "  ",
    // "a" becomes "a", "a".
    for (const QString& value : values) {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

// Reads at fixed offsets from the stream marker at p: four marker bytes, four bytes of block
// header, then STREAMINFO, whose sample rate starts at byte 18.
std::optional<HeaderProps> flacStreamInfo(const QByteArray& head) {
    qsizetype p = 0;
    if (head.size() > 10 && head.startsWith("ID3")) {
        qsizetype size = 0;
        // An ID3v2 size has four bytes with seven useful bits each, and does not count the ten
        // header bytes. For example 00 00 02 01 is 2 * 128 + 1 = 257, so p becomes 267.
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (static_cast<std::uint8_t>(head[i]) & 0x7f);
        p = 10 + size;
    }
    // The last byte read below is b(25), so 26 bytes must be present from p on. This check is what
    // allows b to index without one of its own.
    if (head.size() < p + 26 || head.mid(p, 3) != "fLa")
        return std::nullopt;
    // The cast to an unsigned byte stops values from 0x80 up from being sign-extended, and the
    // 64-bit result makes the shift by 32 below valid.
    auto b = [&](qsizetype i) {
        return static_cast<std::uint64_t>(static_cast<std::uint8_t>(head[p + i]));
    };
    HeaderProps props;
    // The rate is 20 bits long and ends in the upper half of byte 20. Bytes 0A C4 42 give 40960 +
    // 3136 + 4 = 44100.
    props.sampleRate = static_cast<int>((b(18) << 12) | (b(19) << 4) | (b(20) >> 4));
    // Channels and sample size are stored less one, in three and five bits, the latter across two
    // bytes. With 42 F0 in bytes 20 and 21 the fields are 1 and 15, so 2 channels and 16 bits.
    props.channels = static_cast<int>(((b(20) >> 1) & 0x7) + 1);
    props.bitsPerSample = static_cast<int>((((b(20) & 1) << 4) | (b(21) >> 4)) + 1);
    // The sample count has 36 bits, starting in the lower half of byte 21. Multiplied by 1000 it
    // still fits easily into 64 bits.
    const std::uint64_t total =
        ((b(21) & 0xf) << 32) | (b(22) << 24) | (b(23) << 16) | (b(24) << 8) | b(25);
    props.durationMs = divRound(static_cast<std::int64_t>(total) * 1000, props.sampleRate);
    return props;
}

std::optional<HeaderProps> wavFmt(const QByteArray& bytes) {
    if (bytes.size() < 36)
        return std::nullopt;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE". The offset has 64 bits so that a
    // chunk size near 4 GiB cannot overflow it; it simply ends the loop.
    std::int64_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const auto o = static_cast<qsizetype>(offset);
        const std::uint32_t size = le32(bytes, o + 4);
        // Needs the 8 bytes of chunk header and 16 bytes of content, since the last field read
        // ends at o + 24.
        if (fourCc(bytes, o) == "fmt " && offset + 24 <= bytes.size()) {
            HeaderProps props;
            props.channels = le16(bytes, o + 10);
            // The file stores the rate as an unsigned 32-bit number, so larger values are capped
            // to what an int can hold.
            props.sampleRate =
                static_cast<int>(std::min<std::uint32_t>(le32(bytes, o + 12), INT32_MAX));
            props.bitsPerSample = le16(bytes, o + 22);
            return props;
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14. Even a size
        // of 0 advances by 8, so the loop ends.
        offset += 8 + static_cast<std::int64_t>(size) + (size & 1U);
    }
    return std::nullopt;
}

std::optional<RawTags> TagReader::readOne(const QString& path) {
    const QString extension = extensionOf(path);
    if (extension == QLatin1String("dsf") || extension == QLatin1String("dff"))
        return readDsdFile(path, extension);

    // Read-only: the library never writes to the user's files, and a file opened for
    // writing would wake every watcher of its folder when closed. One stream serves our
    // own header parsers and TagLib, so those files are opened once for both.
    const QByteArray encoded = platform::encodeFileName(path);
    TagLib::FileStream stream(encoded.constData(), true);
    QByteArray head;
    // The block may be shorter than asked for in a small file, and the parsers check the length
    // themselves. The seek puts the stream back to its start before TagLib uses it.
    if (stream.isOpen() && parsesHead(extension)) {
        const TagLib::ByteVector block = stream.readBlock(static_cast<std::size_t>(kHeadBytes));
        head = QByteArray(block.data(), static_cast<qsizetype>(block.size()));
        stream.seek(0);
    }

    // A sample rate of 0 here means "no header parsed" in the checks further down.
    HeaderProps header;
    AudioCodec codec = codecFromExtension(extension);
    try {
        if (extension == QLatin1String("flac")) {
            if (auto props = flacStreamInfo(head))
                header = *props;
        } else if (extension == QLatin1String("wav")) {
            // The format chunk holds no playing time, so the WAV duration comes from TagLib alone.
            if (auto props = wavFmt(head.left(kWavHeadBytes))) {
                header.sampleRate = props->sampleRate;
                header.channels = props->channels;
                header.bitsPerSample = props->bitsPerSample;
            }
        } else if (extension == QLatin1String("m4a") || extension == QLatin1String("mp4")) {
            const auto file = FileSource::open(path);
            // A file that cannot be opened here counts as AAC, the same as one without ALAC.
            codec = file && mp4HasAlac(file->source()) ? AudioCodec::alac : AudioCodec::aac;
        } else if (extension == QLatin1String("ogg") || extension == QLatin1String("oga")) {
            // An Opus stream names itself in its first packet, so looking through the head is
            // enough. Without the marker the codec of the extension stays.
            if (head.contains("OpusHead"))
                codec = AudioCodec::opus;
        }
    } catch (const std::exception&) {
        // A failure in our own parsers is not final: the header is reset so no partial values
        // remain, and TagLib still gets its try at the file.
        header = HeaderProps{};
    }

    // When the stream did not open, head stayed empty and the parsers found nothing either.
    if (!stream.isOpen() && header.sampleRate == 0)
        return std::nullopt;
    // TagLib does not take ownership of the stream. It must outlive ref, which its earlier
    // declaration ensures.
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
    TagLib::File* file = ref.isNull() ? nullptr : ref.file();
    // TagLib accepts some files it found no audio in (an empty MP3, a RIFF without
    // frames); those count as unreadable, as the tag texts of junk would be junk too.
    const bool hasTag = file && file->isValid() && ref.tag() && ref.audioProperties() &&
                        ref.audioProperties()->sampleRate() > 0;
    // A parsed header is enough to go on without TagLib; the result then holds technical fields
    // but no texts or artwork.
    if (!hasTag && header.sampleRate == 0)
        return std::nullopt;

    // Starts from the header values, which TagLib may replace below. Channels and bits per sample
    // are not taken from TagLib, so they are known only for files whose header was parsed.
    RawTags raw;
    raw.codec = codec;
    raw.channels = header.channels;
    raw.bitsPerSample = header.bitsPerSample;
    raw.durationMs = header.durationMs;
    raw.sampleRate = header.sampleRate;
    if (hasTag) {
        if (auto* props = ref.audioProperties()) {
            if (props->lengthInMilliseconds() >= 1)
                raw.durationMs = props->lengthInMilliseconds();
            if (props->sampleRate() > 0)
                raw.sampleRate = props->sampleRate();
        }
        const TagLib::Tag* tag = ref.tag();
        raw.title = nonEmpty(tag->title());
        raw.artist = nonEmpty(tag->artist());
        raw.album = nonEmpty(tag->album());
        // TagLib reports a missing year or track number as 0, so only values from 1 up are stored.
        if (tag->year() >= 1)
            raw.year = static_cast<int>(tag->year());
        if (tag->track() >= 1)
            raw.trackNo = static_cast<int>(tag->track());
        // Album artist and disc number are not part of TagLib's general tag, so they come from the
        // property map, first value only.
        const TagLib::PropertyMap properties = file->properties();
        if (auto it = properties.find("ALBUMARTIST");
            it != properties.end() && !it->second.isEmpty())
            raw.albumArtist = toQString(it->second.front());
        if (auto it = properties.find("DISCNUMBER");
            it != properties.end() && !it->second.isEmpty())
            raw.discNo = leadingNumber(toQString(it->second.front()));
        if (auto picture = pictureOf(file)) {
            raw.artwork = picture->bytes;
            raw.artworkMime = picture->mime;
        }
        if (isMp4Family(extension)) {
            raw.replayGain = readMp4ReplayGainFile(path);
        } else if (usesFormatTag(extension)) {
            // Without a format tag the general values set above remain and ReplayGain stays
            // absent.
            if (auto format = formatTagOf(file)) {
                raw.replayGain = format->replayGain;
                raw.artists = format->artists;
                raw.albumArtists = format->albumArtists;
                if (format->fromId3) {
                    // Assigned without a check, so the ID3v2 rule wins over the values above: with
                    // no band in the tag, an album artist found in the property map is removed
                    // again.
                    raw.artist = format->id3Artist;
                    raw.albumArtist = format->id3AlbumArtist;
                }
            }
        }
    }
    // This has to come before the bitrate, which is worked out from the kept duration and the size
    // of the whole file, tags and artwork included.
    raw.durationMs = keptDurationMs(raw.durationMs);
    if (raw.durationMs >= 1)
        raw.bitrate = bitrateKbps(fileSize(encoded), raw.durationMs);
    return raw;
}

std::vector<std::pair<QString, std::optional<RawTags>>> TagReader::readBatch(
    const QStringList& paths) {
    std::vector<std::pair<QString, std::optional<RawTags>>> result;
    result.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        // A repeated path is read again rather than reused. For a, b, a the result is a, b, with a
        // holding what the second read gave, even if that is nothing.
        auto tags = readOne(path);
        auto same = std::find_if(result.begin(), result.end(),
                                 [&](const auto& entry) { return entry.first == path; });
        if (same != result.end())
            same->second = std::move(tags);
        else
            result.emplace_back(path, std::move(tags));
    }
    return result;
}

}  // namespace lumora::scan
