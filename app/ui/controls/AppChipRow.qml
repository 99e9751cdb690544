import QtQuick
import Lumora

// A horizontally scrolling row, 32 px high or as high as its chips grow with the text
// scale, of the chips it holds, 8 px apart, with `padding` at both ends. For the keys the
// chips are one Tab stop (the selected chip, else the one last focused), Left and Right
// move among them.
Flickable {
    id: flick

    property real padding: 0
    default property alias chips: chipRow.data

    implicitHeight: Math.max(Theme.chipHeight, chipRow.implicitHeight)
    contentWidth: chipRow.width + 2 * padding
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipRow
        x: flick.padding
        height: flick.height
        spacing: Theme.spacingS
        FocusGroup.list: true
    }
}
