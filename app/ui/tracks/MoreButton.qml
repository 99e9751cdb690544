import QtQuick
import Lumora

// The more-actions button that ends a track row: the vertical three dots at 24 px in
// a 48 px box, "More actions". The row opens its menu at the button's lower-right corner.
IconButton {
    objectName: "track-more-button"
    width: Theme.touchTargetSize
    height: Theme.touchTargetSize
    padding: (width - iconSize) / 2
    iconName: "more_vert"
    iconSize: Theme.iconSize
    iconColor: Theme.textSecondary
    tooltip: qsTrId("tracks.row.moreActions")
}
