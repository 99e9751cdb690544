pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The AAudio output test: a performance mode, pause, resume and stop, the native side's
// message and statistics, and the library's first 50 tracks; a tap plays one there.
// English only.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    // Its back button closes the page, as on a settings page outside the wide shell.
    header: SettingsHeader {
        title: "AAudio output spike (dev)"
    }

    AaudioSpikeModel {
        id: spike
    }

    Column {
        id: top
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        spacing: Theme.spacingS

        Row {
            objectName: "aaudio-usb-note"
            visible: spike.usbExclusive
            spacing: Theme.spacingS

            MaterialIcon {
                name: "warning"
                size: Theme.iconSizeM
                color: Theme.error
            }
            Text {
                text: "Turn USB exclusive off first."
                font: Theme.text.bodyMedium.font
                color: Theme.textPrimary
            }
        }
        Flow {
            width: parent.width
            spacing: Theme.spacingS

            AppChip {
                objectName: "aaudio-perf-none"
                label: "None"
                selected: spike.performanceMode === 0
                onSelectionRequested: spike.performanceMode = 0
            }
            AppChip {
                objectName: "aaudio-perf-power-saving"
                label: "PowerSaving"
                selected: spike.performanceMode === 1
                onSelectionRequested: spike.performanceMode = 1
            }
            AppButton {
                objectName: "aaudio-pause"
                text: "Pause"
                onClicked: spike.pause()
            }
            AppButton {
                objectName: "aaudio-resume"
                text: "Resume"
                onClicked: spike.resume()
            }
            AppButton {
                objectName: "aaudio-stop"
                text: "Stop"
                onClicked: spike.stop()
            }
        }
        Text {
            objectName: "aaudio-message"
            visible: text !== ""
            width: parent.width
            text: spike.message
            font: Theme.text.bodyMedium.font
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "aaudio-stats"
            visible: text !== ""
            width: parent.width
            text: spike.statsText
            font.family: "monospace"
            font.pointSize: 12
            color: Theme.textPrimary
            wrapMode: Text.WrapAnywhere
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    ListView {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: spike
        delegate: Item {
            id: row

            required property string trackId
            required property string title
            required property string subtitle
            required property bool selected

            objectName: "aaudio-track-" + trackId
            width: ListView.view.width
            height: 56

            Rectangle {
                anchors.fill: parent
                visible: row.selected
                color: Theme.hoverOverlay
            }
            Column {
                x: Theme.spacingL
                width: parent.width - 2 * Theme.spacingL
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: row.title
                    font: Theme.text.bodyLarge.font
                    color: row.selected ? Theme.primary : Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: row.subtitle
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
            TapHandler {
                onTapped: spike.play(row.trackId)
            }
        }
    }
}
