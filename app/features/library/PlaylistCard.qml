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

    objectName: "playlist-" + playlistId
    title: name
    subtitle: qsTrId("collection.songCount", trackCount)
    accessibleLabel: name + ", " + subtitle
    playable: trackCount > 0
    onOpened: LibraryEntryActions.open("playlist", playlistId)
    onPlayed: LibraryEntryActions.play("playlist", playlistId, name)
}
