/*
 * Orders an album's tracks and cuts them into disc groups, all on values with no shared state. A
 * page sorts first, then groups, then joins the groups again, so that a group's start plus a row
 * is an index into the joined list.
 */
#include "features/album/album_order.h"

#include <algorithm>
#include <map>

namespace lumora::album {

QString toString(AlbumSort sort) {
    switch (sort) {
        case AlbumSort::trackNumber:
            return QStringLiteral("_AlbumSort.trackNumber");
        case AlbumSort::title:
            return QStringLiteral("_AlbumSort.title");
        case AlbumSort::duration:
            return QStringLiteral("_AlbumSort.duration");
    }
    return {};
}

QList<Track> sortAlbumTracks(QList<Track> tracks, AlbumSort sort) {
    switch (sort) {
        case AlbumSort::trackNumber:
            break;
        // Sorts key and index pairs, so the tracks themselves move only once, at the end.
        case AlbumSort::title: {
            // Lower-cased once per track, compared by code units.
            QList<std::pair<QString, qsizetype>> keys;
            keys.reserve(tracks.size());
            for (qsizetype i = 0; i < tracks.size(); ++i)
                keys.append({tracks[i].title.toLower(), i});
            // Only the key is compared: "b", "A", "a" become b/0, a/1, a/2 and come out as "A",
            // "a", "b".
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // Each index occurs once in keys, so no track is moved from twice. tracks is hollow
            // afterwards, hence the return here.
            QList<Track> sorted;
            sorted.reserve(tracks.size());
            for (const auto& key : keys)
                sorted.append(std::move(tracks[key.second]));
            return sorted;
        }
        case AlbumSort::duration:
            std::stable_sort(tracks.begin(), tracks.end(), [](const Track& a, const Track& b) {
                return a.duration < b.duration;
            });
            break;
    }
    return tracks;
}

QList<DiscGroup> discGroupsOf(const QList<Track>& tracks) {
    std::map<int, QList<Track>> byDisc;
    for (const Track& track : tracks)
        byDisc[track.discNumber].append(track);
    QList<DiscGroup> groups;
    // With 10 tracks on disc 1 and 8 on disc 2, the starts are 0 and 10.
    int start = 0;
    for (auto& [disc, discTracks] : byDisc) {
        // Taken before the move below empties discTracks.
        const int size = static_cast<int>(discTracks.size());
        groups.append({disc, start, std::move(discTracks)});
        start += size;
    }
    return groups;
}

QList<Track> inGroupOrder(const QList<DiscGroup>& groups) {
    QList<Track> out;
    for (const DiscGroup& group : groups)
        out.append(group.tracks);
    return out;
}

}  // namespace lumora::album
