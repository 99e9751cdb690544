import QtQuick
import Lumora

// One palette: its background swatch with a strip of its raised surface and its primary
// colour, framed in the theme's primary when chosen, and its name below. A tap, Enter,
// Space or the assistive press report tapped().
KeyboardActivatable {
    id: card

    property string paletteId
    property string name
    property bool selected: false
    property color swatchColor
    property color surfaceHigh
    property color primary

    signal tapped()

    objectName: "palette-card-" + paletteId
    implicitHeight: frame.height + Theme.spacingXs + label.height

    accessibleName: card.name
    accessibleCheckable: true
    accessibleChecked: card.selected
    checked: card.selected

    borderRadius: 10
    onActivated: card.tapped()

    Rectangle {
        id: frame
        width: card.width
        height: 72 + 8
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: card.selected ? Theme.primary : "transparent"

        Rectangle {
            id: swatch
            x: 4
            y: 4
            width: parent.width - 8
            height: 72
            radius: 6
            color: card.swatchColor

            // The strip's two halves, rounded only where the swatch is.
            Item {
                id: strip
                anchors.bottom: parent.bottom
                width: parent.width
                height: 18

                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: card.surfaceHigh
                }
                Rectangle {
                    x: strip.width / 2
                    width: strip.width / 2
                    height: strip.height
                    radius: 6
                    color: card.primary
                }
                Rectangle {
                    width: strip.width / 2
                    height: 6
                    color: card.surfaceHigh
                }
                Rectangle {
                    x: strip.width / 2
                    width: strip.width / 2
                    height: 6
                    color: card.primary
                }
                Rectangle {
                    x: strip.width / 2
                    width: 6
                    height: strip.height
                    color: card.primary
                }
            }
        }
    }

    Text {
        id: label
        anchors.top: frame.bottom
        anchors.topMargin: Theme.spacingXs
        width: card.width
        text: card.name
        font.family: Theme.text.labelMedium.font.family
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: card.selected ? Theme.primary : Theme.textPrimary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        visible: hover.hovered
        color: Theme.hoverOverlay
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: card.tapped()
    }
}
