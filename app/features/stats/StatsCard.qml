import QtQuick
import QtQuick.Layouts
import Lumora

// A rounded panel on the raised surface: the title and the trailing item side by side,
// then the body.
Rectangle {
    id: card

    property string title
    default property alias body: bodyHolder.data
    property alias trailing: trailingHolder.data

    implicitHeight: column.implicitHeight + 32
    radius: 10
    color: Theme.surfaceHigh

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: card.title
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Item {
                id: trailingHolder
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                Layout.maximumWidth: card.width / 2
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
        Column {
            id: bodyHolder
            Layout.fillWidth: true
        }
    }
}
