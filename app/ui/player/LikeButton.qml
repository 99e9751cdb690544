import QtQuick
import Lumora

// The heart of one track: filled in the primary colour when liked, an outline otherwise.
// A press likes or unlikes the track without waiting; the button follows the liked set
// and wakes only when this track's state changes.
IconButton {
    id: button

    property string trackId
    readonly property bool liked: like.liked

    LikeModel {
        id: like
        trackId: button.trackId
    }

    iconName: like.iconName
    iconColor: like.liked ? Theme.primary : Theme.textSecondary
    tooltip: qsTrId(like.tooltipId)
    onClicked: like.toggle()
}
