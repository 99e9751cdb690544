import QtQuick
import QtQuick.Controls
import Lumora

// A folder's content as one list: subfolder rows, then the folder's own track rows (with
// the album and duration columns on wide rows), then 32 px. With no path it lists the
// library folders. Empty and not loading: the empty state fills the space left.
// Qt 6.4 cannot make a list's header or footer from a bound component, so the list stays
// unbound; the rows are FolderRows, bound.
ListView {
    id: list
    // No current row of the view's own, and its (invisible) highlight stays put: it
    // glided after a current row that rows coming in above it moved, a frame at a
    // time, so the window kept drawing for seconds after each scan.
    currentIndex: -1
    highlightFollowsCurrentItem: false

    property string path
    readonly property FolderPageModel folder: folderModel

    objectName: "folder-content"
    model: folderModel.content
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    FolderPageModel {
        id: folderModel
        path: list.path
    }

    delegate: FolderRows {
        pageModel: folderModel
        rowWidth: list.width
    }

    // qmllint disable unqualified
    footer: Item {
        width: list.width
        height: folderModel.showsEmpty
                ? Math.max(Theme.emptyStateMinHeight,
                           list.height - (list.headerItem ? list.headerItem.height : 0))
                : Theme.spacingXxl
        EmptyState {
            objectName: "folder-empty"
            anchors.centerIn: parent
            width: parent.width
            visible: folderModel.showsEmpty
            icon: "folder_open"
            title: folderModel.emptyText
        }
    }
    // qmllint enable unqualified
}
