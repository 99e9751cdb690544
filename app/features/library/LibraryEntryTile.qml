pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// One entry of the shell's library pane: its artwork and, unless collapsed, its title over
// its second line, then the now-playing marker (3 bars) while what plays was started from
// it. Raised while playing from it, else pressed-tinted while its page is open, else
// hover-tinted (200 ms). A tap opens the entry's page. A delegate of LibraryEntriesModel
// as it stands.
LibraryEntryDelegate {
    id: entry

    // The entry's page is open.
    required property bool selected
    required property bool playing
    property real artworkSize: Theme.leadingSize
    property bool collapsed: false

    readonly property string shownTitle: entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                               : entryTitle

    objectName: entryKey
    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    AppAbstractButton {
        id: tile

        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        sharedFocusRing: false
        leftPadding: entry.collapsed ? 0 : Theme.spacingS
        rightPadding: entry.collapsed ? 0 : Theme.spacingS
        topPadding: Theme.spacingXs
        bottomPadding: Theme.spacingXs

        accessibleName: entry.shownTitle
        Accessible.selectable: true
        Accessible.selected: entry.selected

        tooltip: entry.collapsed ? entry.shownTitle : ""

        onClicked: LibraryEntryActions.open(entry.entryKind, entry.entryId)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: Theme.radiusMedium
            color: entry.playing ? Theme.surfaceHigh
                 : entry.selected ? Theme.pressedOverlay
                 : tile.hovered ? Theme.hoverOverlay : "transparent"

            Behavior on color {
                ColorAnimation {
                    duration: ControlStyles.hoverDuration
                }
            }

            FocusRing {
                anchors.fill: parent
                radius: parent.radius
                shown: tile.visualFocus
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
                x: entry.collapsed ? (parent.width - width) / 2 : 0
                size: entry.artworkSize
                entryKind: entry.entryKind
                artworkSeed: entry.artworkSeed
                artworkPath: entry.artworkPath
            }

            Column {
                visible: !entry.collapsed
                anchors.left: art.right
                anchors.leftMargin: Theme.spacingM
                anchors.right: marker.visible ? marker.left : parent.right
                anchors.rightMargin: marker.visible ? Theme.spacingS : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingXxs

                LibraryEntryTitle {
                    width: parent.width
                    entryKind: entry.entryKind
                    entryId: entry.entryId
                    entryTitle: entry.entryTitle
                    playing: entry.playing
                    style: Theme.listText.bodyMedium
                    weight: Font.DemiBold
                }
                LibraryEntrySubtitle {
                    width: parent.width
                    entryKind: entry.entryKind
                    artistIds: entry.artistIds
                    count: entry.entryCount
                    icons: false
                    style: Theme.listText.bodySmall
                }
            }

            NowPlayingIndicator {
                id: marker

                visible: entry.playing && !entry.collapsed
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.rowPlayingBarsSize
                barCount: 3
                playing: PlayerState.isPlaying
            }
        }
    }
}
