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
    // Read once for every tile. The tiles are made once and read theirs by place: a new
    // list with each answer of the page's reads would make all of them again.
    readonly property var tiles: grid.quality.tiles

    spacing: 8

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
                model: Math.max(0, Math.min(grid.perRow, grid.tiles.length - tileRow.index * grid.perRow))

                AppAbstractButton {
                    id: tile

                    required property int index
                    // None only for a moment, while the rows follow a new width.
                    readonly property var tileFacts:
                        (tileRow ? grid.tiles[tileRow.index * grid.perRow + index] : undefined)
                        ?? ({ label: "", count: 0, tone: "", filter: -1, selected: false })

                    readonly property bool tappable: tileFacts.filter >= 0

                    objectName: "quality-tile-" + (tileRow.index * grid.perRow + index)
                    width: grid.tileWidth
                    height: tileRow.tallest
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    padding: Theme.spacingM
                    enabled: tappable
                    accessibleName: tileFacts.label
                    accessibleCheckable: tappable
                    accessibleChecked: tileFacts.selected
                    onClicked: grid.quality.toggleFilter(tileFacts.filter)

                    background: Rectangle {
                        radius: 10
                        color: Theme.surfaceHigh
                        border.width: 1.5
                        border.color: tile.tileFacts.selected ? Theme.primary : "transparent"
                    }
                    contentItem: Column {

                        Text {
                            objectName: "quality-tile-count"
                            text: tile.tileFacts.count
                            font.family: Theme.fontFamily
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            color: tile.tileFacts.tone === "primary" ? Theme.primary
                                 : tile.tileFacts.tone === "accent" ? Theme.accent
                                 : Theme.textPrimary
                        }
                        Text {
                            width: grid.tileWidth - 2 * Theme.spacingM
                            text: tile.tileFacts.label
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
