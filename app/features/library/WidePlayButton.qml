import QtQuick
import Lumora

// The 54-px play button of the wide album view, following the collection play rule:
//   WidePlayButton { trackIds: ids; contextType: "album"; contextId: id; contextLabel: title }
PlayButton {
    id: button

    property alias trackIds: playback.trackIds
    property alias contextType: playback.contextType
    property alias contextId: playback.contextId
    property alias contextLabel: playback.contextLabel

    objectName: "wide-play-button"
    diameter: 54
    playing: playback.playing
    enabled: playback.enabled
    opacity: enabled ? 1 : 0.5
    onClicked: playback.press()

    CollectionPlayback {
        id: playback
    }
}
