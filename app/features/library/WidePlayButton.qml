pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The 54-px play button of the wide album view, following the collection play rule
// through the page's one CollectionPlayback:
//   WidePlayButton { playback: album.playback }
PlayButton {
    id: button

    required property CollectionPlayback playback

    objectName: "wide-play-button"
    diameter: Theme.widePlayButtonSize
    playing: button.playback.playing
    enabled: button.playback.enabled
    opacity: enabled ? 1 : 0.5
    onClicked: button.playback.press()
}
