pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora

// The rows of the artist page's list, by the content's rowKind: the "Popular" title, the
// popular track rows (activating one plays through the page model's content), then the
// shelf of the artist's albums.
//   DetailScaffold { delegate: ArtistRows { pageModel: artist; rowWidth: scaffold.width } }
DelegateChooser {
    id: rows

    required property ArtistPageModel pageModel
    required property real rowWidth

    role: "rowKind"

    DelegateChoice {
        roleValue: "popularTitle"

        SectionTitle {
            objectName: "artist-popular"
            width: rows.rowWidth
            text: qsTrId("artistPage.popular")
        }
    }
    DelegateChoice {
        roleValue: "track"

        TrackRow {
            id: row

            width: rows.rowWidth
            moreButton: true
            showPositionNumber: true
            onActivateRequested: rows.pageModel.content.activate(row.index)
        }
    }
    DelegateChoice {
        roleValue: "albumShelf"

        Column {
            width: rows.rowWidth

            Item { width: 1; height: Theme.spacingL }
            Shelf {
                objectName: "artist-albums"
                width: parent.width
                title: qsTrId("artistPage.albums")
                cardSize: Theme.cardSizeSmall
                model: rows.pageModel.albums
                delegate: AlbumCard {
                    size: Theme.cardSizeSmall
                    subtitleKind: AlbumCardModel.YearAndType
                }
            }
        }
    }
}
