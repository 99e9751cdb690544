#pragma once

#include <QChar>
#include <QRegularExpression>

namespace lumora::platform {

// How a platform writes paths. Only Windows takes the backslash as a separator; on Linux
// it is an ordinary character of a name ("AC\DC" is one folder).
enum class PathStyle { posix, windows };

inline constexpr PathStyle kNativePathStyle =
#ifdef Q_OS_WIN
    PathStyle::windows;
#else
    PathStyle::posix;
#endif

constexpr bool isPathSeparator(QChar c, PathStyle style = kNativePathStyle) noexcept {
    return c == QChar(u'/') || (style == PathStyle::windows && c == QChar(u'\\'));
}

// Matches one separator of the style, for splitting paths.
const QRegularExpression& pathSeparatorPattern(PathStyle style = kNativePathStyle);

}  // namespace lumora::platform
