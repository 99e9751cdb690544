import QtQuick
import Lumora

// The current track's names (every name it has) over its artists, with the large like
// toggle at the end.
Item {
    id: block
    objectName: "full-player-title"

    implicitHeight: Math.max(names.implicitHeight, like.implicitHeight)
    height: implicitHeight

    Column {
        id: names
        anchors.left: parent.left
        anchors.right: like.left
        anchors.rightMargin: 12
        spacing: 4

        NameDetailBlock {
            width: parent.width
            trackId: CurrentTrack.trackId
            title: CurrentTrack.title
            maximumLineCount: 2
        }

        ArtistNamesText {
            objectName: "full-player-artists"
            width: parent.width
            artistIds: CurrentTrack.artistIds
            nameStyle: Theme.text.titleMedium
        }
    }

    PlayerLikeButton {
        id: like
        anchors.right: parent.right
        anchors.top: parent.top
        trackId: CurrentTrack.trackId
    }
}
