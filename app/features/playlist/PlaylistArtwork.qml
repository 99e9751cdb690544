pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// A playlist's cover: a 2 × 2 grid of the first four distinct albums of its songs, or
// the playlist's own artwork.
Item {
    id: art

    property string seed
    property string path
    // Four { seed, path }, or empty.
    property var grid: []
    property real radius: Theme.radiusMedium

    Artwork {
        anchors.fill: parent
        visible: art.grid.length !== 4
        seed: art.seed
        path: art.path
        radius: art.radius
    }

    Rectangle {
        anchors.fill: parent
        visible: art.grid.length === 4
        radius: art.radius
        clip: true
        color: Theme.surfaceHigh

        Grid {
            columns: 2
            Repeater {
                model: art.grid.length === 4 ? art.grid : []
                delegate: Artwork {
                    required property var modelData
                    width: art.width / 2
                    height: art.height / 2
                    seed: modelData.seed
                    path: modelData.path
                }
            }
        }
    }
}
