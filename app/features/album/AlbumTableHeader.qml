import QtQuick
import Lumora

// The captions above the album table, lined up with the row cells below.
Item {
    id: header

    objectName: "album-table-header"
    implicitHeight: 34

    Row {
        x: 24
        width: header.width - 48
        height: parent.height

        Text {
            width: 40
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "#"
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
        Item { width: 8; height: 1 }
        Text {
            width: parent.width - 40 - 8 - 40 - 52 - 40
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: qsTrId("albumTable.title")
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
        Item { width: 40; height: 1 }
        Item {
            width: 52
            height: parent.height
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFamily
                font.pixelSize: 16
                color: Theme.textSecondary
                text: "schedule"
            }
        }
        Item { width: 40; height: 1 }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 24
        width: header.width - 48
        height: 1
        color: Theme.divider
    }
}
