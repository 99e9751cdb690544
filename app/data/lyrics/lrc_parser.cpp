/*
 * Parses lyrics with time stamps in square brackets into lines sorted by time, and falls back to
 * plain untimed lines when no stamp is found. parseLyrics splits the text and gives each line to
 * parseLrcLine, which peels off the leading tags and returns stamps, offset, words and text. Each
 * stamp becomes an Entry, and after sorting, entries of equal time merge into one line with an
 * optional translation. The helpers work on views into the caller's text, which must stay alive
 * during the call, while the results hold their own strings.
 */
#include "data/lyrics/lrc_parser.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace lumora {
namespace {

using std::chrono::milliseconds;

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// u'0' would give wrong numbers.
bool isDigit(QChar c) noexcept {
    return c >= u'0' && c <= u'9';
}
bool isAsciiLetter(QChar c) noexcept {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isWordChar(QChar c) noexcept {
    return isAsciiLetter(c) || isDigit(c) || c == u'_';
}
// Unicode white space, and the byte-order mark that text editors leave behind.
bool isSpace(QChar c) noexcept {
    return c.isSpace() || c == QChar(0xFEFF);
}

QStringView trimmed(QStringView s) noexcept {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

QStringView trimmedStart(QStringView s) noexcept {
    qsizetype b = 0;
    while (b < s.size() && isSpace(s[b]))
        ++b;
    return s.sliced(b);
}

// Reads 1..maxDigits decimal digits at pos; the count read, 0 when none.
int readDigits(QStringView s, qsizetype pos, int maxDigits, qint64* value) noexcept {
    // *value is left alone when the run of digits is too long, so callers have to go by the
    // returned count.
    int count = 0;
    qint64 v = 0;
    while (pos + count < s.size() && isDigit(s[pos + count])) {
        if (count == maxDigits)
            return 0;  // longer than the form allows
        v = v * 10 + (s[pos + count].unicode() - u'0');
        ++count;
    }
    *value = v;
    return count;
}

// "m:ss", "m:ss.f", "m:ss:fff" and the like, starting at pos; on success *end is just
// past the stamp. Seconds are not limited to 59.
std::optional<milliseconds> readTime(QStringView s, qsizetype pos, qsizetype* end) noexcept {
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 fraction = 0;
    const int m = readDigits(s, pos, 6, &minutes);
    // Checks the bounds before looking at the colon, since the digits may end the text.
    if (m == 0 || pos + m >= s.size() || s[pos + m] != u':')
        return std::nullopt;
    pos += m + 1;
    const int sec = readDigits(s, pos, 2, &seconds);
    if (sec == 0)
        return std::nullopt;
    pos += sec;
    // The separator is consumed only with one to three digits behind it. For "1:02." or
    // "1:02.1234" *end stays at the dot, and callers that expect the stamp to end there reject it.
    if (pos < s.size() && (s[pos] == u'.' || s[pos] == u':')) {
        const int f = readDigits(s, pos + 1, 3, &fraction);
        if (f > 0) {
            // Indexed by the number of digits, to bring the fraction to milliseconds: ".5" gives
            // 500, ".05" gives 50 and ".005" gives 5.
            static constexpr std::array<qint64, 4> scale{0, 100, 10, 1};
            fraction *= scale[f];
            pos += 1 + f;
        }
    }
    *end = pos;
    // Seconds above 59 simply carry over: "1:75" is 60000 + 75000 = 135000 ms.
    return milliseconds(minutes * 60'000 + seconds * 1000 + fraction);
}

std::optional<milliseconds> timeTag(QStringView tag) noexcept {
    qsizetype end = 0;
    auto time = readTime(tag, 0, &end);
    // The stamp must fill the whole tag, so "1:02 x" is not a time.
    return time && end == tag.size() ? time : std::nullopt;
}

qsizetype skipSpace(QStringView s, qsizetype pos) noexcept {
    while (pos < s.size() && isSpace(s[pos]))
        ++pos;
    return pos;
}

// Returned inside another optional, which tells "not an offset tag" from "an offset tag whose
// number is out of range".
struct OffsetTag {
    std::optional<int> value;  // absent when the number does not fit
};

// "offset : +500", letters in any case, blanks allowed between the sign and the digits.
std::optional<OffsetTag> offsetTag(QStringView tag) noexcept {
    if (!tag.startsWith(u"offset", Qt::CaseInsensitive))
        return std::nullopt;
    qsizetype pos = skipSpace(tag, 6);
    if (pos >= tag.size() || tag[pos] != u':')
        return std::nullopt;
    pos = skipSpace(tag, pos + 1);
    bool negative = false;
    if (pos < tag.size() && (tag[pos] == u'+' || tag[pos] == u'-')) {
        negative = tag[pos] == u'-';
        pos = skipSpace(tag, pos + 1);
    }
    // An "offset:" without a number is not an offset tag. parseLrcLine still skips it, because
    // otherTag accepts its form.
    if (pos >= tag.size())
        return std::nullopt;
    // One more than the largest int is still a valid negative offset.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 value = 0;
    bool fits = true;
    for (; pos < tag.size(); ++pos) {
        if (!isDigit(tag[pos]))
            return std::nullopt;
        value = value * 10 + (tag[pos].unicode() - u'0');
        if (value > limit) {
            // The value is held at the limit so that more digits cannot overflow it. The loop goes
            // on, since a later character that is no digit still makes the tag invalid.
            fits = false;
            value = limit;
        }
    }
    if (!fits)
        return OffsetTag{};
    return OffsetTag{static_cast<int>(negative ? -value : value)};
}

// The tags that describe the song rather than time it: "ar:", "ti:", "#:" and so on.
bool metaTag(QStringView tag) noexcept {
    static constexpr std::array<std::u16string_view, 12> names{
        u"ar", u"ti", u"al", u"au", u"by", u"length", u"re", u"ve", u"id", u"la", u"tool", u"#"};
    for (const auto name : names) {
        const QStringView n(name.data(), qsizetype(name.size()));
        if (!tag.startsWith(n, Qt::CaseInsensitive))
            continue;
        // A matching start is not enough, the colon has to follow: "art:" begins with "ar" but is
        // not matched here.
        const qsizetype pos = skipSpace(tag, n.size());
        if (pos < tag.size() && tag[pos] == u':')
            return true;
    }
    return false;
}

// Any other "name:" tag: a letter, at most 15 more letters, digits or underscores.
bool otherTag(QStringView tag) noexcept {
    if (tag.isEmpty() || !isAsciiLetter(tag[0]))
        return false;
    qsizetype pos = 1;
    while (pos < tag.size() && isWordChar(tag[pos]))
        ++pos;
    // pos counts the first letter too, so 16 is the longest name allowed.
    if (pos > 16)
        return false;
    pos = skipSpace(tag, pos);
    return pos < tag.size() && tag[pos] == u':';
}

// Removes "<m:ss.xx>" word times from text, keeping the pieces between them.
void takeWordTimes(QStringView rest, QString* text, QList<LyricWord>* words) {
    text->clear();
    text->reserve(rest.size());
    std::optional<milliseconds> wordTime;
    qsizetype pieceStart = 0;
    qsizetype pos = 0;
    // Ends the piece that began after the last stamp. Text before the first stamp goes into the
    // line's text but is no word, as it has no time: "Hi <0:01>to <0:02>you" gives "Hi to you"
    // with the words "to " and "you".
    auto closeWord = [&](qsizetype pieceEnd) {
        const QStringView piece = rest.sliced(pieceStart, pieceEnd - pieceStart);
        text->append(piece);
        if (wordTime)
            words->append(LyricWord{*wordTime, piece.toString()});
    };
    while ((pos = rest.indexOf(u'<', pos)) >= 0) {
        qsizetype end = 0;
        const auto time = readTime(rest, pos + 1, &end);
        // A "<" that starts no complete stamp is ordinary text, so the search moves on by one
        // character and the piece stays open.
        if (!time || end >= rest.size() || rest[end] != u'>') {
            ++pos;
            continue;
        }
        closeWord(pos);
        wordTime = time;
        pos = end + 1;
        pieceStart = pos;
    }
    // Closes the last piece. A stamp at the very end adds a word with empty text at that time.
    closeWord(rest.size());
}

struct Entry {
    milliseconds time;
    // Position in reading order. It breaks ties in the sort, which decides which text of equal
    // time is the main one.
    int order;
    QString text;
};

// Drops lines that consist of a single describing or offset tag, but keeps other bracketed lines
// such as "[Chorus]". Blank lines go at both ends and stay in between, where they separate verses.
QList<LyricLine> plainLines(const QList<QStringView>& lines) {
    QList<QString> kept;
    kept.reserve(lines.size());
    for (const QStringView raw : lines) {
        const QStringView line = trimmed(raw);
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringView inside = trimmed(line.sliced(1, line.size() - 2));
            if (metaTag(inside) || offsetTag(inside))
                continue;
        }
        kept.append(line.toString());
    }
    qsizetype first = 0;
    qsizetype last = kept.size();
    while (first < last && kept[first].isEmpty())
        ++first;
    while (last > first && kept[last - 1].isEmpty())
        --last;
    QList<LyricLine> result;
    result.reserve(last - first);
    for (qsizetype i = first; i < last; ++i)
        result.append(LyricLine{std::nullopt, kept[i], std::nullopt});
    return result;
}

// Accepts "\n", "\r" and "\r\n", the last counted as one break. Text that ends in a break gives an
// empty last line.
QList<QStringView> splitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            lines.append(text.sliced(start, i - start));
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        } else if (text[i] == u'\n') {
            lines.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.sliced(start));
    return lines;
}

}  // namespace

