import QtQuick
import QtQuick.Controls
import Lumora

// A tool button of the application's style with the behaviour of every pressable control
// and the focus ring around its face (see AppButton).
ToolButton {
    id: control

    property alias tooltip: behaviour.tooltip
    property alias tabStop: behaviour.tabStop
    property string accessibleName: text !== "" ? text : tooltip

    // What a press by key or by assistive technology does: the same as a click.
    function press() {
        behaviour.press()
    }
    // Qt calls these for assistive technology's press and toggle; the press is the role's,
    // so it is listed once.
    function accessiblePressAction() {
        behaviour.press()
    }
    function accessibleToggleAction() {
        behaviour.press()
    }

    // As on every control, whatever the platform's hover hint: the tooltip waits on it.
    hoverEnabled: true
    focusPolicy: behaviour.focusPolicy

    Accessible.name: accessibleName
    // Disabled as drawn, with nothing to run (Qt's own node reports every item enabled).
    AccessibleNode.reportsDisabled: true

    Keys.onPressed: (event) => behaviour.keyPressed(event)

    PressBehaviour {
        id: behaviour
    }
    ToolTip.visible: behaviour.tip.shown
    ToolTip.text: tooltip
    ToolTip.delay: Theme.tooltipDelay

    FaceFocusRing {}
}
