import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora

// What every pressable control of the program that draws itself is built on: buttons,
// chips, tiles, rows, sheet rows and menu items. Its Tab-only focus, keys and press are
// PressBehaviour's, as on the style's buttons (AppButton, AppToolButton).
// - While the keyboard has the focus the focus ring marks it: round on a square control,
//   else with small corners, `focusRingOutset` outside its edge, unless the control draws
//   its own (`sharedFocusRing: false`).
// - For assistive technology it is one node (the program's own, see AccessibleNode): a
//   button (`accessibleRole`; one that toggles is a checkable button), named
//   `accessibleName` (what it shows), checked as drawn (`accessibleCheckable`,
//   `accessibleChecked`), disabled with the control, with the press as its first action
//   and each action once: the press comes from the role, so no handler adds it a second
//   time, and the press and toggle run through the functions below.
// - `tooltip` shows while the pointer rests on it (HoverTip) and names it when it shows
//   no text.
T.AbstractButton {
    id: button

    property bool sharedFocusRing: true
    property real focusRingOutset: 0
    property real focusRingRadius: Math.abs(width - height) < 1 ? width / 2 + focusRingOutset
                                                                 : Theme.radiusSmall + focusRingOutset
    property alias tooltip: behaviour.tooltip
    property string accessibleName: text !== "" ? text : tooltip
    // Controls set these rather than the Accessible properties: Qt sets up a value written
    // to an attached property before the base type's binding on it, which then wins.
    property int accessibleRole: Accessible.Button
    property bool accessibleCheckable: checkable
    property bool accessibleChecked: checked
    property alias tabStop: behaviour.tabStop
    property alias pressClicks: behaviour.pressClicks
    property alias hasMenu: behaviour.hasMenu

    // A press by key or by assistive technology, with `pressClicks: false`.
    signal activated()
    // The Menu key or Shift+F10, with `hasMenu`.
    signal menuKeyPressed()

    // What a press by key or by assistive technology does: the same as a click.
    function press() {
        behaviour.press()
    }

    // Run by assistive technology's press and toggle (the item's own functions of these
    // names are what Qt calls when no Accessible handler is connected).
    function accessiblePressAction() {
        behaviour.press()
    }
    function accessibleToggleAction() {
        behaviour.press()
    }

    focusPolicy: behaviour.focusPolicy

    Accessible.role: accessibleRole
    Accessible.name: accessibleName
    Accessible.checkable: accessibleCheckable
    Accessible.checked: accessibleChecked
    // Disabled as drawn, with nothing to run (Qt's own node reports every item enabled).
    AccessibleNode.reportsDisabled: true

    Keys.onPressed: (event) => behaviour.keyPressed(event)

    PressBehaviour {
        id: behaviour
        onActivated: button.activated()
        onMenuKeyPressed: button.menuKeyPressed()
    }
    ToolTip.visible: behaviour.tip.shown
    ToolTip.text: tooltip
    ToolTip.delay: Theme.tooltipDelay

    FocusRing {
        anchors.fill: parent
        anchors.margins: -button.focusRingOutset
        radius: button.focusRingRadius
        shown: button.sharedFocusRing && button.visualFocus
    }
}