std::optional<LrcLine> parseLrcLine(QStringView line) {
    QStringView rest = trimmedStart(line);
    LrcLine result;
    QSet<qint64> seen;
    bool consumed = false;
    while (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            break;
        const QStringView tag = trimmed(rest.sliced(1, close - 1));
        if (const auto time = timeTag(tag)) {
            // A set beside the list keeps lines with very many stamps linear.
            if (!seen.contains(time->count())) {
                seen.insert(time->count());
                result.stamps.append(*time);
            }
        } else if (const auto offset = offsetTag(tag)) {
            // The last offset tag on the line wins, even when its number is out of range and
            // leaves the offset absent.
            result.offsetMs = offset->value;
        } else if (!metaTag(tag) && !otherTag(tag)) {
            // An unknown bracket starts the lyric itself: "[0:01][Chorus] la" has the text
            // "[Chorus] la".
            break;
        }
        consumed = true;
        rest = trimmedStart(rest.sliced(close + 1));
    }
    // Nothing is returned for a line without a leading tag, so parseLyrics leaves untagged text
    // out of timed lyrics.
    if (!consumed)
        return std::nullopt;
    // Word times are taken out only on lines with a stamp; elsewhere a "<" stays in the text. The
    // text is trimmed afterwards, while the words keep their blanks.
    if (!result.stamps.isEmpty() && rest.contains(u'<')) {
        QString text;
        takeWordTimes(rest, &text, &result.words);
        result.text = trimmed(text).toString();
    } else {
        result.text = trimmed(rest).toString();
    }
    return result;
}

