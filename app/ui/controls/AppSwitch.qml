import QtQuick
import Lumora

// An on/off switch drawn from the theme: a 52 × 32 track, filled with the primary colour
// and a large thumb when on, outlined with a small thumb when off. Drawn without shader
// effects, so it looks the same on every renderer. A checkable button for assistive
// technology, checked while on, whose press (its first action) toggles it as a click does.
AppAbstractButton {
    id: control

    implicitWidth: Theme.switchWidth
    implicitHeight: Theme.switchHeight
    padding: 0
    checkable: true
    hoverEnabled: true
    opacity: enabled ? 1 : 0.38
    // Just outside the track, so that it also shows around a track in the focus colour.
    focusRingOutset: Theme.focusBorderWidth + 1
    focusRingRadius: height / 2 + focusRingOutset


    indicator: Rectangle {
        objectName: "switch-track"
        implicitWidth: Theme.switchWidth
        implicitHeight: Theme.switchHeight
        radius: height / 2
        color: control.checked ? Theme.primary : Theme.surfaceHighest
        border.width: control.checked ? 0 : Theme.switchOutlineWidth
        border.color: Theme.textSecondary

        Behavior on color {
            ColorAnimation {
                duration: ControlStyles.colorDuration
            }
        }

        Rectangle {
            objectName: "switch-thumb"
            readonly property real side: control.pressed ? 28 : control.checked ? 24 : 16
            width: side
            height: side
            radius: side / 2
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - 4 - side : (parent.height - side) / 2
            color: control.checked ? Theme.onPrimary : Theme.textSecondary

            Behavior on x {
                NumberAnimation {
                    duration: ControlStyles.colorDuration
                }
            }
        }
    }

    contentItem: Item {
    }
}
