import QtQuick
import QtQuick.Controls
import Lumora

// A pop-up menu of the program's few short choices: its body opaque in the raised surface
// colour at any background transparency, so that the page never shows through it.
Menu {
    background: Rectangle {
        implicitWidth: Theme.choiceMenuWidth
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusSmall
    }
}
