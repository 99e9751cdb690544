/*
 * Holds the matches of one search as four separate lists that can be tested for emptiness or
 * compared together.
 */
#pragma once

#include "domain/records.h"
#include "domain/track.h"

#include <QList>

namespace lumora {

// The answer of a catalogue search.
struct SearchResults {
    QList<Track> tracks;
    QList<Album> albums;
    QList<Artist> artists;
    QList<Playlist> playlists;

    bool isEmpty() const noexcept {
        return tracks.isEmpty() && albums.isEmpty() && artists.isEmpty() && playlists.isEmpty();
    }

    // Order counts: the same matches listed differently compare unequal.
    friend bool operator==(const SearchResults&, const SearchResults&) = default;
};

QString toString(const SearchResults& results);

enum class FolderPlaylistMode { single, perSubfolder };

}  // namespace lumora
