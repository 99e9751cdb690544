import QtQuick
import Lumora

// The full-window player that takes the page's place in listening mode; an empty stage
// for now.
Rectangle {
    objectName: "listening-mode-body"
    color: Theme.surface
    radius: Theme.radiusMedium
}
