/*
 * Turns locations into text and back: components are percent-encoded, joined into queries and
 * split apart again, and the quality scope travels as two query items. Reading goes splitLocation,
 * then parseQuery, then queryMap. Splitting always happens on the encoded text and decoding comes
 * last, so a "&" or "=" inside a value cannot be taken for a separator. All functions are pure and
 * share no state.
 */
#include "shell/routes.h"

#include "core/platform/file_names.h"

#include <QUrl>

namespace lumora::shell {

// By bytes, as file names have them: a folder whose name is not UTF-8 keeps its path
// through a location.
QString encodeComponent(const QString& text) {
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(platform::encodeFileName(text).toPercentEncoding());
}

// A "+" stays a plus, since only %XX sequences are decoded; blanks have to arrive as %20.
QString decodeComponent(const QString& text) {
    return platform::decodeFileName(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString queryText(const QueryItems& items) {
    QString text;
    for (const auto& [key, value] : items) {
        // Empty only before the first item: even an empty key with an empty value has already
        // written "=".
        if (!text.isEmpty())
            text += QLatin1Char('&');
        text += encodeComponent(key) + QLatin1Char('=') + encodeComponent(value);
    }
    return text;
}

QueryItems parseQuery(const QString& text) {
    QueryItems items;
    for (const QString& pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c".
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            items.append({decodeComponent(pair), QString()});
        else
            items.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
    return items;
}

QVariantMap queryMap(const QueryItems& items) {
    QVariantMap map;
    for (const auto& [key, value] : items)
        map.insert(key, value);
    return map;
}

// The fragment goes first, so a "?" behind "#" starts no query: "/a#b?c" gives "/a" and no query,
// "/a?q=1#b" gives "/a" and "q=1".
LocationParts splitLocation(const QString& location) {
    QString text = location;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.truncate(hash);
    const qsizetype mark = text.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return {text, QString()};
    return {text.left(mark), text.mid(mark + 1)};
}

// The path is taken as it stands, so it must be encoded already and hold no "?".
QString withQuery(const QString& path, const QueryItems& items) {
    if (items.isEmpty())
        return path;
    return path + QLatin1Char('?') + queryText(items);
}

namespace Routes {

QString searchPath(const QString& query) {
    const QString path = QString::fromLatin1(kSearchPath);
    if (query.isEmpty())
        return path;
    return withQuery(path, {{QStringLiteral("q"), query}});
}

QString tabPrefixOf(const QString& location) {
    for (const char* prefix : {"/search", "/library", "/lum"}) {
        const QLatin1String p(prefix);
        // The character after the prefix must be a slash: "/library/x" gives "/library", but
        // "/libraryx" gives "". "/search?q=a" gives "" too, so callers cut the query off first.
        // The size test keeps at() within the text.
        if (location == p || (location.startsWith(p) && location.size() > p.size() &&
                              location.at(p.size()) == QLatin1Char('/')))
            return QString(p);
    }
    return QString();
}

}  // namespace Routes

QueryItems qualityScopeQuery(const QualityScope& scope) {
    const auto items = [](const char* kind, const QString& ref) {
        return QueryItems{{QStringLiteral("scope"), QString::fromLatin1(kind)},
                          {QStringLiteral("ref"), ref}};
    };
    if (const auto* album = std::get_if<AlbumScope>(&scope))
        return items("album", album->albumId);
    if (const auto* folder = std::get_if<FolderScope>(&scope))
        return items("folder", folder->path);
    if (const auto* playlist = std::get_if<PlaylistScope>(&scope))
        return items("playlist", playlist->playlistId);
    // The whole library has no items, which parseQualityScope reads back as LibraryScope.
    return {};
}

QualityScope parseQualityScope(const QVariantMap& query) {
    const QString ref = query.value(QStringLiteral("ref")).toString();
    // Tested before the kind, so an album, folder or playlist with an empty reference reads back
    // as the library.
    if (ref.isEmpty())
        return LibraryScope{};
    const QString kind = query.value(QStringLiteral("scope")).toString();
    if (kind == QLatin1String("album"))
        return AlbumScope{ref};
    if (kind == QLatin1String("folder"))
        return FolderScope{ref};
    if (kind == QLatin1String("playlist"))
        return PlaylistScope{ref};
    return LibraryScope{};
}

}  // namespace lumora::shell
