#pragma once

#include "core/platform/path_style.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumora::folders {

struct Breadcrumb {
    QString label;
    QString path;

    friend bool operator==(const Breadcrumb&, const Breadcrumb&) = default;
};

// One trailing separator removed at a time while longer than one character: "C:\" is
// "C:", a lone "/" stays. Separators are those of the path style: a backslash only in
// Windows paths.
QString trimSeparators(QString path, platform::PathStyle style = platform::kNativePathStyle);

// The chips from the library folder holding path down to path itself. The deepest
// library folder wins (the first of equal length); none holds it: empty. Every crumb
// below the root joins with the separator found right after the root, whatever
// separators the rest of the path uses, and empty segments are skipped.
QList<Breadcrumb> breadcrumbsFor(const QString& path, const QStringList& roots,
                                 platform::PathStyle style = platform::kNativePathStyle);

}  // namespace lumora::folders
