import QtQuick
import QtQuick.Controls
import Lumora

// An entry of an AppMenu: ringed while the keyboard has moved to it. For assistive
// technology it is a button named by its text, whose press (its first action) triggers it
// as a click does: as a menu item, Qt would list the focus action before the press.
MenuItem {
    id: entry

    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    FocusRing {
        anchors.fill: parent
        radius: Theme.radiusSmall
        shown: entry.visualFocus
    }
}
