import QtQuick
import QtQuick.Controls
import Lumora

// A menu row of a one-of choice (a sort order): checked while it is the current choice,
// also after it is chosen again. A plain checkable row would uncheck itself on that
// click and no longer follow the choice.
AppMenuItem {
    id: row

    // Whether this row is the current choice.
    property bool current: false

    height: Theme.menuItemHeight
    checkable: true
    checked: current
    onToggled: checked = Qt.binding(() => row.current)
}
