pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// What the equaliser page shows, top to bottom: the switch, the preset row, the controls
// (dimmed while the equaliser is off, still working), Reset and Save, and the hint.
Column {
    id: body

    readonly property EqPageModel model: pageModel

    spacing: Theme.spacingS

    EqPageModel {
        id: pageModel
    }

    SettingsSwitchRow {
        objectName: "eq-enable-row"
        width: body.width
        title: qsTrId("eq.enable")
        description: qsTrId("eq.enable.description")
        checked: pageModel.enabled
        onSwitched: (checked) => pageModel.setEnabled(checked)
    }
    SettingsNavRow {
        objectName: "eq-preset-row"
        width: body.width
        title: qsTrId("eq.preset")
        value: pageModel.presetValue
        onTapped: pageModel.openPresetSheet()
    }
    Column {
        objectName: "eq-controls"
        x: Theme.spacingL
        width: body.width - 2 * Theme.spacingL
        spacing: Theme.spacingM
        opacity: pageModel.enabled ? 1 : 0.45

        EqGraphCard {
            width: parent.width
            curve: pageModel.curve
        }
        Row {
            id: bandRow
            width: parent.width
            spacing: 2

            Repeater {
                model: 10
                delegate: EqBandSlider {
                    required property int index
                    band: pageModel.bandAt(index)
                    width: (bandRow.width - 9 * bandRow.spacing) / 10
                }
            }
        }
        EqPreampRow {
            width: parent.width
            model: pageModel
        }
    }
    Flow {
        x: Theme.spacingL
        width: body.width - 2 * Theme.spacingL
        layoutDirection: Qt.RightToLeft
        spacing: 10

        AppButton {
            objectName: "eq-save"
            text: qsTrId("eq.save")
            highlighted: true
            onClicked: pageModel.openSaveSheet()
        }
        AppButton {
            objectName: "eq-reset"
            text: qsTrId("eq.reset")
            flat: true
            onClicked: pageModel.reset()
        }
    }
    Text {
        objectName: "eq-hint"
        x: Theme.spacingL
        width: body.width - 2 * Theme.spacingL
        text: pageModel.hintText
        textFormat: Text.StyledText
        font: Theme.text.bodySmall.font
        lineHeight: 1.45
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
