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

    // The row being dragged and the row it would land on (-1 while none is).
    readonly property int dragFrom: scroll.dragFrom
    readonly property int dragTo: scroll.dragTo

    objectName: "track-list"
    model: tracks
    delegate: trackRow
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: false
    keyNavigationEnabled: false
    // No current row of the view's own, and its (invisible) highlight stays put: it
    // glided after a current row that rows coming in above it moved, a frame at a
    // time, so the window kept drawing for seconds after each scan.
    currentIndex: -1
    highlightFollowsCurrentItem: false
    // One stop for Tab; the arrows move among the rows.
    FocusGroup.list: true

    ScrollBar.vertical: ScrollBar {}

    function activateRow(row: int) {
        if (sliver.tracks)
            sliver.tracks.activate(row)
        else
            sliver.model.activate(row)
    }

    // Holds the first visible row while rows change, and runs the reorder drag.
    ListScrollController {
        id: scroll

        view: sliver
        rowExtent: sliver.rowExtent
        onDropped: (from, to) => {
            if (sliver.tracks)
                sliver.tracks.moveRow(from, to)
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
            lifted: scroll.dragFrom === trackRowItem.index
            z: lifted ? 1 : 0
            transform: Translate {
                y: scroll.dragFrom < 0 ? 0 : scroll.shiftOf(trackRowItem.index)
            }

            onActivateRequested: sliver.activateRow(trackRowItem.index)
            onReorderBegan: (sceneY) => {
                if (sliver.reorderable)
                    scroll.beginDrag(trackRowItem.index, sceneY)
            }
            onReorderMoved: (sceneY) => scroll.moveDrag(sceneY)
            onReorderEnded: scroll.endDrag()
        }
    }
}
