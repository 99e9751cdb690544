pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The album's "More actions": the page model's menu items in the action sheet under the
// album's artwork and title; a picked item runs in the page model.
//   AlbumMenuButton { pageModel: album }
CollectionMenuButton {
    id: button

    required property AlbumPageModel pageModel

    title: button.pageModel.title
    artworkSeed: button.pageModel.artworkSeed
    artworkPath: button.pageModel.artworkPath
    items: button.pageModel.menuItems
    onPressed: button.pageModel.prepareMenu()
    onPicked: (key) => button.pageModel.triggerMenuItem(key)
}
