import QtQuick
import Lumora

// A verdict's icon beside its title and summary line.
Row {
    id: head

    required property VerdictView verdict
    property real iconSize: 36

    spacing: 12

    VerdictIcon {
        kind: head.verdict.kind
        verdictColor: head.verdict.color
        size: head.iconSize
        anchors.verticalCenter: parent.verticalCenter
    }

    Column {
        width: head.width - head.iconSize - head.spacing
        spacing: 1

        Text {
            objectName: "verdict-title"
            width: parent.width
            text: head.verdict.title
            wrapMode: Text.Wrap
            font.family: Theme.text.titleMedium.font.family
            font.pixelSize: Theme.text.titleMedium.font.pixelSize
            font.weight: Font.Bold
            lineHeight: 1.25
            color: Theme.textPrimary
        }

        Text {
            objectName: "verdict-sub"
            width: parent.width
            text: head.verdict.subLine
            wrapMode: Text.Wrap
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
    }
}
