import QtQuick
import Lumora

// One subfolder row: folder icon, name, "Folder · 3 songs", chevron; a tap opens its page,
// a secondary click or a long press the folder's menu at the pointer.
FolderContextMenuRegion {
    id: tile

    required property string key
    required property string name
    required property string folderSubtitle

    objectName: key
    implicitWidth: row.implicitWidth
    height: Theme.listRowExtent

    EntityRow {
        id: row
        objectName: "folder-row"
        anchors.fill: parent
        iconName: "folder"
        title: tile.name
        subtitle: tile.folderSubtitle
        tappable: true
        accessibleLabel: tile.name
        trailing: EntityRowChevron {}
        onTapped: TypedNavigation.openFolder(tile.path)
    }
}
