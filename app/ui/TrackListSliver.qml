pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The one track list: track rows (TrackRow) of the list row height over a TrackListModel,
// built as they scroll into view.
//
// Use:
//   TrackListSliver {
//       tracks: TrackListModel { trackIds: …; playlistId: … }  // setPlayContext(type, id, label)
//       showPositionNumbers: true   // the 1-based position before the cover
//       showColumns: true           // album and duration, on rows at least 720 px wide
//       moreButton: true            // the more-actions button ends each row (default)
//   }
// - Activating a row (double click on desktop, else a tap; Enter/Space; the assistive
//   press) plays the model's list from it; with `hasPlayAction` set the model emits
//   playActionRequested(row) instead and never calls the player. The current row toggles
//   play instead.
// - With track ids and a playlist id the list is reorderable: a long press lifts a row,
//   the drop calls movePlaylistTrack(playlist, from, to) without waiting; the new order
//   comes back through the model's ids.
// - A secondary click (or a long press where it does not drag) and the more button open
//   the track menu, with the playlist id and the row's index when there is a playlist.
// - Rows are keyed by objectName: "<id>~<n>" in a reorderable list (n counts earlier
//   occurrences of the id), else "<id>#<index>". A missing track gives an empty row.
// - When rows come in, go or move above or at the first visible row of a scrolled list (a
//   scan batch), that row keeps its place on screen; at the top, new rows show.
//
// A page that scrolls as one list sets `model` to a SectionListModel and its own
// `delegate`, a DelegateChooser on "rowKind" that uses `trackRow` (or a TrackRow of its
// own) for its track sections. TrackRow alone takes the model's roles as required
// properties, plus: explicitKey (a queue's "row-" + uid), badge (in place of the quality
// badge), overrideActivation with activationOverridden(), dragHandle, moreButton,
// indicatorBeforeTitle.
ListView {
    id: sliver

    property TrackListModel tracks: null
    property bool showPositionNumbers: false
    property bool showColumns: false
    property bool moreButton: true
    // The track rows, for a page's own delegate.
    property Component trackRow: defaultRow

    readonly property bool reorderable: tracks?.reorderable ?? false
    readonly property string playlistId: tracks?.playlistId ?? ""
    readonly property int windowClass: Theme.screenSizeFor(Window.width)
    readonly property real rowExtent: Theme.listRowExtent

    // While the rows change: the first visible row (followed through the change, -1 once
    // it went) and how far the view's top stands below the row's top.
    property bool holding: false
    property int heldRow: -1
    property real heldOffset: 0

    // The row being dragged, the row it would land on, and how far it has moved.
    property int dragFrom: -1
    property int dragTo: -1
    property real dragOffset: 0
    property real dragStart: 0
    property real dragSceneY: 0

    objectName: "track-list"
    model: tracks
    delegate: trackRow
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: false
    keyNavigationEnabled: false

    ScrollBar.vertical: ScrollBar {}

    function activateRow(row: int) {
        if (sliver.tracks)
            sliver.tracks.activate(row)
        else
            sliver.model.activate(row)
    }

    function focusRow(row: int) {
        if (row < 0 || row >= sliver.count)
            return
        sliver.positionViewAtIndex(row, ListView.Contain)
        const item = sliver.itemAtIndex(row)
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
    }

    // Where a row stands while another is dragged: the dragged one follows the pointer,
    // those it passed make room.
    function shiftOf(row: int): real {
        if (dragFrom < 0)
            return 0
        if (row === dragFrom)
            return dragOffset
        if (dragFrom < row && row <= dragTo)
            return -rowExtent
        if (dragTo <= row && row < dragFrom)
            return rowExtent
        return 0
    }

    function beginReorder(row: int, sceneY: real) {
        if (!reorderable)
            return
        dragSceneY = sceneY
        dragStart = contentItem.mapFromItem(null, 0, sceneY).y
        dragOffset = 0
        dragTo = row
        dragFrom = row
    }

    function moveReorder(sceneY: real) {
        if (dragFrom < 0)
            return
        dragSceneY = sceneY
        followPointer()
    }

    function followPointer() {
        dragOffset = contentItem.mapFromItem(null, 0, dragSceneY).y - dragStart
        dragTo = Math.max(0, Math.min(count - 1, dragFrom + Math.round(dragOffset / rowExtent)))
    }

    function endReorder() {
        if (dragFrom < 0)
            return
        const from = dragFrom
        const to = dragTo
        dragFrom = -1
        dragTo = -1
        dragOffset = 0
        if (from !== to && tracks)
            tracks.moveRow(from, to)
    }

    // The first visible row keeps its place on screen while rows come in, go or move above
    // or at it (a scan batch sorting songs in): the view by itself pushes that row down
    // when rows come in at its index. Not at the top, where new rows show, nor while the
    // list moves under the user's hand. Rows all have the list row extent, so a row's top
    // follows from the list's origin.
    function rowTop(row: int): real {
        return sliver.originY + row * sliver.rowExtent
    }

    function holdFirstRow() {
        if (sliver.holding)
            return
        sliver.holding = true
        sliver.heldRow = -1
        if (sliver.moving || sliver.contentY <= sliver.originY)
            return
        const row = sliver.indexAt(sliver.width / 2, sliver.contentY)
        if (row < 0)
            return
        sliver.heldRow = row
        sliver.heldOffset = sliver.contentY - sliver.rowTop(row)
    }

    function restoreFirstRow() {
        const row = sliver.heldRow
        sliver.holding = false
        sliver.heldRow = -1
        if (row < 0 || row >= sliver.count || sliver.moving)
            return
        sliver.forceLayout()
        sliver.contentY = sliver.rowTop(row) + sliver.heldOffset
    }

    Connections {
        target: sliver.tracks

        function onRowsAboutToBeInserted() {
            sliver.holdFirstRow()
        }
        function onRowsAboutToBeRemoved() {
            sliver.holdFirstRow()
        }
        function onRowsAboutToBeMoved() {
            sliver.holdFirstRow()
        }
        function onRowsInserted(parent: var, first: int, last: int) {
            if (sliver.heldRow >= first)
                sliver.heldRow += last - first + 1
        }
        function onRowsRemoved(parent: var, first: int, last: int) {
            if (sliver.heldRow > last)
                sliver.heldRow -= last - first + 1
            else if (sliver.heldRow >= first)
                sliver.heldRow = -1
        }
        function onRowsMoved(parent: var, start: int, end: int, destination: var, row: int) {
            const held = sliver.heldRow
            if (held < 0)
                return
            const moved = end - start + 1
            const to = row > start ? row - moved : row
            if (held >= start && held <= end) {
                sliver.heldRow = to + held - start
                return
            }
            let after = held > end ? held - moved : held
            if (after >= to)
                after += moved
            sliver.heldRow = after
        }
        // Emitted once the rows of a new list are in place.
        function onTrackIdsChanged() {
            if (sliver.holding)
                sliver.restoreFirstRow()
        }
    }

    // Scrolls while a dragged row is held near an edge.
    Timer {
        interval: 16
        repeat: true
        running: sliver.dragFrom >= 0
        onTriggered: {
            const y = sliver.mapFromItem(null, 0, sliver.dragSceneY).y
            const edge = sliver.rowExtent
            if (y < edge)
                sliver.contentY = Math.max(sliver.originY, sliver.contentY - (edge - y) / 4)
            else if (y > sliver.height - edge)
                sliver.contentY = Math.min(sliver.originY + sliver.contentHeight - sliver.height,
                                           sliver.contentY + (y - sliver.height + edge) / 4)
            else
                return
            sliver.followPointer()
        }
    }

    Component {
        id: defaultRow

        TrackRow {
            id: trackRowItem

            width: sliver.width
            showPositionNumber: sliver.showPositionNumbers
            showColumns: sliver.showColumns
            playlistId: sliver.playlistId
            dragByLongPress: sliver.reorderable
            moreButton: sliver.moreButton
            windowClass: sliver.windowClass
            lifted: sliver.dragFrom === trackRowItem.index
            z: lifted ? 1 : 0
            transform: Translate {
                y: sliver.shiftOf(trackRowItem.index)
            }

            onActivateRequested: sliver.activateRow(trackRowItem.index)
            onReorderBegan: (sceneY) => sliver.beginReorder(trackRowItem.index, sceneY)
            onReorderMoved: (sceneY) => sliver.moveReorder(sceneY)
            onReorderEnded: sliver.endReorder()
            onFocusStepRequested: (step) => sliver.focusRow(trackRowItem.index + step)
        }
    }
}
