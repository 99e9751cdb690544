import QtQuick
import Lumora

// The keyboard focus ring: a 2 px border in the focus colour over what it fills, shown
// while `shown` (a control's visualFocus, or an item's activeFocus where only the keyboard
// gives it). A line in the colour drawn on the focus colour runs inside it, so that the
// ring still shows on a face filled in the focus colour (a filled button, a selected
// chip); on any other face that line all but vanishes.
Rectangle {
    property bool shown: false

    objectName: "focus-ring"
    z: 1
    visible: shown
    color: "transparent"
    border.width: Theme.focusBorderWidth
    border.color: Theme.focusRing

    Rectangle {
        objectName: "focus-ring-inner"
        anchors.fill: parent
        anchors.margins: parent.border.width
        radius: Math.max(0, parent.radius - parent.border.width)
        color: "transparent"
        border.width: Theme.focusBorderWidth
        border.color: Theme.onPrimary
    }
}
