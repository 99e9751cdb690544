import QtQuick
import Lumora

// A plain track row of a collection's list (cover, the two name lines, the duration),
// one list row high, until the pages take the shared track row; a tap activates it. The
// properties carry TrackListModel's roles.
Item {
    id: row

    required property int index
    required property string key
    required property bool missing
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property real durationMs
    required property string artworkSeed
    required property string artworkPath

    signal activateRequested()

    objectName: key
    implicitHeight: Theme.listRowExtent

    Rectangle {
        anchors.fill: parent
        visible: hover.hovered || tap.pressed
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: !row.missing
        onClicked: row.activateRequested()
    }

    Artwork {
        id: art

        visible: !row.missing
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 4
        seed: row.artworkSeed
        path: row.artworkPath
    }
    Column {
        visible: !row.missing
        anchors.left: art.right
        anchors.leftMargin: 12
        anchors.right: time.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            text: row.titleText
            textFormat: Text.StyledText
            font: Theme.listText.bodyMedium.font
            color: row.playStatus !== TrackListModel.NotCurrent ? Theme.primary : Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: row.artistsText
            textFormat: Text.StyledText
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Text {
        id: time

        visible: !row.missing
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: Format.duration(row.durationMs)
        font: Theme.listText.bodySmall.font
        color: Theme.textSecondary
    }
}
