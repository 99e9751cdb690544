#pragma once

#include "domain/track.h"

#include <QList>

namespace lumora::album {

// The wide album table's orders; not stored, each wide view starts at trackNumber.
enum class AlbumSort { trackNumber, title, duration };

// "_AlbumSort.title"
QString toString(AlbumSort sort);

// A copy of an album's tracks (as delivered: disc, track number, storage order) in the
// order of sort. Equal keys keep the delivered order.
QList<Track> sortAlbumTracks(QList<Track> tracks, AlbumSort sort);

// The tracks of one disc, and how many tracks stand in the groups before it: the play
// index of the group's first row in the whole album list.
struct DiscGroup {
    int disc = 0;
    int start = 0;
    QList<Track> tracks;

    friend bool operator==(const DiscGroup&, const DiscGroup&) = default;
};

// Groups by disc number in ascending order, keeping the order within each disc.
QList<DiscGroup> discGroupsOf(const QList<Track>& tracks);

// The album list in the order the groups show it: a row's play index in it is its
// group's start plus its row.
QList<Track> inGroupOrder(const QList<DiscGroup>& groups);

}  // namespace lumora::album
