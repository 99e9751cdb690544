import QtQuick
import QtQuick.Templates as T
import Lumora

// The focus ring of a control of the application's style, declared inside it: just
// outside the face (the control less its insets), so that it also shows around a face in
// the focus colour.
FocusRing {
    readonly property T.Control control: parent as T.Control
    readonly property real gap: Theme.focusBorderWidth + 1

    x: (control?.leftInset ?? 0) - gap
    y: (control?.topInset ?? 0) - gap
    width: (control ? control.width - control.leftInset - control.rightInset : 0) + 2 * gap
    height: (control ? control.height - control.topInset - control.bottomInset : 0) + 2 * gap
    radius: (control?.background?.radius ?? 0) + gap
    shown: control?.visualFocus ?? false
}
