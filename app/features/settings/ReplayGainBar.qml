import QtQuick
import Lumora

// A thin progress bar: the primary colour over the given share of a faint track.
Rectangle {
    id: bar

    property real progress: 0

    implicitHeight: 6
    radius: 3
    color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.14)

    Rectangle {
        width: bar.width * Math.max(0, Math.min(1, bar.progress))
        height: bar.height
        radius: 3
        color: Theme.primary
        visible: width > 0
    }
}
