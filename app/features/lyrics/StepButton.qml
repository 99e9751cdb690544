import QtQuick
import QtQuick.Controls
import Lumora

// A round step button of the lyrics options. The press, its release and a cancelled
// press go to the step, which decides between a tap and a held repeat; a button removed
// mid-press stops its repeat.
Item {
    id: button

    required property LyricsStep step

    objectName: step.key
    // Off also for assistive technology while the step has nothing to do.
    enabled: step.enabled
    implicitWidth: Theme.stepButtonSize
    implicitHeight: Theme.stepButtonSize
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: step.tooltip
    Accessible.onPressAction: button.step.activate()

    // One step a key press; the keyboard's own repeat is not a hold.
    Keys.onSpacePressed: (event) => { if (!event.isAutoRepeat) button.step.activate() }
    Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) button.step.activate() }
    Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) button.step.activate() }

    HoverTip {
        id: tip
        hovered: hover.hovered
        pressed: area.pressed
        text: button.step.tooltip
    }
    ToolTip.visible: tip.shown
    ToolTip.text: step.tooltip
    ToolTip.delay: Theme.tooltipDelay

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.pressed ? Theme.pressedOverlay
               : hover.hovered ? Theme.hoverOverlay : "transparent"
        border.width: button.activeFocus ? Theme.focusBorderWidth : 1
        border.color: button.activeFocus ? Theme.primary : Theme.divider
    }

    Text {
        anchors.centerIn: parent
        text: button.step.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: button.step.labelPixelSize
        font.weight: Font.DemiBold
        color: Theme.textPrimary
        opacity: button.step.enabled ? 1 : 0.35
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: button.step.press()
        onReleased: {
            if (area.containsMouse)
                button.step.release()
            else
                button.step.cancel()
        }
        onCanceled: button.step.cancel()
    }

    Component.onDestruction: button.step.cancel()
}
