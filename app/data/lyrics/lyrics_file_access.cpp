/*
 * Reads lyrics files and embedded lyrics tags, and works out the paths used to find them. A failed
 * open or read, an oversized file or an exception from TagLib comes back as an empty optional, so
 * callers see one kind of failure.
 */
#include "data/lyrics/lyrics_file_access.h"

#include "core/platform/file_names.h"
#include "core/platform/path_style.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace lumora {

std::optional<QByteArray> LocalLyricsFileAccess::readFile(const QString& path) const {
    QFile file;
    if (!platform::openForReading(file, path))
        return std::nullopt;
    if (file.size() > kMaxLyricsFileBytes)
        return std::nullopt;
    // Asking for one byte over the limit reveals a file that grew after the size check, while
    // memory use stays bounded.
    QByteArray bytes = file.read(kMaxLyricsFileBytes + 1);
    if (bytes.size() > kMaxLyricsFileBytes || file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> readEmbeddedLyricsSync(const QString& audioPath) {
    try {
        const QByteArray encoded = platform::encodeFileName(audioPath);
        TagLib::FileRef ref(encoded.constData(), false);
        if (ref.isNull() || !ref.file())
            return std::nullopt;
        const TagLib::PropertyMap properties = ref.file()->properties();
        const auto it = properties.find("LYRICS");
        if (it == properties.end() || it->second.isEmpty())
            return std::nullopt;
        const TagLib::String& value = it->second.front();
        // The true asks TagLib for UTF-8, which is the encoding fromStdString expects.
        QString text = QString::fromStdString(value.to8Bit(true));
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> localAudioPath(const QString& location) {
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Drive paths are matched before URL parsing because QUrl would take the C of "C:/" for a
    // scheme.
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (trimmed.startsWith(u'/') || trimmed.startsWith(QStringLiteral("\\\\")) ||
        drivePath.match(trimmed).hasMatch())
        return trimmed;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QStringLiteral("file")) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            return path;
    }
    return std::nullopt;
}

QString withoutExtension(const QString& path) {
    qsizetype slash = path.size() - 1;
    while (slash >= 0 && !platform::isPathSeparator(path[slash]))
        --slash;
    const qsizetype dot = path.lastIndexOf(u'.');
    // The slash is -1 for a bare name. In "a.b/c" the dot at 1 lies before the slash at 3, and in
    // "a/.lrc" it directly follows the slash, so both paths are returned whole.
    if (dot <= slash + 1)
        return path;
    return path.left(dot);
}

}  // namespace lumora
