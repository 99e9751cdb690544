pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora

// The results of one query: nothing until they arrive, the empty state when nothing
// matches, else a row of category chips above the shown category's list — the matching
// songs as track rows, or the albums, artists or playlists as entry rows. The list leads
// on from `field` for the keys (see FocusGroup.field).
Item {
    id: view

    property string query
    // The search field the query comes from.
    property Item field

    objectName: "search-results"

    SearchResultsModel {
        id: results
        query: view.query
    }

    EmptyState {
        objectName: "search-no-results"
        anchors.centerIn: parent
        width: parent.width
        visible: results.empty
        icon: "search_off"
        title: qsTrId("search.noResults").arg(view.query)
        message: qsTrId("search.noResults.body")
    }

    AppChipRow {
        id: chips
        objectName: "search-tabs"
        visible: results.loaded && !results.empty
        width: parent.width
        y: Theme.spacingS
        padding: Theme.spacingL

        AppChip {
            objectName: "search-tab-songs"
            label: qsTrId("search.tab.songs")
            selected: results.tab === SearchResultsModel.Songs
            onSelectionRequested: results.chooseTab(SearchResultsModel.Songs)
        }
        AppChip {
            objectName: "search-tab-albums"
            label: qsTrId("search.tab.albums")
            selected: results.tab === SearchResultsModel.Albums
            onSelectionRequested: results.chooseTab(SearchResultsModel.Albums)
        }
        AppChip {
            objectName: "search-tab-artists"
            label: qsTrId("search.tab.artists")
            selected: results.tab === SearchResultsModel.Artists
            onSelectionRequested: results.chooseTab(SearchResultsModel.Artists)
        }
        AppChip {
            objectName: "search-tab-playlists"
            visible: results.showsPlaylists
            label: qsTrId("search.tab.playlists")
            selected: results.tab === SearchResultsModel.Playlists
            onSelectionRequested: results.chooseTab(SearchResultsModel.Playlists)
        }
    }

    TrackListSliver {
        objectName: "search-songs"
        anchors.fill: parent
        anchors.topMargin: chips.height + 2 * Theme.spacingS
        visible: results.loaded && !results.empty && results.tab === SearchResultsModel.Songs
        boundsBehavior: Flickable.DragOverBounds
        bottomMargin: Theme.spacingXxl
        showColumns: true
        tracks: results.songs
        FocusGroup.field: view.field
        FocusGroup.ready: results.loaded
    }

    ListView {
        objectName: "search-entries"
        // No current row of the view's own, and its (invisible) highlight stays put: it
        // glided after a current row that rows coming in above it moved, a frame at a
        // time, so the window kept drawing for seconds after each scan.
        currentIndex: -1
        highlightFollowsCurrentItem: false
        anchors.fill: parent
        anchors.topMargin: chips.height + 2 * Theme.spacingS
        visible: results.loaded && !results.empty && results.tab !== SearchResultsModel.Songs
        boundsBehavior: Flickable.DragOverBounds
        bottomMargin: Theme.spacingXxl
        model: results.entries
        FocusGroup.list: true
        FocusGroup.field: view.field
        FocusGroup.ready: results.loaded
        delegate: LibraryEntryRow {
            width: ListView.view.width
        }
    }
}
