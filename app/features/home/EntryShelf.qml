pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A home shelf, 24 px below the block above: the title and one card per entry (118 px
// in the mobile window class, else 144 px inside a hover frame), 16 px in at the sides.
Item {
    id: shelf

    property string title
    property bool circular: false
    property LibraryEntriesModel entries: null

    readonly property bool mobile: Theme.screenSizeFor(Window.width) === Theme.Mobile

    implicitHeight: 24 + row.implicitHeight

    Shelf {
        id: row
        y: 24
        width: shelf.width
        title: shelf.title
        cardSize: shelf.mobile ? 118 : 144
        itemInset: shelf.mobile ? 0 : 8
        model: shelf.entries
        delegate: LibraryEntryFramedCard {
            cardSize: row.cardSize
            inset: row.itemInset
            circle: shelf.circular
        }
    }
}
