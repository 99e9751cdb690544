import QtQuick
import Lumora

// A round step button of the lyrics options. The pointer's press, its release and a
// cancelled press go to the step, which decides between a tap and a held repeat; a button
// removed mid-press stops its repeat. A key press (held or not) and assistive
// technology's press step once.
AppAbstractButton {
    id: button

    required property LyricsStep step

    objectName: step.key
    // Off also for assistive technology while the step has nothing to do.
    enabled: step.enabled
    implicitWidth: Theme.stepButtonSize
    implicitHeight: Theme.stepButtonSize
    padding: 0
    hoverEnabled: true
    pressClicks: false
    sharedFocusRing: false
    tooltip: step.tooltip
    down: area.pressed

    onActivated: button.step.activate()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.pressed ? Theme.pressedOverlay
               : hover.hovered ? Theme.hoverOverlay : "transparent"
        border.width: button.visualFocus ? Theme.focusBorderWidth : 1
        border.color: button.visualFocus ? Theme.primary : Theme.divider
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
