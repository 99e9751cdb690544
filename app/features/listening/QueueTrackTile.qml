import QtQuick
import Lumora

// One queue item as a tile: its cover and names; a tap plays from it. A track that left
// the library leaves the tile empty.
Item {
    id: tile

    property string uid
    property string trackId
    // Whether the item's track is in the library; a tile without one shows nothing.
    readonly property bool exists: tileModel.exists

    QueueTrackTileModel {
        id: tileModel
        trackId: tile.trackId
    }

    Accessible.role: Accessible.Button
    function accessiblePressAction() {
        Player.jumpTo(tile.uid)
    }

    Rectangle {
        anchors.fill: parent
        visible: tileModel.exists && (hover.hovered || tap.pressed)
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }

    HoverHandler {
        id: hover
        enabled: tileModel.exists
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: tileModel.exists
        onTapped: Player.jumpTo(tile.uid)
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        visible: tileModel.exists
        spacing: Theme.spacingM

        Artwork {
            id: cover
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: Theme.radiusSmall
            seed: tileModel.artworkSeed
            path: tileModel.artworkPath
        }
        TrackNameLines {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - cover.width - parent.spacing
            trackId: tile.trackId
        }
    }
}
