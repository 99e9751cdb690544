import QtQuick
import QtQuick.Controls
import Lumora

// The wide card grid as a page's one GridView: columns of card + 2 × frameInset (at least
// one), no gap between columns and 4 px between rows, `sideInset` at both ends; each cell
// centres its card in a HoverFrame at the top:
//   FramedMediaGridSliver { model: entries; delegate: Item { width: grid.cellWidth; HoverFrame { … } } }
GridView {
    id: grid
    // No current row of the view's own, and its (invisible) highlight stays put: it
    // glided after a current row that rows coming in above it moved, a frame at a
    // time, so the window kept drawing for seconds after each scan.
    currentIndex: -1
    highlightFollowsCurrentItem: false

    property real cardSize: Theme.cardSizeMedium
    property real frameInset: Theme.spacingS
    property real sideInset: Theme.spacingS
    readonly property real availableWidth: Math.max(0, width - 2 * sideInset)

    objectName: "framed-media-grid"
    leftMargin: sideInset
    rightMargin: sideInset
    cellWidth: CollectionLayout.framedGridCellWidth(availableWidth, cardSize, frameInset)
    cellHeight: ControlRules.mediaCardHeight(cardSize, Theme.textScale) + 2 * frameInset + CollectionLayout.gridGap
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
