import QtQuick
import QtQuick.Controls
import Lumora

// A small icon button of the album table's rows: the icon centred in 28 × 28 with a round
// ink of radius 16; the label is its tooltip and its accessible name.
Item {
    id: tap

    property string label
    property string icon
    property color color: Theme.textPrimary
    property real size: Theme.iconSizeXs

    signal tapped()

    implicitWidth: Theme.iconTapSize
    implicitHeight: Theme.iconTapSize

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tap.tapped()

    Rectangle {
        anchors.centerIn: parent
        width: Theme.iconTapInkSize
        height: Theme.iconTapInkSize
        radius: width / 2
        color: area.pressed ? Theme.pressedOverlay : (area.containsMouse ? Theme.hoverOverlay : "transparent")
    }
    Text {
        anchors.centerIn: parent
        font.family: Theme.iconFamily
        font.pixelSize: tap.size
        color: tap.color
        text: tap.icon
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tap.tapped()
    }
    ToolTip.visible: area.containsMouse && label !== ""
    ToolTip.text: label
    ToolTip.delay: Theme.tooltipDelay
}
