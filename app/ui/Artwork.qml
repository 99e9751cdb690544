import QtQuick
import Lumora

// The cover of an item: its picture when it has one, else a placeholder made from its
// seed. Sized by its box (width and height).
Item {
    id: artwork

    // What names the placeholder (the owner's identifier).
    property string seed
    // The picture's local file path; empty when there is none.
    property string path
    property real radius: 0
    property bool circle: false

    Rectangle {
        anchors.fill: parent
        radius: artwork.circle ? width / 2 : artwork.radius
        color: Theme.surfaceHigh
        clip: true

        Image {
            anchors.fill: parent
            visible: artwork.path !== ""
            source: artwork.path === "" ? "" : "file:" + artwork.path
            sourceSize.width: width
            sourceSize.height: height
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
        }
    }
}
