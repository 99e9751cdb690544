import QtQuick
import Lumora

// The artist header: from 560 px of width on a card of the blurred page artwork under the
// background at half opacity, 16 px around the header; narrower the header alone.
Item {
    id: banner

    property string artworkSeed
    property string artworkPath
    property Component header

    readonly property bool framed: CollectionLayout.headerSideBySide(width)

    objectName: "artist-banner"
    implicitHeight: content.height + (framed ? 32 : 0)

    Rectangle {
        objectName: "artist-banner-panel"
        anchors.fill: parent
        visible: banner.framed
        radius: 12
        clip: true
        color: "transparent"

        BlurredArtwork {
            anchors.fill: parent
            seed: banner.artworkSeed
            path: banner.artworkPath
            sigma: 3.5
            Accessible.ignored: true
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.background
            opacity: 0.5
        }
    }

    Loader {
        id: content
        x: banner.framed ? 16 : 0
        y: banner.framed ? 16 : 0
        width: banner.width - (banner.framed ? 32 : 0)
        sourceComponent: banner.header
    }
}
