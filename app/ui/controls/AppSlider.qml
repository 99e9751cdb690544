import QtQuick
import QtQuick.Controls
import Lumora

// A slider of the application's style: only Tab gives it the focus (a drag leaves it where
// it was), the arrows then move it, and the focus ring marks it while the keyboard has it.
Slider {
    id: control

    focusPolicy: Qt.TabFocus

    FocusRing {
        anchors.fill: parent
        radius: height / 2
        shown: control.visualFocus
    }
}
