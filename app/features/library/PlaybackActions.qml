pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora

// The row under a collection header: the leading views, the caption (or free space), the
// shuffle button ("Shuffle play", a shuffled copy; the player's shuffle mode untouched),
// 8 px and the play button of `size`, following the collection play rule through the
// page's one CollectionPlayback.
//   PlaybackActions {
//       playback: album.playback
//       leading: [ CollectionMenuButton { … } ]
//       caption: Text { … }        // optional; the folder page's
//       playLabel: ""              // the folder page's "Play folder"
//   }
RowLayout {
    id: row

    required property CollectionPlayback playback
    property alias leading: leadingHolder.data
    property alias caption: captionHolder.data
    property real size: Theme.collectionPlayButtonSize
    property string playLabel

    spacing: 0

    Row {
        id: leadingHolder

        objectName: "playback-actions-leading"
        spacing: 0
        Layout.alignment: Qt.AlignVCenter
    }
    Item {
        id: captionHolder

        Layout.fillWidth: true
        Layout.preferredHeight: childrenRect.height
        Layout.alignment: Qt.AlignVCenter
    }
    IconButton {
        objectName: "playback-actions-shuffle"
        iconName: "shuffle"
        iconSize: Theme.iconSize
        iconColor: Theme.primary
        tooltip: qsTrId("collection.shufflePlay")
        enabled: row.playback.enabled
        Layout.alignment: Qt.AlignVCenter
        onClicked: row.playback.shufflePlay()
    }
    Item {
        Layout.preferredWidth: Theme.spacingS
        Layout.preferredHeight: 1
    }
    PlayButton {
        objectName: "playback-actions-play"
        diameter: row.size
        label: row.playLabel
        playing: row.playback.playing
        enabled: row.playback.enabled
        opacity: enabled ? 1 : 0.5
        Layout.alignment: Qt.AlignVCenter
        onClicked: row.playback.press()
    }
}
