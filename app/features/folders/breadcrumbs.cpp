#include "features/folders/breadcrumbs.h"

#include <QRegularExpression>

namespace lumora::folders {

namespace {

bool isSeparator(QChar c) noexcept {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// A root that is a lone separator (the file-system root "/") already ends in one.
bool endsWithSeparator(const QString& root) {
    return !root.isEmpty() && isSeparator(root.back());
}

// path equals root, or continues it past a separator.
bool liesUnder(const QString& path, const QString& root) {
    if (path == root)
        return true;
    if (path.size() <= root.size() || !path.startsWith(root))
        return false;
    return endsWithSeparator(root) || isSeparator(path.at(root.size()));
}

}  // namespace

QString trimSeparators(QString path) {
    while (path.size() > 1 && isSeparator(path.back()))
        path.chop(1);
    return path;
}

QList<Breadcrumb> breadcrumbsFor(const QString& path, const QStringList& roots) {
    const QString trimmed = trimSeparators(path);
    QString root;
    bool found = false;
    for (const QString& candidate : roots) {
        const QString r = trimSeparators(candidate);
        if (!liesUnder(trimmed, r))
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

    const bool rootHasSeparator = endsWithSeparator(root);
    const QChar separator = rootHasSeparator ? root.back() : trimmed.at(root.size());
    static const QRegularExpression anySeparator(QStringLiteral("[/\\\\]"));
    const QStringList segments = trimmed.mid(root.size() + (rootHasSeparator ? 0 : 1))
                                     .split(anySeparator, Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        const QString& previous = crumbs.back().path;
        crumbs.append({segment, endsWithSeparator(previous) ? previous + segment
                                                            : previous + separator + segment});
    }
    return crumbs;
}

}  // namespace lumora::folders
