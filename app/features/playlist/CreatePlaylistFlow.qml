import QtQuick

// Asks for a new playlist's name and creates it; start() does nothing yet.
QtObject {
    objectName: "create-playlist-flow"

    function start() {
    }
}
