import QtQuick
import Lumora

// The card of the item after the current one, with a way to the queue; nothing when the
// current item is the last.
Rectangle {
    id: card
    objectName: "next-in-queue"

    visible: next.hasNext
    height: visible ? content.height : 0
    color: Theme.surfaceHigh
    radius: Theme.radiusLarge
    clip: true

    NextInQueueModel {
        id: next
    }

    Column {
        id: content
        width: card.width
        topPadding: Theme.spacingS

        Item {
            width: content.width
            height: openQueue.implicitHeight

            Text {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacingM
                anchors.right: openQueue.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("player.nowPlaying.next")
                font: Theme.text.titleSmall.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            TextButton {
                id: openQueue
                objectName: "next-in-queue-open"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacingXs
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("player.nowPlaying.openQueue")
                onClicked: RightPanelControl.setMode("queue")
            }
        }

        QueueTrackTile {
            id: tile
            objectName: next.uid
            width: content.width
            height: tile.exists ? Theme.listRowExtent : 0
            uid: next.uid
            trackId: next.trackId
        }
    }
}
