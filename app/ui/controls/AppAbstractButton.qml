import QtQuick
import QtQuick.Templates as T
import Lumora

// What every button of the program is built on: only Tab gives it the focus (a click
// leaves it where it was, so Space stays play/pause), it is announced as a button, and
// assistive technology's press action does what a click does; a checkable button's toggle
// action toggles it.
T.AbstractButton {
    id: button

    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Button
    Accessible.onPressAction: ControlRules.click(button)
    Accessible.onToggleAction: if (button.checkable) ControlRules.click(button)
}
