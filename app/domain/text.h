#pragma once

#include "domain/track.h"

#include <QHash>
#include <QList>
#include <QString>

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
// A sorted copy of tracks, in trackSortOrder.
QList<Track> sortTracks(const QList<Track>& tracks, TrackSort sort,
                        const QHash<QString, QString>& albumTitles,
                        const QHash<QString, QString>& artistNames, bool ascending);

}  // namespace lumora
