import QtQuick
import Lumora

// The "More actions" button of a collection header; opens the action sheet with a page
// model's menu items under a header of the artwork (when given) and the title, and hands
// the picked item's key back to the page model:
//   CollectionMenuButton {
//       title: album.title
//       artworkSeed: …; artworkPath: …; circle: false     // no seed nor path: no artwork
//       items: album.menuItems                            // [{ icon, outlined, label, key }]
//       onPicked: (key) => album.triggerMenuItem(key)
//   }
// Disabled while there are no items.
IconButton {
    id: button

    property string title
    property string artworkSeed
    property string artworkPath
    property bool circle: false
    property var items: []

    // The key of the item picked, once its sheet has closed.
    signal picked(string key)

    objectName: "collection-menu-button"
    iconName: "more_horiz"
    iconSize: Theme.iconSize
    iconColor: Theme.textSecondary
    tooltip: qsTrId("collection.moreActions")
    enabled: button.items.length > 0

    onClicked: {
        const shown = []
        for (const item of button.items)
            shown.push({ icon: item.icon, outlined: item.outlined === true, label: item.label,
                         key: item.key,
                         onTap: () => button.picked(item.key) })
        Sheets.showActionSheet(button, shown, {
            title: button.title,
            artworkSeed: button.artworkSeed,
            artworkPath: button.artworkPath,
            circle: button.circle
        })
    }
}
