pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumora

// One preview of the design tokens: the colour tokens, text styles, common controls and
// the spacing and radius scales, all in the preview's own theme. Material's attached
// colours are set here, so the controls inside follow this theme, not the user's.
Rectangle {
    id: preview

    required property PreviewTheme theme
    required property var spacingSteps
    required property var radiusSteps
    property real sliderValue: 0.4

    objectName: theme.dark ? "tokens-preview-dark" : "tokens-preview-light"
    implicitHeight: column.implicitHeight + 2 * Theme.spacingL
    color: theme.background

    Material.theme: theme.dark ? Material.Dark : Material.Light
    Material.primary: theme.primary
    Material.accent: theme.primary
    Material.background: theme.background
    Material.foreground: theme.textPrimary

    Behavior on color {
        ColorAnimation {
            duration: Theme.reducedMotion ? 0 : Theme.themeDuration
        }
    }

    component Section: Text {
        topPadding: Theme.spacingXl
        bottomPadding: Theme.spacingM
        font: preview.theme.text.titleLarge.font
        color: preview.theme.text.titleLarge.color
    }

    component StyleLine: Text {
        required property textStyle style
        property bool secondary: false

        font: style.font
        color: secondary ? preview.theme.textSecondary : style.color
    }

    component Tile: Rectangle {
        id: tile

        required property string icon
        required property string title
        required property string subtitle
        property bool selected: false
        property string trailingIcon: ""

        width: parent.width
        height: 64
        radius: Theme.radiusMedium
        color: selected ? preview.theme.selectedRow : "transparent"

        MaterialIcon {
            id: leading
            x: Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            name: tile.icon
            color: tile.selected ? preview.theme.primary : preview.theme.textSecondary
        }
        Column {
            x: leading.x + leading.width + Theme.spacingL
            width: parent.width - x - Theme.spacingL - trailing.width
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: parent.width
                text: tile.title
                elide: Text.ElideRight
                font: preview.theme.text.bodyLarge.font
                color: tile.selected ? preview.theme.primary : preview.theme.textPrimary
            }
            Text {
                width: parent.width
                text: tile.subtitle
                elide: Text.ElideRight
                font: preview.theme.text.bodyMedium.font
                color: preview.theme.textSecondary
            }
        }
        MaterialIcon {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.trailingIcon !== ""
            name: tile.trailingIcon
            color: preview.theme.textSecondary
        }
    }

    Column {
        id: column

        x: Theme.spacingL
        y: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL

        StyleLine {
            objectName: "tokens-heading"
            width: parent.width
            bottomPadding: Theme.spacingXl
            wrapMode: Text.Wrap
            style: preview.theme.text.displayLarge
            text: preview.theme.title
        }

        Section {
            text: "Colors"
        }
        Flow {
            width: parent.width
            spacing: Theme.spacingM

            Repeater {
                model: preview.theme.swatchNames

                Column {
                    id: swatch

                    required property string modelData
                    required property int index

                    width: 96
                    spacing: Theme.spacingXs

                    Rectangle {
                        objectName: "tokens-swatch-" + swatch.modelData
                        width: parent.width
                        height: 40
                        radius: Theme.radiusMedium
                        color: preview.theme.swatchColors[swatch.index]
                        border.width: 1
                        border.color: preview.theme.divider
                    }
                    Text {
                        width: parent.width
                        text: swatch.modelData
                        elide: Text.ElideRight
                        font: preview.theme.text.labelSmall.font
                        color: preview.theme.text.labelSmall.color
                    }
                }
            }
        }

        Section {
            text: "Typography"
        }
        StyleLine {
            style: preview.theme.text.displayLarge
            text: "Display 32 / 800"
        }
        StyleLine {
            style: preview.theme.text.headlineMedium
            text: "Headline 24 / 700"
        }
        StyleLine {
            style: preview.theme.text.titleLarge
            text: "Title large 20 / 700"
        }
        StyleLine {
            style: preview.theme.text.titleMedium
            text: "Title medium 16 / 700"
        }
        StyleLine {
            style: preview.theme.text.bodyLarge
            text: "Body large 16 / 400"
        }
        StyleLine {
            style: preview.theme.text.bodyMedium
            text: "Body medium 14 / 400"
        }
        StyleLine {
            style: preview.theme.text.bodySmall
            secondary: true
            text: "Body small 13 / 400 (secondary)"
        }
        StyleLine {
            style: preview.theme.text.labelLarge
            text: "Label large 14 / 700"
        }
        StyleLine {
            style: preview.theme.text.labelSmall
            secondary: true
            text: "Label small 11 / 500 (secondary)"
        }

        Section {
            text: "Buttons"
        }
        Flow {
            width: parent.width
            spacing: Theme.spacingS

            AppButton {
                id: filled
                objectName: "tokens-filled-button"
                text: "Play"
                Material.foreground: preview.theme.onPrimary

                // In the previewed theme's primary, not the application's.
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: Theme.buttonHeight
                    radius: Theme.radiusSmall
                    color: preview.theme.primary
                }
            }
            AppButton {
                id: outlined
                text: "Follow"
                flat: true
                Material.foreground: preview.theme.primary

                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: outlined.topInset
                    anchors.bottomMargin: outlined.bottomInset
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: 1
                    border.color: preview.theme.divider
                }
            }
            AppButton {
                text: "Show all"
                flat: true
                Material.foreground: preview.theme.primary
            }
            ToolButton {
                Accessible.name: "Favourite"
                contentItem: MaterialIcon {
                    name: "favorite_border"
                    color: preview.theme.textPrimary
                }
            }
        }

        Section {
            text: "Slider"
        }
        Slider {
            objectName: "tokens-slider"
            width: parent.width
            value: preview.sliderValue
            onMoved: preview.sliderValue = value
        }

        Section {
            text: "Search field"
        }
        TextField {
            width: parent.width
            leftPadding: Theme.iconSize + 2 * Theme.spacingM
            placeholderText: "What do you want to play?"
            color: preview.theme.textPrimary
            placeholderTextColor: preview.theme.textSecondary
            font: preview.theme.text.bodyLarge.font

            MaterialIcon {
                x: Theme.spacingM
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                color: preview.theme.textSecondary
            }
        }

        Section {
            text: "List tile and divider"
        }
        Tile {
            icon: "music_note"
            title: "Track title"
            subtitle: "Artist name"
            trailingIcon: "more_vert"
        }
        Rectangle {
            width: parent.width
            height: 1
            color: preview.theme.divider
        }
        Tile {
            icon: "album"
            title: "Selected track"
            subtitle: "Artist name"
            selected: true
        }

        Section {
            text: "Spacing"
        }
        Column {
            width: parent.width
            spacing: Theme.spacingXs

            Repeater {
                model: preview.spacingSteps

                Row {
                    id: step

                    required property var modelData

                    spacing: Theme.spacingS

                    Text {
                        width: 56 - parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        text: step.modelData.name
                        font: preview.theme.text.labelMedium.font
                        color: preview.theme.text.labelMedium.color
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: step.modelData.size
                        height: 12
                        color: preview.theme.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: step.modelData.size
                        font: preview.theme.text.labelSmall.font
                        color: preview.theme.text.labelSmall.color
                    }
                }
            }
        }

        Section {
            text: "Radius"
        }
        Flow {
            width: parent.width
            spacing: Theme.spacingM

            Repeater {
                model: preview.radiusSteps

                Column {
                    id: corner

                    required property var modelData

                    spacing: Theme.spacingXs

                    Rectangle {
                        width: 56
                        height: 40
                        radius: corner.modelData.size
                        color: preview.theme.surfaceHigh
                    }
                    Text {
                        text: corner.modelData.name
                        font: preview.theme.text.labelSmall.font
                        color: preview.theme.text.labelSmall.color
                    }
                }
            }
        }

        Item {
            width: 1
            height: Theme.spacingXl
        }
    }
}
