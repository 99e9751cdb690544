import QtQuick
import Lumora

// A verdict's mark: a tinted circle with "✓", "?" or "!" in the verdict's colour, at a
// fixed size whatever the text scale; silent to accessibility services.
Rectangle {
    id: icon

    required property string kind
    required property color verdictColor
    property real size: 36

    width: size
    height: size
    radius: size / 2
    color: Qt.rgba(verdictColor.r, verdictColor.g, verdictColor.b, 0.22)
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: icon.kind === "genuine" ? "✓" : icon.kind === "inconclusive" ? "?" : "!"
        color: icon.verdictColor
        font.family: Theme.fontFamily
        font.pixelSize: icon.size / 2
        font.weight: Font.ExtraBold
    }
}
