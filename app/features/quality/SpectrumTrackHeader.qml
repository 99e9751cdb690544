import QtQuick
import Lumora

// The track of the spectrum page: its artwork and its two-line name with the format's
// badge, at least a list row high.
Row {
    id: header

    required property SpectrumPageModel model

    objectName: "spectrum-track-header"
    spacing: 12
    height: Math.max(Theme.listRowExtent, 48, lines.implicitHeight)

    Artwork {
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 4
        seed: header.model.artworkSeed
        path: header.model.artworkPath
    }

    TrackNameLines {
        id: lines
        anchors.verticalCenter: parent.verticalCenter
        width: header.width - 48 - header.spacing
        trackId: header.model.trackId
        badge: header.model.format.hasQualityBadge ? badge : null
    }

    Component {
        id: badge
        QualityBadge {
            // qmllint disable unqualified
            format: header.model.format
            // qmllint enable unqualified
        }
    }
}
