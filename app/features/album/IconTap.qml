import QtQuick
import Lumora

// A small icon button of the album table's rows: the icon centred in 28 × 28 with a round
// ink of radius 16; the label is its tooltip and its accessible name. In the Tab chain,
// with a focus ring.
AppAbstractButton {
    id: tap

    property string label
    property string iconName
    property color color: Theme.textPrimary
    property real size: Theme.iconSizeXs

    signal tapped()

    implicitWidth: Theme.iconTapSize
    implicitHeight: Theme.iconTapSize
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false

    accessibleName: label

    onClicked: tap.tapped()

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: Theme.iconTapInkSize
            height: Theme.iconTapInkSize
            radius: width / 2
            color: tap.pressed ? Theme.pressedOverlay : (tap.hovered ? Theme.hoverOverlay : "transparent")
        }
        FocusRing {
            anchors.centerIn: parent
            width: Theme.iconTapInkSize
            height: Theme.iconTapInkSize
            radius: width / 2
            shown: tap.visualFocus
        }
    }
    contentItem: Text {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.iconFamily
        font.pixelSize: tap.size
        color: tap.color
        text: tap.iconName
    }
    tooltip: tap.label
}
