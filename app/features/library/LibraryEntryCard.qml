pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A library entry in the library's narrow grid at `size`: the card of the entry's kind
// (round with `circle`). A delegate of LibraryEntriesModel as it stands.
LibraryEntryDelegate {
    id: cell

    property real size: Theme.cardSizeMedium
    property bool circle: false

    objectName: entryKey
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    LibraryEntryCardContent {
        id: card

        entry: cell
        size: cell.size
        circle: cell.circle
    }
}
