import QtQuick
import Lumora

// What plays, at the player bar's start: the artwork (a button into listening mode, which
// assistive technology reads as the song's title and artists, described as opening
// listening mode), the track's name lines and its like button; "Nothing playing" without a current track. A
// secondary click, or the Menu key while one of its buttons has the focus, opens the
// now-playing menu of the current track.
MenuGestureArea {
    id: summary

    longPress: false
    onMenuRequested: (at) => {
        if (CurrentTrack.hasTrack)
            Sheets.showTrackMenu(summary, CurrentTrack.trackId,
                                 { position: at, origin: "nowPlaying" })
    }

    Text {
        objectName: "player-bar-nothing"
        visible: !CurrentTrack.hasTrack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("player.nothingPlaying")
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Row {
        visible: CurrentTrack.hasTrack
        anchors.verticalCenter: parent.verticalCenter
        width: summary.width
        spacing: Theme.spacingM

        IconButton {
            id: art
            objectName: "player-bar-artwork"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.playerBarArtworkSize
            height: Theme.playerBarArtworkSize
            padding: 0
            tooltip: qsTrId("player.listeningMode")
            accessibleName: ControlRules.spokenName([names.names.titleText, names.names.artistsText])
            Accessible.description: tooltip
            onClicked: ListeningMode.set(true)
            contentItem: Artwork {
                seed: CurrentTrack.artworkSeed
                path: CurrentTrack.artworkPath
                radius: Theme.radiusSmall
            }

            // Over the artwork, which covers the button's own round ring.
            FocusRing {
                anchors.fill: parent
                radius: Theme.radiusSmall
                shown: art.visualFocus
            }
        }

        TrackNameLines {
            id: names
            objectName: "player-bar-names"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, summary.width - art.width - like.width - 2 * Theme.spacingM)
            trackId: CurrentTrack.trackId
            tooltip: true
            scrolling: true
        }

        LikeButton {
            id: like
            objectName: "player-bar-like"
            anchors.verticalCenter: parent.verticalCenter
            iconSize: Theme.iconSizeM
            trackId: CurrentTrack.trackId
        }
    }
}