Lyrics parseLyrics(QStringView text, LyricsSource source, const QString& path) {
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    const QList<QStringView> lines = splitLines(text);

    Lyrics lyrics;
    lyrics.source = source;
    lyrics.path = path;

    std::vector<Entry> entries;
    std::optional<int> offset;
    int order = 0;
    for (const QStringView line : lines) {
        auto parsed = parseLrcLine(line);
        if (!parsed)
            continue;
        // The last usable offset in the text applies to all lines. One that is out of range does
        // not remove an earlier one.
        if (parsed->offsetMs)
            offset = parsed->offsetMs;
        // A line with several stamps is repeated: "[0:10][0:50]Refrain" gives entries at 10000 and
        // 50000 ms with the same text.
        for (const milliseconds stamp : parsed->stamps)
            entries.push_back(Entry{stamp, order++, parsed->text});
    }
    // Uses the original lines again, because parseLrcLine gave nothing for untagged ones. An
    // offset tag has no effect here.
    if (entries.empty()) {
        lyrics.lines = plainLines(lines);
        return lyrics;
    }

    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    // Takes one group of equal times per round; j ends at the first entry of the next group.
    for (std::size_t i = 0; i < entries.size();) {
        LyricLine line{entries[i].time, entries[i].text, std::nullopt};
        std::size_t j = i + 1;
        for (; j < entries.size() && entries[j].time == entries[i].time; ++j) {
            const QString& more = entries[j].text;
            // Empty texts add nothing, and a third text at the same time is dropped.
            if (more.isEmpty() || line.translation)
                continue;
            // A first text that is empty gives way to the next one: "", "Hola", "Hello" at one
            // time becomes the line "Hola" with the translation "Hello".
            if (line.text.isEmpty())
                line.text = more;
            else
                line.translation = more;
        }
        lyrics.hasTranslation = lyrics.hasTranslation || line.translation.has_value();
        lyrics.lines.append(std::move(line));
        i = j;
    }
    lyrics.synced = true;
    // The offset is only passed on; the line times above do not include it.
    lyrics.tagOffsetMs = offset.value_or(0);
    return lyrics;
}

}  // namespace lumora
