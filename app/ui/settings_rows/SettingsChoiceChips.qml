pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// A settings row of choices: the title, then one chip per option ({value, label}) in
// order, the current value's chip selected. Picking another chip reports picked(value);
// the selected chip cannot be deselected. For assistive technology the row is a group named
// by its title, whose chips are buttons named by their labels, the selected one checked.
Column {
    id: row

    Accessible.role: Accessible.Grouping
    Accessible.name: title

    property string title
    property var options: []
    property var currentValue

    signal picked(var value)

    spacing: Theme.spacingS
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS

    Text {
        x: Theme.spacingL
        width: row.width - 2 * Theme.spacingL
        text: row.title
        font: Theme.text.titleMedium.font
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    AppChipRow {
        width: row.width
        padding: Theme.spacingL

        Repeater {
            model: row.options

            AppChip {
                required property var modelData

                label: modelData.label
                selected: modelData.value === row.currentValue
                onSelectionRequested: row.picked(modelData.value)
            }
        }
    }
}
