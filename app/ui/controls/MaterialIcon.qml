import QtQuick
import Lumora

// A Material icon by its name, drawn as the one glyph of the icon font's ligature, in a
// square of its size.
Text {
    id: icon

    property string name
    property real size: Theme.iconSize
    property bool outlined: false

    width: size
    height: size
    text: name
    textFormat: Text.PlainText
    font.family: outlined ? Theme.iconOutlinedFamily : Theme.iconFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
