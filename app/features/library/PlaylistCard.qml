pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A playlist's card: its artwork, name (2 lines) and song count; a tap opens the playlist,
// the hover play button (only with tracks) plays it from the first track.
//   PlaylistCard { playlistId: …; name: …; trackCount: …; artworkSeed: …; size: 144 }
MediaCard {
    id: card

    property string playlistId
    property string name
    property int trackCount: 0

    readonly property PlaylistCardModel info: PlaylistCardModel {
        name: card.name
        trackCount: card.trackCount
    }

    objectName: "playlist-" + playlistId
    title: name
    subtitle: info.subtitleText
    accessibleLabel: info.accessibleLabel
    playable: trackCount > 0
    onOpened: LibraryEntryActions.open("playlist", playlistId)
    onPlayed: LibraryEntryActions.play("playlist", playlistId, name)
}
