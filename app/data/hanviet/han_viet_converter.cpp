/*
 * Replaces ideographs in a text with readings from a tab-separated table and sets blanks where
 * words meet. convert() walks the text by code point: other characters collect in a buffer, with
 * full-width punctuation mapped to ASCII, and are flushed before the next ideograph and at the
 * end. The bundled table is loaded once and shared.
 */
#include "data/hanviet/han_viet_converter.h"

#include <QFile>
#include <QStringDecoder>

namespace lumora {

namespace {

char32_t fullWidthReplacement(char32_t c) noexcept {
    switch (c) {
        case 0xFF0C:
            return U',';
        case 0x3002:
            return U'.';
        case 0x3001:
            return U',';
        case 0xFF01:
            return U'!';
        case 0xFF1F:
            return U'?';
        case 0xFF1A:
            return U':';
        case 0xFF1B:
            return U';';
        case 0xFF08:
            return U'(';
        case 0xFF09:
            return U')';
        case 0x3010:
            return U'[';
        case 0x3011:
            return U']';
        case 0x300A:
            return U'<';
        case 0x300B:
            return U'>';
        // Opening and closing corner brackets all become the same quote mark, which is why that
        // mark appears in both no-blank sets below.
        case 0x300C:
        case 0x300D:
        case 0x300E:
        case 0x300F:
            return U'"';
        case 0x3000:
            return U' ';
        default:
            return c;
    }
}

bool isSpace(char32_t c) noexcept {
    return QChar::isSpace(c);
}

bool opensNoBlank(char32_t c) noexcept {
    return isSpace(c) ||
           QStringView(u"([{<\"'\u00AB\u201C\u2018").contains(QChar(static_cast<char16_t>(c)));
}

bool closesNoBlank(char32_t c) noexcept {
    // Without the range check a code point above 0xFFFF would be cut to its low 16 bits, and
    // 0x1002C would pass for a comma.
    return c <= 0xFFFF && QStringView(u",.;:!?)]}>\"'\u00BB\u201D\u2019")
                              .contains(QChar(static_cast<char16_t>(c)));
}

QString fromCodePoint(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

QString capitaliseFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    const auto points = text.toUcs4();
    QString first = fromCodePoint(points.front()).toUpper();
    return first + QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + 1,
                                     points.size() - 1);
}

// Skips leading marks, so a text starting with a quote or bracket still gets its capital. A letter
// whose upper case takes several code points stays as it is, since it is replaced in place. An
// ideograph counts as a letter, so an unconverted one at the front ends the search.
QString capitaliseFirstLetter(const QString& text) {
    auto points = text.toUcs4();
    for (auto& c : points) {
        if (QChar::isLetter(c)) {
            const QString upper = fromCodePoint(c).toUpper();
            if (upper.toUcs4().size() == 1)
                c = upper.toUcs4().front();
            break;
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

}  // namespace

bool HanVietConverter::isIdeograph(char32_t c) noexcept {
    // Kana and Hangul fall outside these ranges and are treated as ordinary text.
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FA1F);
}

bool HanVietConverter::hasCjk(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (isIdeograph(c))
            return true;
    }
    return false;
}

HanVietConverter HanVietConverter::fromTsv(const QString& text) {
    HanVietConverter converter;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines with no tab (-1) and lines with nothing before it (0).
        if (tab <= 0)
            continue;
        // Trimming also removes the carriage return of a CRLF line. When a key occurs twice, the
        // later line wins.
        converter.readings_.insert(line.left(tab).toString(),
                                   line.mid(tab + 1).trimmed().toString());
    }
    return converter;
}

std::shared_ptr<const HanVietConverter> HanVietConverter::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto converter = std::make_shared<HanVietConverter>(fromTsv(QString::fromUtf8(file.readAll())));
    // A file that yields no entries counts as a failed load, so callers get either a usable table
    // or null.
    if (converter->size() == 0)
        return nullptr;
    return converter;
}

const QString& HanVietConverter::bundledTablePath() {
    static const QString path = QStringLiteral(":/lumora/hanviet/hanviet.tsv");
    return path;
}

std::shared_ptr<const HanVietConverter> HanVietConverter::load() {
    // Initialised once, so a failed load is remembered too and is not tried again.
    static const std::shared_ptr<const HanVietConverter> shared = loadFile(bundledTablePath());
    return shared;
}

std::optional<QString> HanVietConverter::convert(const QString& text, bool artistMode) const {
    if (!hasCjk(text))
        return std::nullopt;
    enum class Last { nothing, reading, other };
    QString output;
    Last last = Last::nothing;
    std::optional<char32_t> lastChar;
    QString pending;
    int converted = 0;

    auto flushPending = [&] {
        if (pending.isEmpty())
            return;
        const char32_t first = pending.toUcs4().front();
        // Text after a reading gets a blank unless it starts with a space or a closing mark: a
        // Latin word is set apart, a comma is not.
        if (last == Last::reading && !isSpace(first) && !closesNoBlank(first))
            output += QLatin1Char(' ');
        output += pending;
        last = Last::other;
        lastChar = pending.toUcs4().back();
        pending.clear();
    };

    for (char32_t c : text.toUcs4()) {
        if (!isIdeograph(c)) {
            pending += fromCodePoint(fullWidthReplacement(c));
            continue;
        }
        flushPending();
        QString piece;
        if (auto it = readings_.constFind(fromCodePoint(c)); it != readings_.cend()) {
            piece = artistMode ? capitaliseFirst(*it) : *it;
            ++converted;
        } else {
            // An ideograph missing from the table is kept and spaced like a reading, but does not
            // count as converted.
            piece = fromCodePoint(c);
        }
        // Readings are separated from each other, and from preceding text unless that ended in a
        // space or an opening mark. If X reads "a" and Y reads "b", "(XY)!" becomes "(a b)!", and
        // the final step makes it "(A b)!", or "(A B)!" in artist mode.
        if (last == Last::reading || (last == Last::other && lastChar && !opensNoBlank(*lastChar)))
            output += QLatin1Char(' ');
        output += piece;
        last = Last::reading;
        lastChar = piece.isEmpty() ? std::nullopt : std::optional(piece.toUcs4().back());
    }
    flushPending();
    // With no reading found, the caller gets the same answer as for text without ideographs, even
    // if punctuation was mapped.
    if (converted == 0)
        return std::nullopt;
    return artistMode ? output : capitaliseFirstLetter(output);
}

}  // namespace lumora
