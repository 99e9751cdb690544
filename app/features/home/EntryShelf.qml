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

    implicitHeight: Theme.spacingXl + row.implicitHeight

    Shelf {
        id: row
        y: Theme.spacingXl
        width: shelf.width
        title: shelf.title
        cardSize: shelf.mobile ? Theme.cardSizeSmall : Theme.cardSizeMedium
        itemInset: shelf.mobile ? 0 : Theme.spacingS
        model: shelf.entries
        delegate: LibraryEntryFramedCard {
            cardSize: row.cardSize
            inset: row.itemInset
            circle: shelf.circular
        }
    }
}
