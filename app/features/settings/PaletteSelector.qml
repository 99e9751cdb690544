pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// One card per brand palette, flowing in rows; the grid comes from the width (C++). The
// cards are one stop for Tab, the arrows move among them.
Flow {
    id: selector

    objectName: "palette-selector"
    spacing: 12
    FocusGroup.list: true

    PaletteSelectorModel {
        id: palettes
        width: selector.width
    }

    Repeater {
        model: palettes.cards

        PaletteCard {
            id: paletteCard

            required property var modelData

            width: palettes.cardWidth
            paletteId: modelData.id
            name: modelData.name
            selected: modelData.selected
            swatchColor: modelData.background
            surfaceHigh: modelData.surfaceHigh
            primary: modelData.primary
            onTapped: palettes.pick(paletteCard.paletteId)
        }
    }
}
