import QtQuick
import Lumora

// Asks for a new playlist's name, creates it and opens it.
QtObject {
    id: flow
    objectName: "create-playlist-flow"

    function start() {
        PlaylistFlows.createPlaylist(flow)
    }
}
