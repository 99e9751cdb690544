pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora

// The rows of a folder's list, by the content's rowKind: subfolder rows, then the folder's
// own track rows (the album and duration columns where the page model's width rule shows
// them; activating one plays through the page model's content).
//   ListView { delegate: FolderRows { pageModel: folder; rowWidth: list.width } }
DelegateChooser {
    id: rows

    required property FolderPageModel pageModel
    required property real rowWidth

    role: "rowKind"

    DelegateChoice {
        roleValue: "folder"

        FolderTile {
            width: rows.rowWidth
        }
    }
    DelegateChoice {
        roleValue: "track"

        TrackRow {
            id: row

            width: rows.rowWidth
            moreButton: true
            showColumns: rows.pageModel.showsColumns(row.width)
            onActivateRequested: rows.pageModel.content.activate(row.index)
        }
    }
}
