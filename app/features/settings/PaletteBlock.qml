import QtQuick
import Lumora

// The palette row: its title above the cards.
Column {
    objectName: "palette-block"
    width: parent ? parent.width : implicitWidth
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingL
    spacing: Theme.spacingM

    Text {
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        text: qsTrId("row.palette.title")
        font: Theme.text.titleMedium.font
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }
    PaletteSelector {
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
    }
}
