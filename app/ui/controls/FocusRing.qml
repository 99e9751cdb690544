import QtQuick
import Lumora

// The keyboard focus ring: a 2 px border in the focus colour over what it fills, shown
// while `shown` (a control's visualFocus, or an item's activeFocus where only the keyboard
// gives it).
Rectangle {
    property bool shown: false

    objectName: "focus-ring"
    z: 1
    visible: shown
    color: "transparent"
    border.width: Theme.focusBorderWidth
    border.color: Theme.focusRing
}
