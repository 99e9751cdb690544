import QtQuick
import QtQuick.Templates as T
import Lumora

// The behaviour every pressable control shares, declared inside the control (its parent),
// whether the control draws itself (AppAbstractButton) or keeps the style's look
// (AppButton, AppToolButton). The control binds to it what Qt reads off the control
// itself: its focus policy (`focusPolicy`), its key handler (`keyPressed`), its assistive
// press and toggle (functions named accessiblePressAction and accessibleToggleAction that
// call `press`).
// - `tooltip` shows while the pointer rests on the control (HoverTip): the control binds
//   its ToolTip.visible to `tip.shown` itself, the HoverTip's own property rather than a
//   copy of it here. The HoverTip tells its change whenever the control is hidden, shown
//   or leaves its window, even while it stays hidden, and the binding then hides the
//   shared tooltip again: Qt's shared tooltip, closed while its control is hidden and
//   shown again before the tooltip has faded out (a page laid out anew as it goes), opens
//   again by itself, so a single hide is not enough. A copy here would change only with
//   the value and hide it once.
// - Only Tab gives the control the focus (a click leaves it where it was, so Space stays
//   play/pause); one that stops being a Tab stop (`tabStop: false`) leaves the Tab chain
//   once the focus has left it, as Qt refuses to drop the active focus item from it.
// - Enter, keypad Enter and Space press it once however long they are held; the Menu key
//   and Shift+F10 report menuKeyPressed() where `hasMenu`.
// - A press by key or by assistive technology clicks it (a checkable one toggles first);
//   with `pressClicks: false` it reports activated() instead.
Item {
    id: behaviour

    readonly property T.AbstractButton control: parent as T.AbstractButton
    property bool tabStop: true
    property bool pressClicks: true
    property bool hasMenu: false
    property string tooltip
    readonly property HoverTip tip: hoverTip
    readonly property int focusPolicy: tabStop || (control?.activeFocus ?? false)
                                       ? Qt.TabFocus : Qt.NoFocus

    signal activated()
    signal menuKeyPressed()

    function press() {
        if (!behaviour.control || !behaviour.control.enabled)
            return
        if (behaviour.pressClicks)
            ControlRules.click(behaviour.control)
        else
            behaviour.activated()
    }

    // For the control's Keys.onPressed.
    function keyPressed(event) {
        if (behaviour.hasMenu && ControlRules.isMenuKey(event.key, event.modifiers)) {
            event.accepted = true
            if (!event.isAutoRepeat)
                behaviour.menuKeyPressed()
            return
        }
        if (!ControlRules.isActivationKey(event.key)
                || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            behaviour.press()
    }

    width: 0
    height: 0

    HoverTip {
        id: hoverTip
        hovered: behaviour.control?.hovered ?? false
        pressed: behaviour.control?.down ?? false
        text: behaviour.tooltip
    }
}
