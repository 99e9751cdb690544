pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora

// The rows of the album page's list, by the content's rowKind: a disc heading, a track
// row of the narrow list, a row of the wide table. The page model decides the kinds (the
// table from 600 px); activating a track row plays through the page model's content.
//   DetailScaffold { delegate: AlbumRows { pageModel: album; rowWidth: scaffold.width } }
DelegateChooser {
    id: rows

    required property AlbumPageModel pageModel
    required property real rowWidth

    role: "rowKind"

    DelegateChoice {
        roleValue: "disc"

        Item {
            id: disc

            required property string discText
            required property string key

            objectName: key
            width: rows.rowWidth
            height: rows.pageModel.wide ? Theme.discHeadingHeightWide : Theme.discHeadingHeight

            Row {
                x: rows.pageModel.wide ? Theme.spacingXl : Theme.spacingL
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacingXs
                spacing: Theme.spacingS

                Text {
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.iconSizeXs
                    color: Theme.textSecondary
                    text: "album"
                }
                Text {
                    text: disc.discText
                    font: Theme.text.titleSmall.font
                    color: Theme.textSecondary
                }
            }
        }
    }
    DelegateChoice {
        roleValue: "listTrack"

        TrackRow {
            id: listRow

            width: rows.rowWidth
            moreButton: true
            onActivateRequested: rows.pageModel.content.activate(listRow.index)
        }
    }
    DelegateChoice {
        roleValue: "tableTrack"

        AlbumTableRow {
            id: tableRow

            width: rows.rowWidth
            onActivateRequested: rows.pageModel.content.activate(tableRow.index)
        }
    }
}
