import QtQuick
import QtQuick.Controls
import Lumora

// An entry of an AppMenu: ringed while the keyboard has moved to it. For assistive
// technology it is a menu item named by its text whose press triggers it as a click does.
// Qt lists the press only through the handler, after the focus action that it lists first
// for a menu item the menu's arrows can reach.
MenuItem {
    id: entry

    focusPolicy: Qt.TabFocus

    Accessible.name: text
    Accessible.onPressAction: ControlRules.click(entry)

    FocusRing {
        anchors.fill: parent
        radius: Theme.radiusSmall
        shown: entry.visualFocus
    }
}
