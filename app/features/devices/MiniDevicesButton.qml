import QtQuick
import Lumora

// The mini player's devices button: full icon size, in the primary text colour.
DevicesButton {
    objectName: "mini-devices-button"
    iconSize: Theme.iconSize
    emphasis: true
}
