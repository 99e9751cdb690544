import QtQuick
import Lumora

// One subfolder row: folder icon, name, "Folder · 3 songs", chevron; a tap opens its page.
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
    onTapped: TypedNavigation.openFolder(path)
}
