pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The ReplayGain page: the mode and what it does, how the gain reaches the output, the
// preamp, fallback and clipping options (dimmed while the mode is off), how much of the
// library has ReplayGain values and the measurement of the rest.
Page {
    id: page

    required property pageRoute route

    readonly property ReplayGainPageModel replayGain: ReplayGainPageModel {
    }

    objectName: "page-" + route.pageId
    background: null

    SettingsSubPage {
        anchors.fill: parent
        title: qsTrId("settingsView.rg.title")

        SettingsSectionTitle {
            width: parent.width
            text: qsTrId("settingsView.rg.mode")
        }
        Row {
            id: segments
            objectName: "replay-gain-segments"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            height: Math.min(56, Math.max(40, 40 * Theme.listTextScaler))

            Repeater {
                model: page.replayGain.modeLabels

                AppAbstractButton {
                    id: segment

                    required property int index
                    required property string modelData
                    readonly property bool selected: page.replayGain.mode === index

                    objectName: "replay-gain-mode-" + ["off", "track", "album", "auto"][index]
                    width: segments.width / 4
                    height: segments.height
                    accessibleName: modelData
                    accessibleCheckable: true
                    accessibleChecked: selected
                    onClicked: page.replayGain.setMode(index)

                    background: Rectangle {
                        radius: Theme.radiusSmall
                        color: segment.selected ? Theme.primary : Theme.surfaceHigh
                    }
                    contentItem: Text {
                        text: segment.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.weight: segment.selected ? Font.ExtraBold : Font.DemiBold
                        color: segment.selected ? Theme.onPrimary : Theme.textPrimary
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Text {
            objectName: "replay-gain-mode-description"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            topPadding: Theme.spacingS
            bottomPadding: Theme.spacingM
            text: page.replayGain.modeDescription
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "replay-gain-note"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            height: noteRow.implicitHeight + 2 * Theme.spacingM
            radius: Theme.radiusCard
            color: Qt.tint(Theme.surface, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14))

            Row {
                id: noteRow
                x: Theme.spacingM
                y: Theme.spacingM
                width: parent.width - 2 * Theme.spacingM
                spacing: Theme.spacingS

                MaterialIcon {
                    name: "speaker"
                    outlined: true
                    color: Theme.primary
                }
                Text {
                    width: noteRow.width - Theme.iconSize - Theme.spacingS
                    text: page.replayGain.markup(page.replayGain.note, Theme.primary)
                    textFormat: Text.StyledText
                    font: Theme.text.bodySmall.font
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                }
            }
        }
        Column {
            objectName: "replay-gain-options"
            width: parent.width
            opacity: page.replayGain.optionsOpacity
            topPadding: Theme.spacingM

            SettingsSliderRow {
                objectName: "replay-gain-preamp"
                width: parent.width
                title: qsTrId("settingsView.rg.preamp")
                description: qsTrId("settingsView.rg.preamp.description")
                valueText: page.replayGain.preampText
                value: page.replayGain.preamp
                from: -12
                to: 12
                divisions: 48
                onMoved: value => page.replayGain.dragPreamp(value)
                onReleased: value => page.replayGain.releasePreamp(value)
            }
            SettingsSliderRow {
                objectName: "replay-gain-fallback"
                width: parent.width
                title: qsTrId("settingsView.rg.fallback")
                description: qsTrId("settingsView.rg.fallback.description")
                valueText: page.replayGain.fallbackText
                value: page.replayGain.fallback
                from: -12
                to: 0
                divisions: 24
                onMoved: value => page.replayGain.dragFallback(value)
                onReleased: value => page.replayGain.releaseFallback(value)
            }
            SettingsSwitchRow {
                objectName: "replay-gain-clipping"
                width: parent.width
                title: qsTrId("settingsView.rg.clipping")
                description: qsTrId("settingsView.rg.clipping.description")
                checked: page.replayGain.preventClipping
                onSwitched: checked => page.replayGain.setPreventClipping(checked)
            }
        }
        SettingsSectionTitle {
            width: parent.width
            text: qsTrId("settingsView.rg.library")
        }
        ReplayGainLibraryBlock {
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            replayGain: page.replayGain
        }
    }
}
