pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A library entry's card of cardSize (round with `circle`) in a hover frame `inset` wider
// on every side, the frame centred at the top: a home shelf's card, and a cell of the
// wide library grid. A delegate of LibraryEntriesModel as it stands.
LibraryEntryDelegate {
    id: cell

    property real cardSize: Theme.cardSizeMedium
    property real inset: Theme.spacingS
    property bool circle: false

    implicitWidth: frame.width
    implicitHeight: frame.height

    HoverFrame {
        id: frame

        anchors.horizontalCenter: parent.horizontalCenter
        inset: cell.inset
        width: cell.cardSize + 2 * inset
        height: card.implicitHeight + 2 * inset

        LibraryEntryCardContent {
            id: card

            objectName: cell.entryKey
            entry: cell
            size: cell.cardSize
            circle: cell.circle
        }
    }
}
