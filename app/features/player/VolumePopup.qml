import QtQuick
import QtQuick.Controls
import Lumora

// The volume as a button with a pop-up slider (narrower windows). The slider follows the
// player's volume while open and sets it at every move.
IconButton {
    id: button

    VolumeModel {
        id: model
        volume: PlayerState.volume
        muted: PlayerState.muted
    }

    padding: Theme.compactPadding
    iconName: model.iconName
    tooltip: qsTrId("controls.volume")
    onClicked: popup.opened ? popup.close() : popup.open()

    Popup {
        id: popup
        objectName: "volume-popup"
        y: -height - Theme.spacingXs
        x: (button.width - width) / 2
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Rectangle {
            radius: Theme.radiusSmall
            color: Theme.surfaceHighOpaque
        }

        contentItem: Item {
            implicitWidth: Theme.volumePopupWidth
            implicitHeight: Theme.volumePopupHeight

            ThinSlider {
                objectName: "volume-popup-slider"
                anchors.fill: parent
                anchors.leftMargin: Theme.spacingM
                anchors.rightMargin: Theme.spacingM
                fraction: model.shownVolume
                stepSize: model.step
                interactive: true
                semanticLabel: qsTrId("controls.volume")
                semanticValue: model.valueText
                onMoved: (fraction) => Player.setVolume(fraction)
                onReleased: (fraction) => Player.setVolume(fraction)
                onIncreaseRequested: Player.setVolume(model.increasedVolume)
                onDecreaseRequested: Player.setVolume(model.decreasedVolume)
            }
        }
    }
}
