import QtQuick
import Lumora

// What the search page shows without a query: every album as a square card with its
// artists below, in a grid under "Browse all", or the empty state while the library has
// no albums.
// The grid's header cannot be a bound component (Qt 6.4), so the view stays unbound, and
// the lint's unqualified check is off where the header and the cards reach the grid.
Item {
    id: browse

    objectName: "search-browse"

    SearchBrowseModel {
        id: albums
    }

    EmptyState {
        objectName: "search-browse-empty"
        anchors.centerIn: parent
        width: parent.width
        visible: albums.count === 0
        icon: "library_music"
        outlined: true
        title: qsTrId("home.empty")
    }

    MediaGridSliver {
        id: grid
        objectName: "search-browse-grid"
        anchors.fill: parent
        visible: albums.count > 0
        maxCardWidth: Theme.gridCardMaxWidth
        sideInset: Theme.spacingL
        model: albums
        header: Text {
            // qmllint disable unqualified
            width: grid.width
            // qmllint enable unqualified
            leftPadding: Theme.spacingL
            topPadding: Theme.spacingS
            bottomPadding: Theme.spacingM
            text: qsTrId("search.browseAll")
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        bottomMargin: Theme.spacingXxl
        delegate: AlbumCard {
            required property string entryId

            albumId: entryId
            // qmllint disable unqualified
            size: grid.cardSize
            // qmllint enable unqualified
            subtitleKind: AlbumCardModel.Artists
        }
    }
}
