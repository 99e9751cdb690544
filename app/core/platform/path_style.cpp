/*
 * Builds both separator patterns once, on the first call, and hands out references that last until
 * exit.
 */
#include "core/platform/path_style.h"

namespace lumora::platform {

const QRegularExpression& pathSeparatorPattern(PathStyle style) {
    static const QRegularExpression posix(QStringLiteral("/"));
    static const QRegularExpression windows(QStringLiteral("[/\\\\]"));
    return style == PathStyle::windows ? windows : posix;
}

}  // namespace lumora::platform
