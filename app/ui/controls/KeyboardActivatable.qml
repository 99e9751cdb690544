import QtQuick
import Lumora

// A pressable area whose pointer handling is its content's own (a row, tile or card with
// its own tap areas): the shared base gives it the Tab stop, the ring with borderRadius,
// the keys and the accessible press, which report activated(); the Menu key or Shift+F10
// report menuRequested().
AppAbstractButton {
    id: control

    property real borderRadius: 0

    signal menuRequested()

    padding: 0
    pressClicks: false
    hasMenu: true
    focusRingRadius: borderRadius

    onMenuKeyPressed: control.menuRequested()
}
