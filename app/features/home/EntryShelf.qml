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
        delegate: HoverFrame {
            id: frame

            required property string entryKey
            required property string entryKind
            required property string entryId
            required property string entryTitle
            required property string artworkSeed
            required property string artworkPath
            required property var artistIds
            required property int entryCount

            inset: row.itemInset
            width: row.cardSize + 2 * inset
            height: card.implicitHeight + 2 * inset

            LibraryEntryCard {
                id: card
                entryKey: frame.entryKey
                entryKind: frame.entryKind
                entryId: frame.entryId
                entryTitle: frame.entryTitle
                artworkSeed: frame.artworkSeed
                artworkPath: frame.artworkPath
                artistIds: frame.artistIds
                entryCount: frame.entryCount
                size: row.cardSize
                circle: shelf.circular
            }
        }
    }
}
