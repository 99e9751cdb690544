import QtQuick
import Lumora

// The header of a collection page: artwork, title column (the title, then each line 4 px
// below the previous) and actions. From 560 px of width the artwork (always 220) stands
// beside the column, bottoms aligned, and the actions 16 px below; narrower, the artwork
// at artworkSize (at most the width) is centred above the column and the actions.
//
//   CollectionHeader {
//       width: parent.width
//       artworkSize: 220; circular: false; centred: false
//       artwork: Component { Artwork { seed: …; path: … } }   // sized by the header
//       lines: [ HeaderNames { … }, Text { text: summary.metaText } ]
//       actions: PlaybackActions { … }
//   }
Item {
    id: header

    property Component artwork
    property real artworkSize: Theme.headerArtworkSize
    property bool centred: false
    property bool circular: false
    // The title view first, then the metadata views.
    default property alias lines: column.data
    property alias actions: actionsHolder.data

    readonly property bool sideBySide: CollectionLayout.headerSideBySide(width)
    readonly property real shownArtworkSize: CollectionLayout.headerArtworkSize(width, artworkSize)
    readonly property real rowHeight: sideBySide ? Math.max(shownArtworkSize, column.height) : 0

    implicitHeight: sideBySide ? rowHeight + Theme.spacingL + actionsHolder.height
                               : shownArtworkSize + Theme.spacingM + column.height + Theme.spacingS
                                 + actionsHolder.height

    Item {
        id: art

        objectName: "collection-header-artwork"
        width: header.shownArtworkSize
        height: width
        x: header.sideBySide ? 0 : (header.width - width) / 2
        y: header.sideBySide ? header.rowHeight - height : 0

        SoftShadow {
            anchors.fill: parent
            circle: header.circular
            radius: Theme.radiusSmall
            blurRadius: 28
            offsetY: 12
            strength: 89 / 255
        }
        Loader {
            anchors.fill: parent
            sourceComponent: header.artwork
        }
    }

    Column {
        id: column

        objectName: "collection-header-titles"
        spacing: Theme.spacingXs
        x: header.sideBySide ? art.width + Theme.spacingXl : 0
        y: header.sideBySide ? header.rowHeight - height : art.height + Theme.spacingM
        width: header.sideBySide ? header.width - art.width - Theme.spacingXl : header.width
    }

    Item {
        id: actionsHolder

        objectName: "collection-header-actions"
        x: 0
        y: header.sideBySide ? header.rowHeight + Theme.spacingL
                              : column.y + column.height + Theme.spacingS
        width: header.width
        height: childrenRect.height
    }
}
