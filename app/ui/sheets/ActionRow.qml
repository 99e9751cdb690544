import QtQuick
import Lumora

// One row of an action sheet, 52 px high: the item's icon (primary when `marked`, e.g.
// "Like" on a liked track), 16 px, the label on one line. A tap, Enter, Space or the
// assistive technology's press (its first action) report chosen(); the sheet closes and
// runs the item afterwards. Only Tab and the sheet's arrows give it the focus, ringed.
KeyboardActivatable {
    id: row

    property string iconName
    property string label
    property bool marked: false
    property bool outlined: false

    signal chosen()

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.actionRowHeight

    accessibleName: label

    onActivated: row.chosen()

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
        onClicked: row.chosen()
    }

    MaterialIcon {
        id: glyph
        x: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        name: row.iconName
        outlined: row.outlined
        color: row.marked ? Theme.primary : Theme.textSecondary
    }

    Text {
        anchors.left: glyph.right
        anchors.leftMargin: Theme.spacingL
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        font: ControlStyles.actionLabel.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
