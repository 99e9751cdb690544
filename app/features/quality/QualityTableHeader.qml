import QtQuick
import Lumora

// The column titles above the wide rows, with the rows' widths.
Item {
    id: header
    objectName: "quality-table-header"

    readonly property real free: width - 2 * Theme.spacingL - 110 - 90

    implicitHeight: titles.implicitHeight + Theme.spacingS + 1

    Row {
        id: titles
        x: Theme.spacingL

        Text {
            width: header.free * 5 / 9
            leftPadding: 60
            text: qsTrId("quality.column.title")
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Theme.text.bodySmall.font.pixelSize
            font.weight: 600
            color: Theme.textSecondary
        }
        Text {
            width: header.free * 4 / 9
            text: qsTrId("quality.column.result")
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Theme.text.bodySmall.font.pixelSize
            font.weight: 600
            color: Theme.textSecondary
        }
        Text {
            width: 110
            text: qsTrId("quality.column.cutoff")
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Theme.text.bodySmall.font.pixelSize
            font.weight: 600
            color: Theme.textSecondary
        }
        Text {
            width: 90
            text: qsTrId("quality.column.format")
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Theme.text.bodySmall.font.pixelSize
            font.weight: 600
            color: Theme.textSecondary
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
