import QtQuick
import QtQuick.Templates as T
import Lumora

// Makes what it holds reachable from the keyboard: Tab gives it the focus, Enter or Space
// run activated(), the Menu key or Shift+F10 menuRequested(), and while the focus came from
// the keyboard a 2 px ring in the focus colour with borderRadius marks it. A held key
// activates once: repeats are ignored.
T.Control {
    id: control

    property real borderRadius: 0

    signal activated()
    signal menuRequested()

    focusPolicy: Qt.TabFocus
    padding: 0

    Keys.onPressed: (event) => {
        if (ControlRules.isMenuKey(event.key, event.modifiers)) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.menuRequested()
            return
        }
        if (!ControlRules.isActivationKey(event.key))
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            control.activated()
    }

    FocusRing {
        anchors.fill: parent
        shown: control.visualFocus
        radius: control.borderRadius
    }
}
