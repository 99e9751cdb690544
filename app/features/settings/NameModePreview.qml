import QtQuick
import Lumora

// The display-mode sheet's sample track laid out in one mode: its title and artist lines,
// one line each, in the small body style with the names' tier colours.
Column {
    id: preview

    property string mode: "originalFirst"
    property bool showAutoHanViet: false

    objectName: "name-mode-preview-" + mode
    width: parent ? parent.width : implicitWidth

    NameModePreviewModel {
        id: sample
        mode: preview.mode
        showAutoHanViet: preview.showAutoHanViet
    }

    Text {
        objectName: "name-mode-preview-title"
        width: preview.width
        text: sample.titleLine
        textFormat: Text.StyledText
        font: Theme.text.bodySmall.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        objectName: "name-mode-preview-artist"
        width: preview.width
        text: sample.artistLine
        textFormat: Text.StyledText
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
