import QtQuick
import Lumora

// The bubble above a tapped bar: one bold line in the background colour on the primary
// text colour.
Rectangle {
    id: tip

    property string text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: Theme.textPrimary

    Text {
        id: label
        anchors.centerIn: parent
        text: tip.text
        wrapMode: Text.NoWrap
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Bold
        color: Theme.background
    }
}
