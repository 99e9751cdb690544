import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora

// What every pressable control of the program is built on: buttons, chips, tiles, rows,
// sheet rows and menu items.
// - Only Tab gives it the focus (a click leaves it where it was, so Space stays
//   play/pause); while the keyboard has it the focus ring marks it: round on a square
//   control, else with small corners, `focusRingOutset` outside its edge, unless the
//   control draws its own (`sharedFocusRing: false`). A control that stops being a Tab
//   stop (`tabStop: false`) leaves the Tab chain once the focus has left it, as Qt refuses
//   to drop the active focus item from it.
// - Enter, keypad Enter and Space press it once however long they are held; the Menu key
//   and Shift+F10 report menuKeyPressed() where `hasMenu`.
// - A press by key or by assistive technology clicks it (a checkable one toggles first);
//   a control whose press is not a click (`pressClicks: false`) gets activated() instead.
// - For assistive technology it is one node: a button (Qt takes a control's role from its
//   type, whatever Accessible.role says; one that toggles is a checkable button), named
//   `accessibleName` (what it shows), checked as drawn (`accessibleCheckable`,
//   `accessibleChecked`), disabled with the control, with the press
//   as its first action and each action once: the press comes from the role (a check
//   box's is its toggle), so no handler adds it a second time, and the press and toggle
//   run through the functions below.
// - `tooltip` shows while the pointer rests on it (HoverTip) and names it when it shows
//   no text.
T.AbstractButton {
    id: button

    property bool sharedFocusRing: true
    property real focusRingOutset: 0
    property real focusRingRadius: Math.abs(width - height) < 1 ? width / 2 + focusRingOutset
                                                                 : Theme.radiusSmall + focusRingOutset
    property string tooltip
    property string accessibleName: text !== "" ? text : tooltip
    // Controls set these rather than the Accessible properties: Qt sets up a value written
    // to an attached property before the base type's binding on it, which then wins.
    property bool accessibleCheckable: checkable
    property bool accessibleChecked: checked
    property bool tabStop: true
    property bool pressClicks: true
    property bool hasMenu: false

    // A press by key or by assistive technology, with `pressClicks: false`.
    signal activated()
    // The Menu key or Shift+F10, with `hasMenu`.
    signal menuKeyPressed()

    // What a press by key or by assistive technology does: the same as a click.
    function press() {
        if (!button.enabled)
            return
        if (button.pressClicks)
            ControlRules.click(button)
        else
            button.activated()
    }

    // Run by assistive technology's press and toggle (the item's own functions of these
    // names are what Qt calls when no Accessible handler is connected).
    function accessiblePressAction() {
        button.press()
    }
    function accessibleToggleAction() {
        button.press()
    }

    focusPolicy: tabStop || activeFocus ? Qt.TabFocus : Qt.NoFocus

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: accessibleCheckable
    Accessible.checked: accessibleChecked

    Keys.onPressed: (event) => {
        if (button.hasMenu && ControlRules.isMenuKey(event.key, event.modifiers)) {
            event.accepted = true
            if (!event.isAutoRepeat)
                button.menuKeyPressed()
            return
        }
        if (!ControlRules.isActivationKey(event.key)
                || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            button.press()
    }

    HoverTip {
        id: tip
        hovered: button.hovered
        pressed: button.down
        text: button.tooltip
    }
    ToolTip.visible: tip.shown && Window.window !== null
    ToolTip.text: tooltip
    ToolTip.delay: Theme.tooltipDelay

    FocusRing {
        anchors.fill: parent
        anchors.margins: -button.focusRingOutset
        radius: button.focusRingRadius
        shown: button.sharedFocusRing && button.visualFocus
    }
}
