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
    implicitHeight: content.height + (framed ? 2 * Theme.spacingL : 0)

    Rectangle {
        objectName: "artist-banner-panel"
        anchors.fill: parent
        visible: banner.framed
        radius: Theme.radiusLarge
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
            radius: Theme.radiusLarge
            color: Theme.background
            opacity: 0.5
        }
    }

    Loader {
        id: content
        x: banner.framed ? Theme.spacingL : 0
        y: banner.framed ? Theme.spacingL : 0
        width: banner.width - (banner.framed ? 2 * Theme.spacingL : 0)
        sourceComponent: banner.header
    }
}
