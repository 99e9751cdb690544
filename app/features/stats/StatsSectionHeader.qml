import QtQuick
import QtQuick.Layouts
import Lumora

// A ranking's title with its "Show all" action.
RowLayout {
    id: header

    property string title
    property string showAllKey
    property real topSpace: 0

    signal showAllRequested()

    spacing: Theme.spacingS

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.topMargin: header.topSpace
        Layout.bottomMargin: 4
        text: header.title
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    TextButton {
        objectName: header.showAllKey
        Layout.rightMargin: 16
        Layout.topMargin: header.topSpace
        Layout.bottomMargin: 4
        Layout.maximumWidth: header.width / 2
        text: qsTrId("stats.showAll")
        onClicked: header.showAllRequested()
    }
}
