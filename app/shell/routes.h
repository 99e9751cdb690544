#pragma once

// Location texts: how path parameters and queries are written into a location and
// read back out of one, and the few locations built outside the page table.

#include "domain/quality.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace lumora::shell {

// Path parameters by name, decoded.
using PathParams = QMap<QString, QString>;
// Query keys and values in the order they are written, decoded.
using QueryItems = QList<std::pair<QString, QString>>;

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".",
// "_", "~"): a slash becomes %2F and a blank %20.
QString encodeComponent(const QString& text);
QString decodeComponent(const QString& text);

// "k=v&k2=v2", keys and values encoded; empty for no items.
QString queryText(const QueryItems& items);
// The items of a query text (without "?"); empty pairs are skipped, a key without "="
// has the empty value.
QueryItems parseQuery(const QString& text);

// The query items as a map; of a repeated key the last value counts.
QVariantMap queryMap(const QueryItems& items);

// A location split into its path and its query text (both still encoded); a
// fragment ("#...") is dropped.
struct LocationParts {
    QString path;
    QString query;
};
LocationParts splitLocation(const QString& location);

// path + "?" + the encoded query when there are items, else path.
QString withQuery(const QString& path, const QueryItems& items);

namespace Routes {

inline constexpr char kSearchPath[] = "/search";

// "/search" for an empty query, else "/search?q=<query>". The query is used as it
// comes: callers trim it.
QString searchPath(const QString& query);

// "/search", "/library" or "/lum" when location equals that prefix or continues it
// with "/", tested in that order; otherwise "" (the home and settings tabs).
QString tabPrefixOf(const QString& location);

}  // namespace Routes

// The query of the quality page for scope: "scope" (album, folder or playlist) and
// "ref"; no items for the whole library.
QueryItems qualityScopeQuery(const QualityScope& scope);
// Reads it back: an empty or absent "ref", or an unknown "scope", is the library.
QualityScope parseQualityScope(const QVariantMap& query);

}  // namespace lumora::shell
