pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The USB output test: device actions, a test sine, a FLAC file, the transfer statistics
// and a log of every reply. English only.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    // Its back button closes the page, as on a settings page outside the wide shell.
    header: SettingsHeader {
        title: "USB audio spike (dev)"
    }

    UsbSpikeModel {
        id: spike

        onPickerRequested: picker.open()
        onPathPicked: (file) => path.text = file
    }

    // The library's FLAC tracks, narrowed by title; a row closes it with that track.
    Dialog {
        id: picker

        objectName: "usb-picker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(Theme.dialogWidthLarge, page.width - 2 * Theme.spacingL)
        modal: true
        title: spike.picker.title
        onAboutToShow: filter.clear()

        Overlay.modal: Rectangle {
            color: Theme.barrier
        }
        background: Rectangle {
            color: Theme.surfaceHighOpaque
            radius: Theme.radiusDialog
        }

        Column {
            width: parent.width
            spacing: Theme.spacingS

            TextField {
                id: filter
                objectName: "usb-picker-filter"
                width: parent.width
                placeholderText: "Filter by title"
                onTextChanged: spike.picker.filter = text
            }
            ListView {
                objectName: "usb-picker-list"
                width: parent.width
                height: 420
                clip: true
                model: spike.picker
                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property string title
                    required property string formatText

                    width: ListView.view.width
                    height: 56
                    onClicked: {
                        picker.close()
                        spike.pick(row.index)
                    }

                    contentItem: Column {
                        Text {
                            width: parent.width
                            text: row.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.text.bodyLarge.font
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            text: row.formatText
                            font: Theme.text.bodySmall.font
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }

        footer: Item {
            implicitHeight: cancel.implicitHeight + 2 * Theme.spacingS

            AppButton {
                id: cancel
                objectName: "usb-picker-cancel"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacingS
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                flat: true
                onClicked: picker.close()
            }
        }
    }

    component ActionButton: AppButton {
        required property string key
        objectName: key
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + Theme.spacingXl
        clip: true

        Column {
            id: column
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            spacing: Theme.spacingS

            Rectangle {
                width: parent.width
                height: warning.implicitHeight + 2 * Theme.spacingS
                radius: Theme.radiusSmall
                color: "transparent"
                border.color: Theme.error

                Text {
                    id: warning
                    x: Theme.spacingS
                    y: Theme.spacingS
                    width: parent.width - 2 * Theme.spacingS
                    text: "Remove headphones / turn the DAC volume down before testing."
                    font: Theme.text.labelLarge.font
                    color: Theme.error
                    wrapMode: Text.Wrap
                }
            }
            SettingsSwitchRow {
                objectName: "usb-exclusive-switch"
                width: parent.width
                title: "USB exclusive output (own engine)"
                description: "Plays FLAC / WAV bit-perfect to the DAC. Closes the spike connection first; needs USB permission."
                checked: spike.usbExclusive
                onSwitched: (checked) => spike.setUsbExclusive(checked)
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingS

                ActionButton {
                    key: "usb-list"
                    text: "1 List"
                    enabled: !spike.busy
                    onClicked: spike.list()
                }
                ActionButton {
                    key: "usb-permission"
                    text: "2 Permission"
                    enabled: !spike.busy
                    onClicked: spike.requestPermission()
                }
                ActionButton {
                    key: "usb-open"
                    text: "3 Open"
                    enabled: !spike.busy
                    onClicked: spike.openDevice()
                }
                ActionButton {
                    key: "usb-dump"
                    text: "4 Dump descriptors"
                    enabled: !spike.busy && spike.opened
                    onClicked: spike.dump()
                }
                ActionButton {
                    key: "usb-rates"
                    text: "5 Get rates"
                    enabled: !spike.busy && spike.opened
                    onClicked: spike.getRates()
                }
                ActionButton {
                    key: "usb-close"
                    text: "Close"
                    enabled: !spike.busy
                    onClicked: spike.closeDevice()
                }
            }
            Text {
                text: "Sine (10 s, -30 dBFS, 440 Hz)"
                font: Theme.text.titleMedium.font
                color: Theme.textPrimary
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingXs

                Repeater {
                    model: spike.rates
                    AppChip {
                        required property int modelData
                        label: modelData + " Hz"
                        selected: spike.sineRate === modelData
                        onSelectionRequested: spike.sineRate = modelData
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingXs

                Repeater {
                    model: spike.bitDepths
                    AppChip {
                        required property int modelData
                        label: modelData + "-bit"
                        selected: spike.sineBits === modelData
                        onSelectionRequested: spike.sineBits = modelData
                    }
                }
                ActionButton {
                    key: "usb-play-sine"
                    text: "Play sine"
                    enabled: !spike.busy && spike.opened
                    onClicked: spike.playSine()
                }
            }
            Text {
                text: "FLAC file (native rate and bit depth)"
                font: Theme.text.titleMedium.font
                color: Theme.textPrimary
            }
            TextField {
                id: path
                objectName: "usb-path"
                width: parent.width
                placeholderText: "/storage/emulated/0/Music/test.flac"
            }
            Flow {
                width: parent.width
                spacing: Theme.spacingS

                ActionButton {
                    key: "usb-pick"
                    text: "Pick from library"
                    onClicked: spike.pickFromLibrary()
                }
                ActionButton {
                    key: "usb-play-file"
                    text: "Play file"
                    enabled: !spike.busy && spike.opened
                    onClicked: spike.playFile(path.text)
                }
                ActionButton {
                    key: "usb-stop"
                    text: "Stop"
                    enabled: spike.opened
                    onClicked: spike.stop()
                }
            }
            Text {
                objectName: "usb-stats"
                width: parent.width
                text: spike.statsText
                font.family: "monospace"
                font.pointSize: 12
                color: Theme.textPrimary
                wrapMode: Text.WrapAnywhere
            }
            Rectangle {
                width: parent.width
                height: 320
                color: "transparent"
                border.color: Theme.divider

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 1

                    TextArea {
                        objectName: "usb-output"
                        readOnly: true
                        selectByMouse: true
                        text: spike.outputText
                        placeholderText: "(output)"
                        font.family: "monospace"
                        font.pointSize: 11
                        wrapMode: TextEdit.WrapAnywhere
                    }
                }
            }
        }
    }
}
