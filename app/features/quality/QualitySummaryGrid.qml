pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The verdict counts of the scope in six tiles: one row on wide windows, else two rows
// of three. The three suspicious tiles toggle the list's filter.
Column {
    id: grid
    objectName: "quality-summary"

    required property QualityPageModel quality
    required property bool desktop

    readonly property int perRow: desktop ? 6 : 3
    readonly property real tileWidth: (width - (perRow - 1) * 8) / perRow

    spacing: 8

    function rowTiles(row: int): var {
        const all = grid.quality.tiles
        const shown = []
        for (let i = row * grid.perRow; i < Math.min(all.length, (row + 1) * grid.perRow); ++i)
            shown.push(all[i])
        return shown
    }

    Repeater {
        model: grid.desktop ? 1 : 2

        Row {
            id: tileRow

            required property int index
            // Every tile of a row as high as its tallest: labels wrap to different lines.
            readonly property real tallest: {
                let h = 0
                for (let i = 0; i < children.length; ++i)
                    h = Math.max(h, children[i].implicitHeight)
                return h
            }

            spacing: 8

            Repeater {
                model: grid.rowTiles(tileRow.index)

                AppAbstractButton {
                    id: tile

                    required property var modelData
                    required property int index

                    readonly property bool tappable: modelData.filter >= 0

                    objectName: "quality-tile-" + (tileRow.index * grid.perRow + index)
                    width: grid.tileWidth
                    height: tileRow.tallest
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    padding: Theme.spacingM
                    enabled: tappable
                    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: modelData.label
                    Accessible.checkable: tappable
                    Accessible.checked: modelData.selected
                    onClicked: grid.quality.toggleFilter(modelData.filter)

                    background: Rectangle {
                        radius: 10
                        color: Theme.surfaceHigh
                        border.width: 1.5
                        border.color: tile.modelData.selected ? Theme.primary : "transparent"
                    }
                    contentItem: Column {

                        Text {
                            objectName: "quality-tile-count"
                            text: tile.modelData.count
                            font.family: Theme.fontFamily
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            color: tile.modelData.tone === "primary" ? Theme.primary
                                 : tile.modelData.tone === "accent" ? Theme.accent
                                 : Theme.textPrimary
                        }
                        Text {
                            width: grid.tileWidth - 2 * Theme.spacingM
                            text: tile.modelData.label
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            lineHeight: 1.2
                            color: Theme.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
