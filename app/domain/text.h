#pragma once

#include "domain/list_edit.h"
#include "domain/track.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace lumora {

// The one form in which search text is stored and compared: lower case, accents and
// Vietnamese tone marks removed (also "đ" -> "d"), runs of white space made one blank,
// trimmed. Precomposed and decomposed input fold alike.
QString foldForSearch(const QString& text);

// ECMAScript "\s" (what separates words in names and queries).
bool isSearchSpace(char32_t c) noexcept;
// Unicode White_Space plus U+FEFF (what trimming removes at the ends).
bool isTrimSpace(char32_t c) noexcept;
// Trims isTrimSpace characters at both ends.
QString trimSpaces(const QString& text);
// Replaces every run of isSearchSpace characters by one blank.
QString collapseSpaces(const QString& text);

enum class TrackSort { title, artist, album, added, duration };

// The positions of tracks in sorted order. Ties keep their input order in both
// directions.
std::vector<qsizetype> trackSortOrder(const QList<Track>& tracks, TrackSort sort,
                                      const QHash<QString, QString>& albumTitles,
                                      const QHash<QString, QString>& artistNames, bool ascending);
// The order trackSortOrder gives tracks, moved on from beforeOrder, that order of the
// list before, where edit made tracks from before and the sort reads the same names: new
// and rewritten records are sorted into the rest, which keep their order, so that the
// keys of a few records are made rather than those of every one. None when the edit does
// not lead from before to tracks. The tracks' ids are their own.
std::optional<std::vector<qsizetype>> trackSortOrderAfter(
    const QList<Track>& tracks, TrackSort sort, const QHash<QString, QString>& albumTitles,
    const QHash<QString, QString>& artistNames, bool ascending, const QList<Track>& before,
    const std::vector<qsizetype>& beforeOrder, const ListEdit& edit);
// A sorted copy of tracks, in trackSortOrder.
QList<Track> sortTracks(const QList<Track>& tracks, TrackSort sort,
                        const QHash<QString, QString>& albumTitles,
                        const QHash<QString, QString>& artistNames, bool ascending);

}  // namespace lumora
