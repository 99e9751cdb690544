/*
 * Turns raw lyrics bytes into a QString by trying readings from strict to loose. A byte-order mark
 * selects the Unicode form; without one the bytes must pass the UTF-8 check here. A reading that
 * does not fit is an empty optional, which sends decodeLyricsBytes on to the code pages and
 * finally to Latin-1.
 */
#include "data/lyrics/lyrics_decode.h"

#include "data/lyrics/legacy_decoder_io.h"

namespace lumora {
namespace {

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no encoded surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool isWellFormedUtf8(const unsigned char* p, qsizetype n) noexcept {
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets how many bytes follow and the range allowed for the first of them.
        // Narrowing lo or hi rejects bad code points: after E0 the floor A0 bars the overlong E0
        // 80 80, and after ED the ceiling 9F bars ED A0 80, the surrogate U+D800.
        int trail = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            trail = 1;
        } else if (b == 0xE0) {
            trail = 2;
            lo = 0xA0;
        } else if (b >= 0xE1 && b <= 0xEC) {
            trail = 2;
        } else if (b == 0xED) {
            trail = 2;
            hi = 0x9F;
        } else if (b >= 0xEE && b <= 0xEF) {
            trail = 2;
        } else if (b == 0xF0) {
            trail = 3;
            lo = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            trail = 3;
        } else if (b == 0xF4) {
            trail = 3;
            hi = 0x8F;
        } else {
            // Reached for 80 to C1 and F5 to FF, none of which can open a sequence.
            return false;
        }
        // Must precede the reads below: with trail 2 and only 2 bytes left, p[i + 2] would lie
        // past the end.
        if (n - i <= trail)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (int k = 2; k <= trail; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += trail + 1;
    }
    return true;
}

std::optional<QString> strictUtf8(const char* data, qsizetype size) {
    if (!isWellFormedUtf8(reinterpret_cast<const unsigned char*>(data), size))
        return std::nullopt;
    // QString::fromUtf8 replaces bad input instead of reporting it, hence the check first.
    return QString::fromUtf8(data, size);
}

QString utf16(const QByteArray& bytes, bool littleEndian) {
    // Leaves out the 2-byte mark and rounds down, so 7 bytes give 2 units.
    const qsizetype units = (bytes.size() - 2) / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
    for (qsizetype i = 0; i < units; ++i, p += 2) {
        const char16_t unit =
            littleEndian ? char16_t(p[0] | (p[1] << 8)) : char16_t((p[0] << 8) | p[1]);
        out[i] = QChar(unit);
    }
    return text;
}

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix) noexcept {
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    // Plain char may be signed; without the cast 0xEF could compare as a negative number.
    for (unsigned char b : prefix)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

}  // namespace

std::optional<QString> decodeLyricsStrict(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return QString();
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return strictUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (startsWith(bytes, {0xFF, 0xFE}))
        return utf16(bytes, true);
    if (startsWith(bytes, {0xFE, 0xFF}))
        return utf16(bytes, false);
    return strictUtf8(bytes.constData(), bytes.size());
}

std::optional<QString> decodeWindowsCodePages(const QByteArray& bytes) {
    for (const LegacyCodePage page : {LegacyCodePage::gb18030, LegacyCodePage::big5}) {
        if (auto text = convertLegacyCodePage(page, bytes))
            return text;
    }
    return std::nullopt;
}

QString decodeLyricsBytes(const QByteArray& bytes) {
    // Empty input ends here, since its result is an empty text and not an empty optional.
    if (auto text = decodeLyricsStrict(bytes))
        return *std::move(text);
    if (auto text = decodeWindowsCodePages(bytes))
        return *std::move(text);
    return QString::fromLatin1(bytes);
}

}  // namespace lumora
