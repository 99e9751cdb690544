import QtQuick
import Lumora

// A stadium-shaped chip at least 32 px high: filled with the primary colour when
// selected, the raised surface otherwise. A tap asks for selectionRequested(true) on an
// unselected chip, and for selectionRequested(false) on a selected one only when
// `deselectable`. Without `selectable` it does not react.
AppAbstractButton {
    id: chip

    property string label
    property bool selected: false
    property bool selectable: true
    property bool deselectable: false

    signal selectionRequested(bool selected)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.chipHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.spacingL
    rightPadding: Theme.spacingL
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    hoverEnabled: true
    enabled: selectable

    accessibleName: label
    accessibleCheckable: true
    accessibleChecked: selected
    // Qt's button reports its own checked state too: both follow what is drawn.
    checked: selected

    onClicked: {
        const request = ControlRules.chipTap(chip.selected, chip.deselectable)
        if (request >= 0)
            chip.selectionRequested(request === 1)
    }

    HoverHandler {
        cursorShape: chip.selectable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.primary : Theme.surfaceHigh

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: chip.hovered || chip.pressed
            color: chip.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    // On the face: a row of chips cuts off what lies outside them. Its inner line shows
    // it on a selected chip.
    FocusRing {
        anchors.fill: parent
        radius: height / 2
        shown: chip.visualFocus
    }

    contentItem: Text {
        text: chip.label
        font: chip.selected ? ControlStyles.chipLabelSelected.font : ControlStyles.chipLabel.font
        color: chip.selected ? Theme.onPrimary : Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
