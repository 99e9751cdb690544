import QtQuick
import QtQuick.Controls
import Lumora

// The mobile card grid as a page's one GridView: at least two columns of at most
// `maxCardWidth`, 4 px apart, `sideInset` at both ends; every row MediaCard-high. The
// delegate reads `cardSize` from the grid:
//   MediaGridSliver { model: entries; header: …; delegate: LibraryEntryCard { size: grid.cardSize } }
GridView {
    id: grid
    // No current row of the view's own, and its (invisible) highlight stays put: it
    // glided after a current row that rows coming in above it moved, a frame at a
    // time, so the window kept drawing for seconds after each scan.
    currentIndex: -1
    highlightFollowsCurrentItem: false

    property real maxCardWidth: Theme.gridCardMaxWidth
    property real sideInset: Theme.spacingL
    readonly property real availableWidth: Math.max(0, width - 2 * sideInset)
    readonly property real cardSize: CollectionLayout.mediaGridCardSize(availableWidth, maxCardWidth)

    objectName: "media-grid"
    leftMargin: sideInset
    rightMargin: sideInset - CollectionLayout.gridGap
    cellWidth: CollectionLayout.mediaGridCellWidth(availableWidth, maxCardWidth)
    cellHeight: ControlRules.mediaCardHeight(cardSize, Theme.textScale) + CollectionLayout.gridGap
    reuseItems: true
    // Cards off screen are made ahead only from the second frame on, so that the first
    // one shows as soon as the cards on screen are made.
    cacheBuffer: aheadShown ? 320 : 0
    boundsBehavior: Flickable.StopAtBounds
    // The cards are one stop for Tab; the arrows move among them.
    FocusGroup.list: true
    ScrollBar.vertical: ScrollBar {}

    property bool aheadShown: false

    Connections {
        target: grid.Window.window
        enabled: !grid.aheadShown
        function onAfterAnimating() { grid.aheadShown = true }
    }
}
