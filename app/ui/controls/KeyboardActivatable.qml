import QtQuick
import QtQuick.Templates as T
import Lumora

// Makes what it holds reachable from the keyboard: Tab gives it the focus, Enter or Space
// run activated(), and while the focus came from the keyboard a 2 px ring in the primary
// colour with borderRadius marks it. A held key activates once: repeats are ignored.
T.Control {
    id: control

    property real borderRadius: 0

    signal activated()

    focusPolicy: Qt.TabFocus
    padding: 0

    Keys.onPressed: (event) => {
        if (!ControlRules.isActivationKey(event.key))
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            control.activated()
    }

    Rectangle {
        objectName: "focus-ring"
        z: 1
        anchors.fill: parent
        visible: control.visualFocus
        radius: control.borderRadius
        color: "transparent"
        border.width: Theme.focusBorderWidth
        border.color: Theme.primary
    }
}
