import QtQuick
import Lumora

// The player bar's and listening mode's seek bar over the player's position; without a
// current item it only shows.
SeekBar {
    objectName: "player-seek-bar"
    position: PlayerState.position
    duration: PlayerState.duration
    seekable: PlayerState.hasCurrent
    onSeek: (position) => Player.seek(position)
}
