import QtQuick
import QtQuick.Controls.Material.impl as MaterialParts
import Lumora

// A row of an AppMenu, on the shared base (focus, ring, keys and the assistive press as
// its first action): 48 px high, its text after a check box in a row of a choice, or the
// contentItem it is given. A click, Enter, Space or the assistive press report triggered()
// and close the menu.
AppAbstractButton {
    id: row

    // A row of a one-of choice (a sort order): its check box is checked while it is the
    // current choice. It does not toggle itself, so that it follows the choice, also when
    // the current one is chosen again.
    property bool choice: false
    property bool current: false

    signal triggered()

    width: parent ? parent.width : implicitWidth
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Theme.menuItemHeight
    leftPadding: Theme.spacingL
    rightPadding: Theme.spacingL
    hoverEnabled: true
    // Checked as drawn, yet not checkable: a click leaves the check to the choice.
    checked: choice && current
    accessibleCheckable: choice

    // Told first, then closed: a menu that runs its pick once it has closed knows it.
    onClicked: {
        row.triggered()
        ControlRules.closePopup(row)
    }

    indicator: MaterialParts.CheckIndicator {
        x: row.leftPadding
        y: (row.height - height) / 2
        visible: row.choice
        control: row
        checkState: row.checked ? Qt.Checked : Qt.Unchecked
    }

    contentItem: Text {
        leftPadding: row.choice ? row.indicator.width + Theme.spacingL : 0
        text: row.text
        font: Theme.text.bodyMedium.font
        color: Theme.textPrimary
        opacity: row.enabled ? 1 : 0.4
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        visible: row.hovered || row.down
        color: row.down ? Theme.pressedOverlay : Theme.hoverOverlay
    }
}
