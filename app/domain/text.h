#pragma once

#include "domain/list_edit.h"
#include "domain/track.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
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

// What sorting a list of tracks reads, made for that list as an order first needs it and
// kept for the orders asked of it after: each track's rank by title, by album title or
// by artist name (with the names it was ranked by) and the position it ties by. Another
// order of the same list then costs a sort of numbers, not a fold of every name. Used
// from one thread at a time.
class TrackSortKeys {
public:
    explicit TrackSortKeys(QList<Track> tracks);
    ~TrackSortKeys();
    TrackSortKeys(const TrackSortKeys&) = delete;
    TrackSortKeys& operator=(const TrackSortKeys&) = delete;

    // Whether these are the keys of tracks (that list, shared, not an equal one).
    bool of(const QList<Track>& tracks) const noexcept;
    // The positions of the tracks in sorted order, as trackSortOrder gives them. Names
    // ranked before are ranked again unless given as the same hash (shared).
    std::vector<qsizetype> order(TrackSort sort, const QHash<QString, QString>& albumTitles,
                                 const QHash<QString, QString>& artistNames, bool ascending);

private:
    struct Names {
        QHash<QString, QString> names;
        std::vector<std::int32_t> ranks;
    };

    const std::vector<qsizetype>& positions();
    const std::vector<std::int32_t>& titleRanks();
    const std::vector<std::int32_t>& nameRanks(Names& names, const QHash<QString, QString>& given,
                                               bool byArtist);

    QList<Track> tracks_;
    std::vector<qsizetype> positions_;
    std::vector<std::int32_t> titleRanks_;
    Names albums_;
    Names artists_;
};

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
