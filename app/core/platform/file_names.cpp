/*
 * Converts between the raw bytes of file names and QString without losing bytes that are not
 * UTF-8. Such a byte becomes a lone low surrogate, which valid UTF-8 never decodes to, and
 * encodeFileName turns it back into the same byte. The URL, open and stat helpers rely on this
 * pair, so a name that came from decodeFileName still reaches its file. displayFileName is
 * one-way: its result is for showing, not for opening.
 */
#include "core/platform/file_names.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::platform {

namespace {

// Byte b is kept as 0xDC00 + b, so 0xFF becomes U+DCFF; ASCII bytes always decode and are never
// kept.
constexpr char16_t kKeptBase = 0xDC00;

// A lone low surrogate of the kept range at i (not the second half of a pair).
bool keptByteAt(QStringView name, qsizetype i) noexcept {
    const char16_t u = name[i].unicode();
    return u >= kKeptBase + 0x80 && u <= kKeptBase + 0xFF &&
           (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()));
}

// The length of the well-formed UTF-8 sequence at bytes[i] (Unicode's table of
// well-formed byte sequences), with its code point; 0 when there is none.
int sequenceAt(const uchar* bytes, qsizetype size, qsizetype i, char32_t& codePoint) noexcept {
    const uchar lead = bytes[i];
    int length = 0;
    // These bounds apply to the second byte only; later ones may be anything from 0x80 to 0xBF.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    }
    if (length == 0 || size - i < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar next = bytes[i + k];
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and gives 0x03 << 6 | 0x29 =
        // 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes) {
    // Qt's decoder is quick and right for valid UTF-8, but drops a leading byte order mark
    // and marks every invalid byte with U+FFFD; only then is the name decoded here.
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        QString decoded = QString::fromUtf8(bytes);
        // A name that really contains U+FFFD also goes on to the loop below, which decodes it to
        // the same text.
        if (!decoded.contains(QChar(QChar::ReplacementCharacter)))
            return decoded;
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const uchar lead = data[i];
        if (lead < 0x80) {
            out.append(QChar(char16_t(lead)));
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const int length = sequenceAt(data, size, i, codePoint);
        if (length == 0) {
            // Only this byte is kept and decoding resumes at the next one: E2 82 41 gives U+DCE2,
            // U+DC82 and "A".
            out.append(QChar(char16_t(kKeptBase + lead)));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            out.append(QChar(QChar::highSurrogate(codePoint)));
            out.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            out.append(QChar(char16_t(codePoint)));
        }
        i += length;
    }
    return out;
}

QByteArray encodeFileName(QStringView name) {
    if (!holdsUndecodedBytes(name))
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size());
    // Text between kept bytes is converted as whole runs, so surrogate pairs stay together: "a",
    // U+DCFF, "b" gives 61 FF 62.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!keptByteAt(name, i))
            continue;
        out += name.sliced(runStart, i - runStart).toUtf8();
        out += char(name[i].unicode() - kKeptBase);
        runStart = i + 1;
    }
    out += name.sliced(runStart).toUtf8();
    return out;
}

bool holdsUndecodedBytes(QStringView name) noexcept {
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (keptByteAt(name, i))
            return true;
    }
    return false;
}

QString displayFileName(QStringView name) {
    QString out = name.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (keptByteAt(out, i))
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

QUrl fileUrl(const QString& path) {
    if (!holdsUndecodedBytes(path) || !path.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(path);
    // QUrl keeps percent-encoded bytes that are not UTF-8 as they are.
    return QUrl::fromEncoded("file://" + encodeFileName(path).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

QString localFilePath(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    if (!url.host().isEmpty())
        return url.toLocalFile();
    // Taken fully encoded so that a byte such as %FF reaches decodeFileName unchanged.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool openForReading(QFile& file, const QString& path) {
    if (!holdsUndecodedBytes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    // QFile would encode the name itself and lose the kept bytes, so the file is opened by its
    // real ones.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The QFile closes fd only once this open succeeds; until then fd belongs to this function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<qint64> regularFileModifiedMs(const QString& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts; a directory does not.
    if (::stat(encodeFileName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Fractions of a millisecond are cut off: 5 s and 1,999,999 ns give 5001.
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

}  // namespace lumora::platform
