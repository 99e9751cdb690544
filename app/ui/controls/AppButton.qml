import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Lumora

// A button of the application's style with the behaviour of every pressable control
// (PressBehaviour: Tab-only focus, Enter and Space, the press for assistive technology,
// `tooltip` on hover) and the focus ring around its face (the style alone shows the focus
// only as a lighter fill). A dialog's `defaultButton` takes the Enter that the focus
// leaves over.
Button {
    id: control

    property bool defaultButton: false
    property alias tooltip: behaviour.tooltip
    property alias tabStop: behaviour.tabStop
    property string accessibleName: text !== "" ? text : tooltip
    // The style writes white on every filled face; the theme's primary carries its own
    // text colour (dark on the bright primary of a dark theme).
    readonly property color foregroundColor: !enabled ? Material.hintTextColor
                                             : flat && highlighted ? Material.accentColor
                                             : highlighted ? Theme.onPrimary
                                             : Material.foreground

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
    // The style draws the face through a layer whose shadow effect is a shader: the
    // software renderer draws nothing of it, so a filled or tonal face vanished and left
    // its text on the page. Drawn directly, the face shows on every renderer.
    background.layer.enabled: false
    icon.color: foregroundColor

    // The style's label, in foregroundColor.
    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.foregroundColor
    }

    Accessible.name: accessibleName
    Accessible.defaultButton: defaultButton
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
