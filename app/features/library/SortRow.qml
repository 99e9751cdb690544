import QtQuick
import Lumora

// A 40-px sort row (16 px in at the start, 8 at the end): the sort icon, label and
// drop-down arrow as one button, only as wide as they need, and the trailing view at the
// end:
//   SortRow { label: "Title"; onTapped: …; trailing: IconButton { … } }
// A long label is cut with an ellipsis; the arrow stays. The trailing view comes after
// the button for Tab, as it reads.
Item {
    id: row

    property string label
    property alias trailing: trailingHolder.data

    signal tapped()

    implicitHeight: Theme.sortRowHeight

    AppAbstractButton {
        id: tapArea

        objectName: "sort-row-tap"
        x: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        // What the row leaves beside the trailing view; the label gets what the icons
        // leave of it. (Measured from the row, not from this area's own width: that
        // width follows the label's, and the two would shrink each other to nothing.)
        readonly property real room: Math.max(0, trailingHolder.x - x - Theme.spacingS)

        height: parent.height - 2 * Theme.spacingS
        width: content.implicitWidth + 2 * content.x
        hoverEnabled: true

        accessibleName: row.label

        onClicked: row.tapped()

        background: Rectangle {
            radius: Theme.radiusSmall
            color: tapArea.pressed ? Theme.pressedOverlay
                                   : tapArea.hovered ? Theme.hoverOverlay : "transparent"
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        // Placed by hand: a Row skips the label while it is 0 wide (before the row
        // has its width) and may keep that place after the label has grown.
        Item {
            id: content

            x: Theme.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: arrow.x + arrow.width
            implicitHeight: Math.max(Theme.iconSizeXs, labelText.implicitHeight)
            width: implicitWidth
            height: implicitHeight

            MaterialIcon {
                id: sortIcon

                anchors.verticalCenter: parent.verticalCenter
                name: "sort"
                size: Theme.iconSizeXs
                color: Theme.textPrimary
            }
            Text {
                id: labelText

                objectName: "sort-row-label"
                x: sortIcon.width + Theme.inlineGap
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, tapArea.room - 2 * content.x
                                                           - 2 * Theme.iconSizeXs - Theme.inlineGap))
                text: row.label
                // The title style at 12.5.
                font: ControlStyles.mediaCardTitle.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            MaterialIcon {
                id: arrow

                objectName: "sort-row-arrow"
                x: labelText.x + labelText.width
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_drop_down"
                size: Theme.iconSizeXs
                color: Theme.textSecondary
            }
        }
    }

    Row {
        id: trailingHolder

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
    }
}
