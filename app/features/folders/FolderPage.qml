import QtQuick
import Lumora

// A folder of the library as it lies on disk: the header with the folder's name, the
// breadcrumb chips from the library folder down, the summary with play and shuffle over
// everything below, then the subfolders and the folder's own tracks.
// FolderContentSlivers' list makes the header, which Qt 6.4 cannot make from a bound
// component, so the page stays unbound; the header is a view of its own.
Item {
    id: page

    required property pageRoute route
    readonly property var query: route.query

    objectName: "page-folder"

    FolderContentSlivers {
        id: content
        anchors.fill: parent
        path: page.query.path ?? ""

        // qmllint disable unqualified
        header: FolderHeader {
            width: content.width
            pageModel: content.folder
        }
        // qmllint enable unqualified
    }
}
