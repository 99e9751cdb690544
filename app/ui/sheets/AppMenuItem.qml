import QtQuick
import QtQuick.Controls
import Lumora

// An entry of an AppMenu: ringed while the keyboard has moved to it; assistive
// technology's press action triggers it as a click does.
MenuItem {
    id: entry

    focusPolicy: Qt.TabFocus

    Accessible.onPressAction: ControlRules.click(entry)

    FocusRing {
        anchors.fill: parent
        radius: Theme.radiusSmall
        shown: entry.visualFocus
    }
}
