pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The suspicious list's filters: all, then one chip a suspicious verdict. A chip sets
// the filter; the selected one cannot be deselected.
Flickable {
    id: chips
    objectName: "quality-filter-chips"

    required property QualityPageModel quality

    height: chipRow.height
    contentWidth: chipRow.width
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipRow
        x: Theme.spacingL
        spacing: Theme.spacingS

        Repeater {
            // Verdict indexes as stored: 1 lossy up-convert, 2 up-sampled, 3 padded.
            model: [
                { key: "all", verdict: -1, label: qsTrId("quality.filter.all") },
                { key: "lossy", verdict: 1, label: qsTrId("quality.filter.lossy") },
                { key: "upsampled", verdict: 2, label: qsTrId("quality.filter.upsampled") },
                { key: "padded", verdict: 3, label: qsTrId("quality.filter.padded") }
            ]

            AppChip {
                required property var modelData

                objectName: "quality-filter-" + modelData.key
                label: modelData.label
                selected: chips.quality.filter === modelData.verdict
                onSelectionRequested: chips.quality.setFilter(modelData.verdict)
            }
        }
    }
}
