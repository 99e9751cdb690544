import QtQuick
import Lumora

// The full player's top row: the close chevron, what the music plays from (in upper
// case, with the context's label under it when it has one) and the current track's menu,
// whose navigating actions close the full player first.
Item {
    id: header
    objectName: "full-player-header"

    signal closeRequested()

    readonly property string contextLabel: PlayerState.hasPlayContext
                                           ? PlayerState.playContextLabel : ""

    implicitHeight: Math.max(close.implicitHeight, lines.implicitHeight)
    height: implicitHeight

    IconButton {
        id: close
        objectName: "full-player-close"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: "keyboard_arrow_down"
        iconSize: 32
        iconColor: Theme.textPrimary
        tooltip: qsTrId("fullPlayer.close")
        onClicked: header.closeRequested()
    }

    Column {
        id: lines
        anchors.left: close.right
        anchors.right: more.left
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "full-player-context-line"
            width: parent.width
            text: qsTrId(FullPlayerRules.headerLineId(
                             PlayerState.hasPlayContext ? PlayerState.playContextType : "",
                             header.contextLabel)).toUpperCase()
            font.family: Theme.text.labelSmall.font.family
            // 10.5 px, rounded: pixel sizes are whole.
            font.pixelSize: 11
            font.letterSpacing: 0.6
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Text {
            objectName: "full-player-context-label"
            width: parent.width
            visible: header.contextLabel !== ""
            text: header.contextLabel
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    IconButton {
        id: more
        objectName: "full-player-menu"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        iconColor: Theme.textPrimary
        tooltip: qsTrId("fullPlayer.more")
        onClicked: Sheets.showTrackMenu(more, CurrentTrack.trackId, {
            origin: "nowPlaying",
            onNavigate: () => header.closeRequested()
        })
    }
}
