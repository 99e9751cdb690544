#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::scan {

// How one tag text becomes several artists: separators (";", "、", "，", a comma not
// between two digits, " / ", "feat."), a slash between two Han names, and a short list
// of band names that contain a comma and are never split.

// Each name once (by name key), in order; no names for none.
QStringList splitArtists(const std::optional<QString>& text);
// values (a multi-valued tag) each split, or text split when there are no values.
QStringList artistsFrom(const QStringList& values, const std::optional<QString>& text);
// Splits at "/" only where both sides hold Han ideographs.
QStringList splitCjkSlash(const QString& text);

}  // namespace lumora::scan
