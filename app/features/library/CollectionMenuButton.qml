import QtQuick
import Lumora

// The "More actions" button of a collection header; opens the action sheet with the
// items under a header of the artwork (when given) and the title:
//   CollectionMenuButton {
//       title: album.title
//       artworkSeed: …; artworkPath: …; circle: false     // no seed nor path: no artwork
//       items: [{ icon: "shuffle", label: qsTrId("collection.shufflePlay"), key: "…",
//                 onTap: () => … }]
//   }
// Disabled while there are no items.
IconButton {
    id: button

    property string title
    property string artworkSeed
    property string artworkPath
    property bool circle: false
    property var items: []

    objectName: "collection-menu-button"
    iconName: "more_horiz"
    iconSize: Theme.iconSize
    iconColor: Theme.textSecondary
    tooltip: qsTrId("collection.moreActions")
    enabled: button.items.length > 0

    onClicked: Sheets.showActionSheet(button, button.items, {
        title: button.title,
        artworkSeed: button.artworkSeed,
        artworkPath: button.artworkPath,
        circle: button.circle
    })
}
