import QtQuick
import QtQuick.Controls
import Lumora

// A tool button of the application's style with the focus ring around its face while the
// focus came from the keyboard; only Tab gives it the focus (see AppButton).
ToolButton {
    id: control

    focusPolicy: Qt.TabFocus

    // Just outside the face, so that it also shows around a face in the focus colour.
    FocusRing {
        readonly property real gap: Theme.focusBorderWidth + 1

        x: control.leftInset - gap
        y: control.topInset - gap
        width: control.width - control.leftInset - control.rightInset + 2 * gap
        height: control.height - control.topInset - control.bottomInset + 2 * gap
        radius: (control.background?.radius ?? 0) + gap
        shown: control.visualFocus
    }
}
