import QtQuick
import Lumora

// A 40-px sort row (16 px in at the start, 8 at the end): the tappable sort icon, label
// and drop-down arrow, only as wide as they need, and the trailing view at the end:
//   SortRow { label: "Title"; onTapped: …; trailing: IconButton { … } }
// A long label is cut with an ellipsis; the arrow stays.
Item {
    id: row

    property string label
    property alias trailing: trailingHolder.data

    signal tapped()

    implicitHeight: 40

    Row {
        id: trailingHolder

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        id: tapArea

        objectName: "sort-row-tap"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height - 16
        width: Math.min(content.implicitWidth + 8, trailingHolder.x - x - 8)
        radius: 4
        color: tap.pressed ? Theme.pressedOverlay : hover.hovered ? Theme.hoverOverlay : "transparent"

        Accessible.role: Accessible.Button
        Accessible.name: row.label
        Accessible.onPressAction: row.tapped()

        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: row.tapped()
        }

        Row {
            id: content

            x: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sort"
                size: 18
                color: Theme.textPrimary
            }
            Item {
                width: 6
                height: 1
            }
            Text {
                id: labelText

                objectName: "sort-row-label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, tapArea.width - 8 - 18 - 6 - 18)
                text: row.label
                // The title style at 12.5.
                font: ControlStyles.mediaCardTitle.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            MaterialIcon {
                objectName: "sort-row-arrow"
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_drop_down"
                size: 18
                color: Theme.textSecondary
            }
        }
    }
}
