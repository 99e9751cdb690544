import QtQuick
import Lumora

// The liked songs' picture: a square of `size` with `radius` corners, a gradient from the
// primary colour (top left) to surfaceHigh (bottom right), a filled heart of 0.45 × size.
Rectangle {
    id: art

    property real size: Theme.leadingSize

    width: size
    height: size
    radius: Theme.radiusSmall
    Accessible.ignored: true
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: Theme.primary
        }
        GradientStop {
            position: 1
            color: Theme.surfaceHigh
        }
    }

    MaterialIcon {
        anchors.centerIn: parent
        name: "favorite"
        size: art.size * 0.45
        color: Theme.onPrimary
    }
}
