import QtQuick
import Lumora

// The full player's tools: the output device button, the sleep timer's chip filling the
// free width, then lyrics, name editing and the queue sheet.
Item {
    id: row
    objectName: "full-player-tools"

    signal editNames()

    implicitHeight: Math.max(devices.height, chip.implicitHeight, lyrics.implicitHeight,
                             queue.implicitHeight)
    height: implicitHeight

    DevicesButton {
        id: devices
        objectName: "full-player-devices"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }

    Item {
        anchors.left: devices.right
        anchors.right: tools.left
        anchors.verticalCenter: parent.verticalCenter
        height: chip.implicitHeight

        SleepTimerChip {
            id: chip
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Row {
        id: tools
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        LyricsButton {
            id: lyrics
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 24
        }

        EditNamesButton {
            objectName: "full-player-edit-names"
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 24
            onClicked: row.editNames()
        }

        IconButton {
            id: queue
            objectName: "full-player-queue"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "queue_music"
            iconSize: 24
            tooltip: qsTrId("fullPlayer.queue")
            onClicked: QueueSheetOpener.show()
        }
    }
}
