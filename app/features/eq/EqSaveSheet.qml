pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The save sheet: a name for the current settings as a user preset (or a new name for
// one), or, with all ten places taken, the preset to overwrite. It closes when its model
// asks, reports the close, then goes.
BottomSheet {
    id: sheet
    objectName: "eq-save-sheet"

    required property EqSaveSheetModel model

    Column {
        x: Theme.spacingL
        width: sheet.sheetWidth - 2 * Theme.spacingL
        spacing: Theme.spacingM
        bottomPadding: Theme.spacingL

        Text {
            objectName: "eq-save-title"
            width: parent.width
            text: sheet.model.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }

        Item {
            objectName: "eq-full-message"
            visible: sheet.model.full
            width: parent.width
            height: fullText.implicitHeight + 2 * Theme.spacingM

            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusCard
                color: Theme.error
                opacity: 0.14
            }

            Text {
                id: fullText
                x: Theme.spacingM
                y: Theme.spacingM
                width: parent.width - 2 * Theme.spacingM
                textFormat: Text.StyledText
                text: sheet.model.fullText
                font: Theme.text.bodyMedium.font
                color: Theme.error
                wrapMode: Text.Wrap
            }
        }

        Repeater {
            model: sheet.model.full ? sheet.model.targetIds : []

            Item {
                id: target

                required property int index
                required property string modelData
                readonly property bool chosen: sheet.model.target === modelData

                objectName: "eq-overwrite-" + modelData
                width: parent.width
                height: 52

                Accessible.role: Accessible.RadioButton
                Accessible.name: targetName.text
                Accessible.checked: target.chosen

                Text {
                    id: targetName
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - Theme.iconSizeM - Theme.spacingM
                    text: sheet.model.targetNames[target.index] ?? ""
                    font: Theme.text.titleMedium.font
                    color: target.chosen ? Theme.primary : Theme.textPrimary
                    elide: Text.ElideRight
                }
                MaterialIcon {
                    visible: target.chosen
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: Theme.iconSizeM
                    color: Theme.primary
                }
                TapHandler {
                    onTapped: sheet.model.chooseTarget(target.modelData)
                }
            }
        }

        Text {
            visible: !sheet.model.full
            text: qsTrId("eq.name")
            font: Theme.text.labelLarge.font
            color: Theme.textSecondary
        }
        TextField {
            id: field
            objectName: "eq-name-field"
            visible: !sheet.model.full
            width: parent.width
            text: sheet.model.initialName
            focus: true
            onTextEdited: sheet.model.setName(text)
            onAccepted: sheet.model.submit()
            Component.onCompleted: {
                if (!sheet.model.full) {
                    forceActiveFocus()
                    selectAll()
                }
            }
        }
        Text {
            objectName: "eq-name-error"
            visible: text !== ""
            width: parent.width
            text: sheet.model.errorText
            font: Theme.text.bodySmall.font
            color: Theme.error
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "eq-slots"
            visible: !sheet.model.full && text !== ""
            width: parent.width
            text: sheet.model.slotsText
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }

        RowLayout {
            width: parent.width
            spacing: Theme.spacingS

            Item {
                Layout.fillWidth: true
            }
            AppButton {
                objectName: "eq-sheet-cancel"
                text: qsTrId("eq.cancel")
                flat: true
                onClicked: sheet.model.cancel()
            }
            AppButton {
                objectName: "eq-sheet-confirm"
                text: sheet.model.confirmText
                highlighted: true
                enabled: sheet.model.canConfirm
                onClicked: sheet.model.submit()
            }
        }
    }

    Connections {
        target: sheet.model
        function onCloseRequested() {
            sheet.close()
        }
    }

    onClosed: {
        sheet.model.closed()
        sheet.destroy()
    }

    Component.onCompleted: open()
    Component.onDestruction: model.release()
}
