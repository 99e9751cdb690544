pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import Lumora

// The rows of one settings page from the registry: each section's title and its rows,
// each row drawn by the control of its kind (or its own block), keyed "setting-" + id;
// a page with no row left shows its empty text.
Column {
    id: body

    property string pageName

    width: parent ? parent.width : implicitWidth

    readonly property SettingsRowsModel rows: SettingsRowsModel {
        pageName: body.pageName
    }

    Repeater {
        model: body.rows

        DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: "title"

                SettingsSectionTitle {
                    required property string title
                    required property string rowId

                    objectName: rowId
                    width: body.width
                    text: title
                }
            }
            DelegateChoice {
                roleValue: "empty"

                Text {
                    required property string title

                    objectName: "settings-empty-page"
                    x: Theme.spacingL
                    width: body.width - 2 * Theme.spacingL
                    topPadding: Theme.spacingL
                    bottomPadding: Theme.spacingL
                    text: title
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            DelegateChoice {
                roleValue: "switch"

                Item {
                    id: switchRow

                    required property string rowId
                    required property string title
                    required property string description
                    required property string elementKey
                    required property bool checked
                    required property bool rowEnabled

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: control.implicitHeight

                    SettingsSwitchRow {
                        id: control
                        objectName: switchRow.elementKey
                        width: parent.width
                        title: switchRow.title
                        description: switchRow.description
                        checked: switchRow.checked
                        toggleable: switchRow.rowEnabled
                        onSwitched: checked => body.rows.toggle(switchRow.rowId, checked)
                    }
                }
            }
            DelegateChoice {
                roleValue: "chips"

                Column {
                    id: chipsRow

                    required property string rowId
                    required property string title
                    required property string description
                    required property string elementKey
                    required property int selectedOption
                    required property var optionLabels

                    objectName: "setting-" + rowId
                    width: body.width

                    SettingsChoiceChips {
                        objectName: chipsRow.elementKey
                        width: parent.width
                        title: chipsRow.title
                        options: chipsRow.optionLabels.map((label, i) => ({ value: i, label: label }))
                        currentValue: chipsRow.selectedOption
                        onPicked: value => body.rows.pick(chipsRow.rowId, value)
                    }
                    Text {
                        x: Theme.spacingL
                        width: parent.width - 2 * Theme.spacingL
                        bottomPadding: Theme.spacingM
                        visible: chipsRow.description !== ""
                        text: chipsRow.description
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
            }
            DelegateChoice {
                roleValue: "sheet"

                Item {
                    id: sheetRow

                    required property string rowId
                    required property string title
                    required property string description
                    required property string elementKey
                    required property string valueText

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: navRow.implicitHeight

                    SettingsNavRow {
                        id: navRow
                        objectName: sheetRow.elementKey
                        width: parent.width
                        title: sheetRow.title
                        description: sheetRow.description
                        value: sheetRow.valueText
                        onTapped: body.rows.openSheet(sheetRow.rowId)
                    }
                }
            }
            DelegateChoice {
                roleValue: "slider"

                Item {
                    id: sliderRow

                    required property string rowId
                    required property string title
                    required property string description
                    required property string elementKey
                    required property string valueText
                    required property real sliderValue
                    required property real sliderMin
                    required property real sliderMax

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: slider.implicitHeight

                    SettingsSliderRow {
                        id: slider
                        objectName: sliderRow.elementKey
                        width: parent.width
                        title: sliderRow.title
                        description: sliderRow.description
                        valueText: sliderRow.valueText
                        value: sliderRow.sliderValue
                        from: sliderRow.sliderMin
                        to: sliderRow.sliderMax
                        divisions: 0
                        onMoved: value => body.rows.slide(sliderRow.rowId, value)
                        onReleased: body.rows.release(sliderRow.rowId)
                    }
                }
            }
            DelegateChoice {
                roleValue: "nav"

                Item {
                    id: locationRow

                    required property string rowId
                    required property string title

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: link.implicitHeight

                    SettingsNavRow {
                        id: link
                        width: parent.width
                        title: locationRow.title
                        onTapped: body.rows.openLocation(locationRow.rowId)
                    }
                }
            }
            DelegateChoice {
                roleValue: "LibraryFolders"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: libraryFoldersBlock.implicitHeight

                    LibraryFolders {
                        id: libraryFoldersBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "LibraryActions"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: libraryActionsBlock.implicitHeight

                    LibraryActions {
                        id: libraryActionsBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "LibraryScanProgress"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: libraryScanProgressBlock.implicitHeight

                    LibraryScanProgress {
                        id: libraryScanProgressBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "LibraryLastScanned"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: libraryLastScannedBlock.implicitHeight

                    LibraryLastScanned {
                        id: libraryLastScannedBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "PaletteBlock"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: paletteBlock.implicitHeight

                    PaletteBlock {
                        id: paletteBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "ReplayGainEntryRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: entryRow.implicitHeight

                    ReplayGainEntryRow {
                        id: entryRow
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "WindowsOutputCard"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: windowsOutputCardBlock.implicitHeight

                    WindowsOutputCard {
                        id: windowsOutputCardBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "AudioExclusiveRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: audioExclusiveRowBlock.implicitHeight

                    AudioExclusiveRow {
                        id: audioExclusiveRowBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "WindowsVolumeInfoRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: windowsVolumeInfoRowBlock.implicitHeight

                    WindowsVolumeInfoRow {
                        id: windowsVolumeInfoRowBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "WindowsEqSoonRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: windowsEqSoonRowBlock.implicitHeight

                    WindowsEqSoonRow {
                        id: windowsEqSoonRowBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "WindowsDsdRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: windowsDsdRowBlock.implicitHeight

                    WindowsDsdRow {
                        id: windowsDsdRowBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "AudioNotes"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: audioNotesBlock.implicitHeight

                    AudioNotes {
                        id: audioNotesBlock
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "AboutHeader"

                AboutHeader {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                }
            }
            DelegateChoice {
                roleValue: "AboutLicensesRow"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    implicitHeight: licensesRow.implicitHeight

                    AboutLicensesRow {
                        id: licensesRow
                        width: parent.width
                    }
                }
            }
            DelegateChoice {
                roleValue: "none"

                Item {
                    required property string rowId

                    objectName: "setting-" + rowId
                    width: body.width
                    height: 0
                }
            }
        }
    }
}
