/*
 * Turns a stored location into a URL by trying its forms in order: Windows drive path, network
 * share, absolute path, then a URI with an accepted scheme. The drive test must come before URL
 * parsing, which would read the "C" of "C:/" as a scheme.
 */
#include "audio/engine/location_uri.h"

#include "core/platform/file_names.h"

#include <QRegularExpression>

namespace lumora::engine {

std::optional<QUrl> locationToUri(const QString& location) {
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (drive.match(trimmed).hasMatch()) {
        QString path = trimmed;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QUrl url;
        url.setScheme(QStringLiteral("file"));
        url.setPath(QLatin1Char('/') + path);
        return url;
    }
    if (trimmed.startsWith(QLatin1String("\\\\"))) {
        // \\server\share\rest: the server becomes the URI's host.
        const QString rest = trimmed.mid(2).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        QUrl url;
        url.setScheme(QStringLiteral("file"));
        url.setHost(slash < 0 ? rest : rest.left(slash));
        // A bare server name gets the root path.
        url.setPath(slash < 0 ? QStringLiteral("/") : rest.mid(slash));
        if (!url.isValid())
            return std::nullopt;
        return url;
    }
    if (trimmed.startsWith(QLatin1Char('/')))
        return platform::fileUrl(trimmed);
    // Relative paths parse here too, but have no scheme and end as none.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("file") || scheme == QLatin1String("content"))
        return url;
    return std::nullopt;
}

}  // namespace lumora::engine
