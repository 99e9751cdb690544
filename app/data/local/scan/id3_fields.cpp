/*
 * Turns an ID3v2 tag into plain Qt values. A tag TagLib has already parsed goes straight to the
 * field reader; a tag embedded elsewhere in a byte source is first cut out, parsed from memory and
 * then read the same way. Absent or unreadable values become none, and damage to an embedded tag
 * costs that tag, not the caller.
 */
#include "data/local/scan/id3_fields.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

#include <QRegularExpression>

#include <exception>

namespace lumora::scan {

QString toQString(const TagLib::String& s) {
    return QString::fromStdWString(s.toWString());
}

namespace {

// Takes the first frame with this id; further ones are ignored.
std::optional<QString> frameText(const TagLib::ID3v2::Tag& tag, const char* id) {
    const auto& frames = tag.frameListMap();
    auto it = frames.find(id);
    if (it == frames.end() || it->second.isEmpty())
        return std::nullopt;
    return toQString(it->second.front()->toString());
}

// The first four characters must form a number as a whole: "2004-05-01" gives 2004, "n.d." gives
// none.
std::optional<int> yearOf(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int year = text->left(4).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return year;
}

// A TagLib file over a byte stream, only so the ID3v2 parser can read from it.
class StreamFile final : public TagLib::File {
public:
    explicit StreamFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

}  // namespace

std::optional<int> leadingNumber(const QString& text) {
    // Nine digits at most keep the value below the int limit, so the conversion cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,9})"));
    const auto match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

Id3Fields id3Fields(const TagLib::ID3v2::Tag& tag) {
    Id3Fields fields;
    fields.title = frameText(tag, "TIT2");
    fields.leadPerformer = frameText(tag, "TPE1");
    fields.originalArtist = frameText(tag, "TOPE");
    fields.band = frameText(tag, "TPE2");
    fields.album = frameText(tag, "TALB");
    fields.year = yearOf(frameText(tag, "TDRC"));
    fields.originalYear = yearOf(frameText(tag, "TDOR"));
    if (auto track = frameText(tag, "TRCK"))
        fields.trackNo = leadingNumber(*track);
    if (auto disc = frameText(tag, "TPOS"))
        fields.discNo = leadingNumber(*disc);

    const auto& frames = tag.frameListMap();
    if (auto it = frames.find("APIC"); it != frames.end()) {
        const TagLib::ID3v2::AttachedPictureFrame* chosen = nullptr;
        for (auto* frame : it->second) {
            // A frame filed under this id may still be of another class, hence the checked cast.
            auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
            if (!picture)
                continue;
            if (!chosen)
                chosen = picture;
            if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) {
                chosen = picture;
                break;
            }
        }
        if (chosen) {
            const auto data = chosen->picture();
            // Copies the bytes, since the TagLib data ends with this block.
            fields.picture = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
            fields.pictureMime = toQString(chosen->mimeType());
        }
    }
    if (auto it = frames.find("TXXX"); it != frames.end()) {
        for (auto* frame : it->second) {
            auto* text = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
            if (!text)
                continue;
            const auto list = text->fieldList();
            // The first entry is the description and the second the value, so a shorter list holds
            // no value. A later frame with the same description replaces the earlier one.
            if (list.size() >= 2)
                fields.userText.insert(toQString(text->description()), toQString(list[1]));
        }
    }
    return fields;
}

std::optional<Id3Fields> id3At(const ByteSource& source, std::int64_t offset) {
    try {
        // Offset zero counts as no tag. Subtracting from the length, rather than adding to the
        // offset, avoids overflow on a huge offset and also refuses sources shorter than a header.
        if (offset <= 0 || offset > source.length - 10)
            return std::nullopt;
        const QByteArray header = source.read(offset, 10);
        if (header.size() < 10 || !header.startsWith("ID3"))
            return std::nullopt;
        // Each size byte carries seven bits: 00 00 02 01 gives 2 * 128 + 1 = 257.
        std::int64_t size = 0;
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (static_cast<std::uint8_t>(header[i]) & 0x7f);
        // The declared size leaves out the ten header bytes and the ten of an optional footer, so
        // both are added.
        const bool footer = (static_cast<std::uint8_t>(header[5]) & 0x10) != 0;
        const std::int64_t total = 10 + size + (footer ? 10 : 0);
        const std::int64_t available = source.length - offset;
        const QByteArray bytes = source.read(offset, std::min(total, available));
        // Stream, file and tag each read from the one declared before, so this order keeps them
        // valid. The tag sits at 0 because the bytes were cut to start with it.
        TagLib::ByteVector vector(bytes.constData(), static_cast<unsigned int>(bytes.size()));
        TagLib::ByteVectorStream stream(vector);
        StreamFile file(&stream);
        TagLib::ID3v2::Tag tag(&file, 0);
        return id3Fields(tag);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace lumora::scan
