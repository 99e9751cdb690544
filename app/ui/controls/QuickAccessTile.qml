import QtQuick
import Lumora

// A 56 px tile of the home page's quick-access grid on the raised surface with 6 px
// corners: the artwork, 8 px, the title; a tap, Enter, Space or the assistive press
// report tapped(). A `playable` tile fades in a play button while the pointer is over it,
// which reports played(). Only Tab gives it the focus, ringed.
KeyboardActivatable {
    id: tile

    property string artworkSeed
    property string artworkPath
    property string title
    // An item in place of the plain title.
    property alias titleContent: titleHolder.data
    property bool playable: false
    property string accessibleLabel

    signal tapped()
    signal played()

    readonly property real radius: Theme.radiusCard

    implicitWidth: Theme.quickAccessTileWidth
    implicitHeight: Theme.quickAccessTileHeight
    borderRadius: radius

    background: Rectangle {
        radius: tile.radius
        color: Theme.surfaceHigh
    }

    accessibleName: accessibleLabel !== "" ? accessibleLabel : title

    onActivated: tile.tapped()

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: tile.tapped()
    }

    Rectangle {
        anchors.fill: parent
        radius: tile.radius
        visible: hover.hovered || tap.pressed
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }

    // The artwork's outer corners follow the tile's; its inner edge stays square.
    Item {
        id: cover
        width: Theme.quickAccessTileHeight
        height: Theme.quickAccessTileHeight
        clip: true

        Artwork {
            width: Theme.quickAccessTileHeight + tile.radius
            height: Theme.quickAccessTileHeight
            seed: tile.artworkSeed
            path: tile.artworkPath
            radius: tile.radius
        }
    }

    Item {
        anchors.left: cover.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: playButton.visible ? playButton.left : parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            visible: titleHolder.children.length === 0
            text: tile.title
            font: ControlStyles.quickAccessTitle.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Item {
            id: titleHolder
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: childrenRect.height
        }
    }

    HoverPlayButton {
        id: playButton
        objectName: "quick-access-play"
        visible: tile.playable
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        diameter: Theme.compactPlayButtonSize
        slides: false
        shown: hover.hovered
        onPlayed: tile.played()
    }
}
