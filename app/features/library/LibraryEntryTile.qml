pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora

// One entry of the library pane: its artwork, and unless collapsed its title; tapping
// opens the entry's page.
T.AbstractButton {
    id: tile

    required property string entryKey
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required property string artworkSeed
    required property string artworkPath
    // The entry's page is open.
    required property bool selected
    property real artworkSize: 48
    property bool collapsed: false

    readonly property string shownTitle: entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                               : entryTitle

    objectName: entryKey
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: collapsed ? 0 : Theme.spacingS

    Accessible.role: Accessible.Button
    Accessible.name: shownTitle
    Accessible.selectable: true
    Accessible.selected: selected

    ToolTip.visible: collapsed && hovered
    ToolTip.text: shownTitle
    ToolTip.delay: Theme.tooltipDelay

    onClicked: {
        switch (entryKind) {
        case "liked": TypedNavigation.openLiked(); break
        case "playlist": TypedNavigation.openPlaylist(entryId); break
        case "album": TypedNavigation.openAlbum(entryId); break
        case "artist": TypedNavigation.openArtist(entryId); break
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: Theme.radiusSmall
        color: tile.selected ? Theme.pressedOverlay
                             : tile.hovered ? Theme.hoverOverlay : "transparent"
    }

    // The content, drawn over the background.
    Item {
        anchors.fill: parent
        anchors.leftMargin: tile.leftPadding
        anchors.rightMargin: tile.rightPadding
        Artwork {
            id: art
            anchors.verticalCenter: parent.verticalCenter
            x: tile.collapsed ? (parent.width - width) / 2 : 0
            width: tile.artworkSize
            height: tile.artworkSize
            seed: tile.artworkSeed
            path: tile.artworkPath
            radius: Theme.radiusSmall
            circle: tile.entryKind === "artist"
        }

        Text {
            visible: !tile.collapsed
            anchors.left: art.right
            anchors.leftMargin: Theme.spacingM
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: tile.shownTitle
            font: Theme.listText.bodyMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
