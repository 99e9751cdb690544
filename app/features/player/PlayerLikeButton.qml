import QtQuick
import Lumora

// The full player's large like toggle for one track.
AppAbstractButton {
    id: button
    objectName: "player-like"

    property string trackId

    implicitWidth: Theme.buttonHeight
    implicitHeight: Theme.buttonHeight
    checkable: false
    checked: like.liked
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    LikeModel {
        id: like
        trackId: button.trackId
    }

    accessibleCheckable: true
    accessibleChecked: like.liked
    accessibleName: qsTrId(like.tooltipId)
    tooltip: qsTrId(like.tooltipId)

    onClicked: like.toggle()

    background: Rectangle {
        anchors.centerIn: parent
        width: Theme.likeButtonInkSize
        height: Theme.likeButtonInkSize
        radius: width / 2
        color: button.pressed ? Theme.pressedOverlay
                              : button.hovered ? Theme.hoverOverlay : "transparent"
    }

    contentItem: Item {
        MaterialIcon {
            objectName: like.liked ? "like-on" : "like-off"
            anchors.centerIn: parent
            name: like.iconName
            size: Theme.likeIconSize
            color: like.liked ? Theme.primary : Theme.textSecondary
        }
    }
}
