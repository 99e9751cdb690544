import QtQuick
import Lumora

// The captions above the album table, lined up with the row cells below.
Item {
    id: header

    objectName: "album-table-header"
    implicitHeight: Theme.albumTableHeaderHeight

    // As the rows': wide enough for any track's time.
    readonly property real durationWidth: ControlRules.trackDurationWidth(
                                              Theme.listText.bodySmall.font,
                                              Theme.albumTableDurationWidth)

    Row {
        x: Theme.spacingXl
        width: header.width - 2 * Theme.spacingXl
        height: parent.height

        Text {
            width: Theme.albumTableNumberWidth
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "#"
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
        Item { width: Theme.spacingS; height: 1 }
        Text {
            width: parent.width - Theme.albumTableNumberWidth - Theme.spacingS
                   - header.durationWidth - 2 * (Theme.spacingS + Theme.albumTableActionWidth)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: qsTrId("albumTable.title")
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
        }
        Item { width: Theme.spacingS + Theme.albumTableActionWidth; height: 1 }
        Item {
            width: header.durationWidth
            height: parent.height
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFamily
                font.pixelSize: Theme.iconSizeXxs
                color: Theme.textSecondary
                text: "schedule"
            }
        }
        Item { width: Theme.spacingS + Theme.albumTableActionWidth; height: 1 }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: Theme.spacingXl
        width: header.width - 2 * Theme.spacingXl
        height: Theme.dividerThickness
        color: Theme.divider
    }
}
