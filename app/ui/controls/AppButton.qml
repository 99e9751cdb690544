import QtQuick
import QtQuick.Controls
import Lumora

// A button of the application's style that marks the keyboard focus with the focus ring
// around its face, as every other focusable control does (the style alone shows it only
// as a lighter fill). Only Tab gives it the focus; assistive technology's press action
// clicks it. A dialog's `defaultButton` takes the Enter that the focus leaves over.
Button {
    id: control

    property bool defaultButton: false

    focusPolicy: Qt.TabFocus

    Accessible.defaultButton: defaultButton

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
