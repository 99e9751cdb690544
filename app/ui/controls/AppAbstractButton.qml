import QtQuick
import QtQuick.Templates as T
import Lumora

// What every button of the program is built on: only Tab gives it the focus (a click
// leaves it where it was, so Space stays play/pause), it is announced as a button, and
// assistive technology's press action does what a click does; a checkable button's toggle
// action toggles it. While the keyboard has the focus the focus ring marks it: round on a
// square button, else with small corners, unless the button draws its own
// (`sharedFocusRing: false`).
T.AbstractButton {
    id: button

    property bool sharedFocusRing: true

    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Button
    Accessible.onPressAction: ControlRules.click(button)
    Accessible.onToggleAction: if (button.checkable) ControlRules.click(button)

    FocusRing {
        anchors.fill: parent
        radius: Math.abs(button.width - button.height) < 1 ? button.width / 2 : Theme.radiusSmall
        shown: button.sharedFocusRing && button.visualFocus
    }
}
