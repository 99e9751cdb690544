import QtQuick
import Lumora

// A round step button that steps once on press and keeps stepping while held
// (RepeatStepper): a 36-pixel outlined circle with a 20-pixel icon in a 44-pixel hit
// area. Its label is its tooltip and its one name for assistive technology, whose press
// steps once.
AppAbstractButton {
    id: button

    property string iconName
    property string label

    // Runs the step; connected by the owner, so a repeat steps from the latest value.
    signal step()

    implicitWidth: Theme.sleepTimerRowHeight
    implicitHeight: Theme.sleepTimerRowHeight
    hoverEnabled: true
    tooltip: label
    // A key or assistive technology's press steps once; only the pointer's hold repeats.
    pressClicks: false
    onActivated: button.step()

    RepeatStepper {
        id: stepper
        onStep: button.step()
    }

    onPressed: stepper.press()
    onReleased: stepper.release()
    onCanceled: stepper.release()
    onEnabledChanged: if (!enabled) stepper.release()
    Component.onDestruction: stepper.release()

    HoverHandler {
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: Theme.stepButtonSize
            height: Theme.stepButtonSize
            radius: Theme.stepButtonSize / 2
            color: button.pressed ? Theme.pressedOverlay : (button.hovered ? Theme.hoverOverlay : "transparent")
            border.width: 1
            border.color: Theme.divider
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: Theme.iconSizeS
            color: Theme.textPrimary
            opacity: button.enabled ? 1 : 0.5
        }
    }
}
