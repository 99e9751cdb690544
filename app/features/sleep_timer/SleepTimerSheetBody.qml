pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The sleep timer's sheet body: the picker while no timer runs, the running view while
// one does; it switches as the timer starts and stops.
Column {
    id: body

    required property SleepTimerSheetBodyModel model

    // The rows both views end with: the two option switches and the DSD note.
    component OptionSwitches: Column {
        id: options
        required property SleepTimerSheetBodyModel model
        // Keys the rows apart in the two views: "sleep-picker" or "sleep-running".
        required property string keyPrefix
        width: parent ? parent.width : 0
        SettingsSwitchRow {
            objectName: options.keyPrefix + "-fade-switch"
            width: parent.width
            title: qsTrId("player.sleep.fadeTitle")
            description: qsTrId("player.sleep.fadeDescription")
            checked: options.model.fadeBeforeStop
            onSwitched: value => options.model.setFadeBeforeStop(value)
        }
        SettingsSwitchRow {
            objectName: options.keyPrefix + "-finish-switch"
            width: parent.width
            title: qsTrId("player.sleep.finishTitle")
            description: qsTrId("player.sleep.finishDescription")
            checked: options.model.finishTrack
            onSwitched: value => options.model.setFinishTrack(value)
        }
        Text {
            objectName: options.keyPrefix + "-dsd-note"
            visible: options.model.dsdNote
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            topPadding: Theme.spacingS
            text: qsTrId("player.sleep.dsdNote")
            wrapMode: Text.Wrap
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
    }

    // The sheet's buttons, drawn here: the style's raised fill is a shader effect that
    // software rendering drops, which left the main action looking like flat, greyed
    // text. Filled in primary for the sheet's main action, else outlined.
    component SheetButton: AppAbstractButton {
        id: button

        property bool filled: false

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: Math.max(Theme.buttonHeight,
                                 implicitContentHeight + topPadding + bottomPadding)
        leftPadding: Theme.spacingL
        rightPadding: Theme.spacingL
        focusPolicy: Qt.TabFocus
        sharedFocusRing: false
        hoverEnabled: true

        Accessible.role: Accessible.Button
        Accessible.name: text

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: Text {
            text: button.text
            font: Theme.text.labelLarge.font
            color: button.filled ? Theme.onPrimary : Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        // The shared ring, whose inner line shows it on the filled face too.
        FocusRing {
            anchors.fill: parent
            radius: height / 2
            shown: button.visualFocus
        }

        background: Rectangle {
            radius: height / 2
            color: button.filled ? Theme.primary : "transparent"
            border.width: button.filled ? 0 : 1
            border.color: Theme.divider

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.pressed ? Theme.pressedOverlay
                                      : button.hovered ? Theme.hoverOverlay : "transparent"
            }
        }
    }

    component SheetTitle: Text {
        x: Theme.spacingL
        width: parent ? parent.width - 2 * Theme.spacingL : 0
        text: qsTrId("player.sleep.title")
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        elide: Text.ElideRight
    }

    Column {
        id: picker
        objectName: "sleep-timer-picker"
        visible: !body.model.running
        width: parent.width
        spacing: Theme.spacingM

        SheetTitle {}

        Text {
            objectName: "sleep-timer-description"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            text: body.model.description
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }

        Grid {
            id: presets
            objectName: "sleep-preset-grid"

            readonly property real tileWidth: (width - (columns - 1) * columnSpacing) / columns

            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            columns: body.model.presetColumns(Theme.textScale)
            columnSpacing: Theme.spacingS
            rowSpacing: Theme.spacingS

            Repeater {
                model: body.model.presets
                delegate: AppAbstractButton {
                    id: tile
                    required property var modelData
                    objectName: "sleep-preset-" + modelData.minutes
                    // Apart from the tile, so that it is not read as the last-used outline.
                    sharedFocusRing: false
                    width: presets.tileWidth
                    implicitHeight: Math.max(Theme.sleepTimerRowHeight, implicitContentHeight + 2 * Theme.spacingS)
                    accessibleName: modelData.label
                    onClicked: body.model.startMinutes(tile.modelData.minutes)
                    background: Rectangle {
                        radius: Theme.radiusLarge
                        color: tile.pressed ? Theme.pressedOverlay : (tile.hovered ? Theme.hoverOverlay : Theme.surfaceHighest)
                        border.width: tile.modelData.marked ? 1.5 : 0
                        border.color: Theme.primary
                    }
                    contentItem: Text {
                        text: tile.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.text.labelLarge.font
                        color: tile.modelData.marked ? Theme.primary : Theme.textPrimary
                    }
                    FocusRing {
                        readonly property real gap: 2 * Theme.focusBorderWidth + 2

                        anchors.fill: parent
                        anchors.margins: -gap
                        radius: Theme.radiusLarge + gap
                        shown: tile.visualFocus
                    }
                }
            }
        }

        Flow {
            objectName: "sleep-custom-row"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            spacing: Theme.spacingM

            Text {
                height: Theme.sleepTimerRowHeight
                verticalAlignment: Text.AlignVCenter
                text: qsTrId("player.sleep.custom")
                font: Theme.text.bodyMedium.font
                color: Theme.textPrimary
            }
            Row {
                RepeatStepButton {
                    objectName: "sleep-custom-less"
                    iconName: "remove"
                    label: qsTrId("player.sleep.less")
                    onStep: body.model.stepDown()
                }
                TabularText {
                    objectName: "sleep-custom-value"
                    width: Math.max(Theme.sleepTimerValueWidth, contentWidth)
                    height: Theme.sleepTimerRowHeight
                    horizontalAlignment: Qt.AlignHCenter
                    text: body.model.customText
                    font.family: Theme.text.bodyMedium.font.family
                    font.pixelSize: Theme.text.bodyMedium.font.pixelSize
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                RepeatStepButton {
                    objectName: "sleep-custom-more"
                    iconName: "add"
                    label: qsTrId("player.sleep.more")
                    onStep: body.model.stepUp()
                }
            }
            SheetButton {
                objectName: "sleep-custom-start"
                text: qsTrId("player.sleep.start")
                filled: true
                onClicked: body.model.startCustom()
            }
        }

        AppAbstractButton {
            id: endOfTrack
            objectName: "sleep-end-of-track"
            width: parent.width
            leftPadding: Theme.spacingL
            rightPadding: Theme.spacingL
            topPadding: Theme.spacingS
            bottomPadding: Theme.spacingS
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            accessibleName: qsTrId("player.sleep.endOfThisTrack")
            onClicked: body.model.startEndOfTrack()
            background: Rectangle {
                color: endOfTrack.pressed ? Theme.pressedOverlay : (endOfTrack.hovered ? Theme.hoverOverlay : "transparent")
            }
            contentItem: RowLayout {
                spacing: Theme.spacingM
                Rectangle {
                    Layout.preferredWidth: Theme.iconTileSize
                    Layout.preferredHeight: Theme.iconTileSize
                    radius: Theme.radiusSmall
                    color: Theme.surfaceHighest
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "music_note"
                        color: Theme.textPrimary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingXxs
                    Text {
                        Layout.fillWidth: true
                        text: qsTrId("player.sleep.endOfThisTrack")
                        elide: Text.ElideRight
                        font: Theme.text.titleSmall.font
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "sleep-end-of-track-subtitle"
                        Layout.fillWidth: true
                        text: body.model.endOfTrackSubtitle
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                    }
                }
            }
        }

        OptionSwitches {
            model: body.model
            keyPrefix: "sleep-picker"
        }

        Item {
            width: 1
            height: Theme.spacingL
        }
    }

    Column {
        id: runningView
        objectName: "sleep-timer-running"
        visible: body.model.running
        width: parent.width
        spacing: Theme.spacingM

        SheetTitle {}

        SleepTimerTicker {
            id: ticker
            running: runningView.visible && body.model.showsCountdown
            endsAt: body.model.endsAt
        }

        Item {
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            height: big.implicitHeight * big.scale

            TabularText {
                id: big
                objectName: "sleep-timer-value"
                anchors.centerIn: parent
                scale: contentWidth > parent.width ? parent.width / contentWidth : 1
                text: body.model.showsCountdown ? ticker.text : body.model.bigText
                font.family: Theme.text.displayMedium.font.family
                font.pixelSize: Theme.sleepTimerClockSize
                font.weight: Font.ExtraBold
                color: Theme.textPrimary
            }
        }

        Text {
            objectName: "sleep-timer-status"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            horizontalAlignment: Text.AlignHCenter
            text: body.model.status
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }

        Flow {
            id: extensions
            readonly property real rowWidth: plus5.width + plus15.width + endOfThisTrack.width + 2 * spacing
            x: Math.max(Theme.spacingL, (parent.width - rowWidth) / 2)
            width: Math.min(rowWidth, parent.width - 2 * Theme.spacingL)
            spacing: Theme.spacingS
            SheetButton {
                id: plus5
                objectName: "sleep-extend-5"
                text: qsTrId("player.sleep.plus5")
                onClicked: body.model.extend(5)
            }
            SheetButton {
                id: plus15
                objectName: "sleep-extend-15"
                text: qsTrId("player.sleep.plus15")
                onClicked: body.model.extend(15)
            }
            SheetButton {
                id: endOfThisTrack
                objectName: "sleep-running-end-of-track"
                text: qsTrId("player.sleep.endOfThisTrack")
                onClicked: body.model.endAtEndOfTrack()
            }
        }

        OptionSwitches {
            model: body.model
            keyPrefix: "sleep-running"
        }

        SheetButton {
            objectName: "sleep-turn-off"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            text: qsTrId("player.sleep.turnOff")
            filled: true
            onClicked: body.model.turnOff()
        }

        Item {
            width: 1
            height: Theme.spacingL
        }
    }
}
