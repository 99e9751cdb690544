import QtQuick
import QtQuick.Layouts
import Lumora

// The row under a collection header: the leading views, the caption (or free space), the
// shuffle button ("Shuffle play", a shuffled copy; the player's shuffle mode untouched),
// 8 px and the play button of `size`, following the collection play rule.
//   PlaybackActions {
//       trackIds: ids; contextType: "playlist"; contextId: id; contextLabel: name
//       leading: [ CollectionMenuButton { … } ]
//       caption: Text { … }        // optional; the folder page's
//       playLabel: ""              // the folder page's "Play folder"
//   }
RowLayout {
    id: row

    property alias trackIds: playback.trackIds
    property alias contextType: playback.contextType
    property alias contextId: playback.contextId
    property alias contextLabel: playback.contextLabel
    property alias leading: leadingHolder.data
    property alias caption: captionHolder.data
    property real size: 52
    property string playLabel

    spacing: 0

    CollectionPlayback {
        id: playback
    }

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
        iconSize: 24
        iconColor: Theme.primary
        tooltip: qsTrId("collection.shufflePlay")
        enabled: playback.enabled
        Layout.alignment: Qt.AlignVCenter
        onClicked: playback.shufflePlay()
    }
    Item {
        Layout.preferredWidth: 8
        Layout.preferredHeight: 1
    }
    PlayButton {
        objectName: "playback-actions-play"
        diameter: row.size
        label: row.playLabel
        playing: playback.playing
        enabled: playback.enabled
        opacity: enabled ? 1 : 0.5
        Layout.alignment: Qt.AlignVCenter
        onClicked: playback.press()
    }
}
