import QtQuick
import QtQuick.Layouts
import Lumora

// A rounded panel on the raised surface: the title and the trailing text side by side
// (the trailing one end-aligned, as wide as it needs up to half the row, then wrapping;
// the title takes the rest), then the body. Both texts stay inside the card whatever
// their length.
Rectangle {
    id: card

    property string title
    // Styled text: its bold parts carry their own colour.
    property string trailingText
    property string trailingName
    default property alias body: bodyHolder.data

    implicitHeight: column.implicitHeight + 32
    radius: 10
    color: Theme.surfaceHigh

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 8

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(titleText.implicitHeight, trailing.implicitHeight)

            Text {
                id: titleText
                width: Math.max(0, parent.width - trailing.width - 8)
                text: card.title
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: trailing
                objectName: card.trailingName
                anchors.right: parent.right
                width: Math.min(implicitWidth, (parent.width - 8) / 2)
                textFormat: Text.StyledText
                horizontalAlignment: Text.AlignRight
                text: card.trailingText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: bodyHolder
            Layout.fillWidth: true
        }
    }
}
