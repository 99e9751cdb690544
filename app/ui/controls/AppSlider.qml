import QtQuick
import QtQuick.Controls
import Lumora

// A slider of the application's style: only Tab gives it the focus (a drag leaves it where
// it was), the arrows then move it, and the focus ring marks it while the keyboard has it.
// It shows `shownValue`, its owner's. For assistive technology it is a slider from `from`
// to `to` stepping by stepSize; a value assistive technology sets is a request, reported
// as a move (moved()) and a release (valueRequested()), and the slider goes on showing
// `shownValue`, which its owner changes with the setting.
Slider {
    id: control

    property real shownValue
    readonly property real minimumValue: from
    readonly property real maximumValue: to

    signal valueRequested(real value)

    focusPolicy: Qt.TabFocus
    value: shownValue

    // A drag and the keys press the slider; the owner's value is shownValue, at the nearest
    // end when it lies outside the range.
    onValueChanged: {
        const low = Math.min(control.from, control.to)
        const high = Math.max(control.from, control.to)
        if (control.pressed || control.value === Math.max(low, Math.min(high, control.shownValue)))
            return
        const asked = control.value
        control.moved()
        control.value = Qt.binding(() => control.shownValue)
        control.valueRequested(asked)
    }

    FocusRing {
        anchors.fill: parent
        radius: height / 2
        shown: control.visualFocus
    }
}
