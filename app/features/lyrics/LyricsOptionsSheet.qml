import QtQuick
import Lumora

// The lyrics options: translation, text size, timing for this track, keep-screen-on and
// the lyrics' source. Every change shows at once on the lyrics behind the sheet.
BottomSheet {
    id: sheet

    required property LyricsOptionsModel model

    objectName: "lyrics-options-sheet"

    onClosed: {
        sheet.model.closed()
        sheet.destroy()
    }
    Component.onCompleted: open()
    Component.onDestruction: sheet.model.release()

    Connections {
        target: sheet.model
        function onCloseRequested() { sheet.close() }
    }

    Text {
        objectName: "lyrics-options-title"
        x: Theme.spacingL
        width: sheet.sheetWidth - 2 * Theme.spacingL
        height: implicitHeight + Theme.spacingS
        text: sheet.model.title
        textFormat: Text.PlainText
        font.family: Theme.text.titleMedium.font.family
        font.pixelSize: Theme.optionsSheetTitleSize
        font.weight: Font.Bold
        color: Theme.textPrimary
        elide: Text.ElideRight
    }

    SettingsSwitchRow {
        objectName: "lyrics-options-translation"
        width: sheet.sheetWidth
        title: sheet.model.translationLabel
        description: sheet.model.translationDetail
        checked: sheet.model.translationOn
        toggleable: sheet.model.translationAvailable
        onSwitched: (checked) => sheet.model.setTranslationOn(checked)
    }

    StepperRow {
        objectName: "lyrics-options-text-size"
        width: sheet.sheetWidth
        label: sheet.model.textSizeLabel
        valueText: sheet.model.textSizeValue
        decrease: sheet.model.smaller
        increase: sheet.model.larger
        stacked: sheet.model.stacked(width, Theme.listTextScaler)
    }

    StepperRow {
        objectName: "lyrics-options-timing"
        width: sheet.sheetWidth
        label: sheet.model.timingLabel
        detail: sheet.model.timingDetail
        valueText: sheet.model.timingValue
        decrease: sheet.model.later
        increase: sheet.model.earlier
        stacked: sheet.model.stacked(width, Theme.listTextScaler)
    }

    SettingsSwitchRow {
        objectName: "lyrics-options-keep-screen-on"
        width: sheet.sheetWidth
        title: sheet.model.keepScreenOnLabel
        description: sheet.model.keepScreenOnDetail
        checked: sheet.model.keepScreenOn
        onSwitched: (checked) => sheet.model.setKeepScreenOn(checked)
    }

    SourceRow {
        objectName: "lyrics-options-source"
        width: sheet.sheetWidth
        visible: sheet.model.hasSource
        title: sheet.model.sourceTitle
        detail: sheet.model.sourceDetail
        buttonText: sheet.model.changeFileLabel
        stacked: sheet.model.stacked(width, Theme.listTextScaler)
        onChangeFile: sheet.model.changeFile()
    }

    // The space under the last row.
    Item {
        width: sheet.sheetWidth
        height: Theme.spacingL
    }
}
