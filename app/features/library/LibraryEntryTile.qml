pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora

// One entry of the shell's library pane: its artwork and, unless collapsed, its title over
// its second line, then the now-playing marker (3 bars) while what plays was started from
// it. Raised while playing from it, else pressed-tinted while its page is open, else
// hover-tinted (200 ms). A tap opens the entry's page. The properties carry
// LibraryEntriesModel's roles.
T.AbstractButton {
    id: tile

    required property string entryKey
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required property string artworkSeed
    required property string artworkPath
    required property var artistIds
    required property int entryCount
    // The entry's page is open.
    required property bool selected
    required property bool playing
    property real artworkSize: 48
    property bool collapsed: false

    readonly property string shownTitle: entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                               : entryTitle

    objectName: entryKey
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    leftPadding: collapsed ? 0 : 8
    rightPadding: collapsed ? 0 : 8
    topPadding: 4
    bottomPadding: 4

    Accessible.role: Accessible.Button
    Accessible.name: shownTitle
    Accessible.selectable: true
    Accessible.selected: selected

    ToolTip.visible: collapsed && hovered
    ToolTip.text: shownTitle
    ToolTip.delay: Theme.tooltipDelay

    onClicked: LibraryEntryActions.open(entryKind, entryId)

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 8
        color: tile.playing ? Theme.surfaceHigh
             : tile.selected ? Theme.pressedOverlay
             : tile.hovered ? Theme.hoverOverlay : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: Theme.reducedMotion ? 0 : 200
            }
        }
    }

    // The content, drawn over the background.
    Item {
        anchors.fill: parent
        anchors.leftMargin: tile.leftPadding
        anchors.rightMargin: tile.rightPadding

        LibraryEntryArtwork {
            id: art

            anchors.verticalCenter: parent.verticalCenter
            x: tile.collapsed ? (parent.width - width) / 2 : 0
            size: tile.artworkSize
            entryKind: tile.entryKind
            artworkSeed: tile.artworkSeed
            artworkPath: tile.artworkPath
        }

        Column {
            visible: !tile.collapsed
            anchors.left: art.right
            anchors.leftMargin: 12
            anchors.right: marker.visible ? marker.left : parent.right
            anchors.rightMargin: marker.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            LibraryEntryTitle {
                width: parent.width
                entryKind: tile.entryKind
                entryId: tile.entryId
                entryTitle: tile.entryTitle
                playing: tile.playing
                style: Theme.listText.bodyMedium
                weight: Font.DemiBold
            }
            LibraryEntrySubtitle {
                width: parent.width
                entryKind: tile.entryKind
                artistIds: tile.artistIds
                count: tile.entryCount
                icons: false
                style: Theme.listText.bodySmall
            }
        }

        NowPlayingIndicator {
            id: marker

            visible: tile.playing && !tile.collapsed
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            barCount: 3
            playing: PlayerState.isPlaying
        }
    }
}
