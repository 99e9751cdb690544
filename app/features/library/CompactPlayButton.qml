import QtQuick
import Lumora

// The 36-px play button of a detail page's collapsed bar, following the collection play
// rule (CollectionPlayback):
//   CompactPlayButton { trackIds: ids; contextType: "album"; contextId: id; contextLabel: title }
PlayButton {
    id: button

    property alias trackIds: playback.trackIds
    property alias contextType: playback.contextType
    property alias contextId: playback.contextId
    property alias contextLabel: playback.contextLabel

    objectName: "compact-play-button"
    diameter: 36
    playing: playback.playing
    enabled: playback.enabled
    opacity: enabled ? 1 : 0.5
    onClicked: playback.press()

    CollectionPlayback {
        id: playback
    }
}
