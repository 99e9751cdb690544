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

    implicitHeight: Theme.sortRowHeight

    Row {
        id: trailingHolder

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        id: tapArea

        objectName: "sort-row-tap"
        x: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height - 2 * Theme.spacingS
        width: Math.min(content.implicitWidth + 2 * content.x,
                        trailingHolder.x - x - Theme.spacingS)
        radius: Theme.radiusSmall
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

            x: Theme.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sort"
                size: Theme.iconSizeXs
                color: Theme.textPrimary
            }
            Item {
                width: Theme.inlineGap
                height: 1
            }
            Text {
                id: labelText

                objectName: "sort-row-label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, tapArea.width - 2 * content.x
                                               - 2 * Theme.iconSizeXs - Theme.inlineGap)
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
                size: Theme.iconSizeXs
                color: Theme.textSecondary
            }
        }
    }
}
