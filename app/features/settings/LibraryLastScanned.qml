import QtQuick
import Lumora

// When the library was last scanned, or that it never was.
Text {
    id: line

    readonly property LibraryBlocksModel library: LibraryBlocksModel {
        counts: false
    }

    objectName: "library-last-scanned"
    x: Theme.spacingL
    width: (parent ? parent.width : implicitWidth) - 2 * Theme.spacingL
    bottomPadding: Theme.spacingL
    text: line.library.lastScanned
    font: Theme.text.bodySmall.font
    color: Theme.textSecondary
    wrapMode: Text.Wrap
}
