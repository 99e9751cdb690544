import QtQuick
import Lumora

// One subfolder row: folder icon, name, "Folder · 3 songs", chevron; a tap opens its page,
// a secondary click or a long press the folder's menu at the pointer.
EntityRow {
    id: tile

    required property string key
    required property string path
    required property string name
    required property string folderSubtitle

    objectName: key
    height: Theme.listRowExtent
    icon: "folder"
    title: name
    subtitle: folderSubtitle
    tappable: true
    accessibleLabel: name
    trailing: EntityRowChevron {}
    hasMenu: true
    onTapped: TypedNavigation.openFolder(path)
    onMenuRequested: (x, y) => {
        const point = tile.mapToItem(null, x, y)
        FolderFlows.showFolderMenu(tile, tile.path, Qt.point(point.x, point.y), true, [])
    }
}
