pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The 36-px play button of a detail page's collapsed bar, following the collection play
// rule through the page's one CollectionPlayback:
//   CompactPlayButton { playback: album.playback }
PlayButton {
    id: button

    required property CollectionPlayback playback

    objectName: "compact-play-button"
    diameter: Theme.compactPlayButtonSize
    playing: button.playback.playing
    enabled: button.playback.enabled
    opacity: enabled ? 1 : 0.5
    onClicked: button.playback.press()
}
