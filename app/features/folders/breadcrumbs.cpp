/*
 * Splits a folder path into clickable steps, beginning at the library folder that holds it. Path
 * and roots are trimmed alike, the longest matching root is chosen, and the remaining segments are
 * appended one by one, each crumb's path growing from the one before.
 */
#include "features/folders/breadcrumbs.h"

namespace lumora::folders {

using platform::isPathSeparator;
using platform::PathStyle;

namespace {

// A root that is a lone separator (the file-system root "/") already ends in one.
bool endsWithSeparator(const QString& root, PathStyle style) {
    return !root.isEmpty() && isPathSeparator(root.back(), style);
}

// path equals root, or continues it past a separator.
bool liesUnder(const QString& path, const QString& root, PathStyle style) {
    if (path == root)
        return true;
    // The length test also keeps path.at(root.size()) below within range.
    if (path.size() <= root.size() || !path.startsWith(root))
        return false;
    // A shared prefix is not enough: "/music2" starts with "/music", but its next character is
    // "2", so it lies outside.
    return endsWithSeparator(root, style) || isPathSeparator(path.at(root.size()), style);
}

}  // namespace

QString trimSeparators(QString path, PathStyle style) {
    while (path.size() > 1 && isPathSeparator(path.back(), style))
        path.chop(1);
    return path;
}

QList<Breadcrumb> breadcrumbsFor(const QString& path, const QStringList& roots, PathStyle style) {
    const QString trimmed = trimSeparators(path, style);
    QString root;
    bool found = false;
    for (const QString& candidate : roots) {
        const QString r = trimSeparators(candidate, style);
        if (!liesUnder(trimmed, r, style))
            continue;
        if (!found || r.size() > root.size()) {
            root = r;
            found = true;
        }
    }
    if (!found)
        return {};

    QList<Breadcrumb> crumbs{{root, root}};
    if (trimmed.size() <= root.size())
        return crumbs;

    const bool rootHasSeparator = endsWithSeparator(root, style);
    const QChar separator = rootHasSeparator ? root.back() : trimmed.at(root.size());
    // Skips the separator after "/music"; a root of "/" already includes it, so nothing more is
    // skipped.
    const QStringList segments =
        trimmed.mid(root.size() + (rootHasSeparator ? 0 : 1))
            .split(platform::pathSeparatorPattern(style), Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        const QString& previous = crumbs.back().path;
        // From "/music", the segments Rock and 80s give "/music/Rock" and "/music/Rock/80s"; from
        // "/" the first is "/Rock", not "//Rock". The new crumb is built before the list grows, so
        // the reference to the previous path is still valid when it is read.
        crumbs.append({segment, endsWithSeparator(previous, style)
                                    ? previous + segment
                                    : previous + separator + segment});
    }
    return crumbs;
}

}  // namespace lumora::folders
